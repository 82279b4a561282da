/*
 * Owns the editor as window content and passes the window's width on to the strip at every resize.
 */
#include "application/VorelEditorWrapper.h"
#include "application/VorelEditor.h"
#include "application/VorelProcessorEditorForLive.h"

VorelEditorWrapper::VorelEditorWrapper (VorelProcessorEditorForLive& stripToFollow)
    : juce::DocumentWindow ("Vorel", juce::Colour (0xffd3d3d3), 0, true), strip (stripToFollow)
{
    setTitleBarHeight (1);
}

VorelEditorWrapper::~VorelEditorWrapper()
{
    // Deletes the owned editor while this object's own members still exist.
    clearContentComponent();
}

void VorelEditorWrapper::setEditor (VorelEditor* newEditor)
{
    editor = newEditor;
    setContentOwned (newEditor, true);
}

void VorelEditorWrapper::resized()
{
    juce::DocumentWindow::resized();
    strip.setSize (getWidth(), VorelProcessorEditorForLive::stripHeight);
}

/*
 * Builds a file tree over a directory list that a background thread fills, and keeps the tree's
 * look in step with the properties in componentTree. The constructor creates the list, then the
 * tree that reads it, and only then writes the default properties; valueTreePropertyChanged uses
 * both objects without a null check, so that order matters. Clicks arrive from the tree as
 * listener calls and go on to script methods held by weak reference.
 */
#include "components/VorelFileListBox.h"
#include "components/VorelFileTreeComponent.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"
#include <cmath>

VorelFileListBox::VorelFileListBox (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    const auto startingFolder = getStartingFolder();

    // The null filter lets all files into the list. The list keeps a reference to scanThread, so
    // the thread object has to outlive it.
    directoryList = std::make_unique<juce::DirectoryContentsList> (nullptr, scanThread);
    directoryList->setDirectory (startingFolder, true, true);
    scanThread.startThread (juce::Thread::Priority::low);

    tree = std::make_unique<VorelFileTreeComponent> (*directoryList, *this);
    tree->addListener (this);
    addAndMakeVisibleChild (tree.get());

    // Written without an undo manager, so the defaults are not undoable steps.
    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    const auto plainFont = canvasOwner.getCanvasFontText (juce::Font (14.0f));

    set (Ids::uiFileListBoxBgColour, "0xffffffff");
    set (Ids::uiFileListLineColour, "0xff000000");
    set (Ids::uiFileListIndentSize, 16);
    set (Ids::uiFileListFont, plainFont);
    set (Ids::uiFileListTextColour, "0xff000000");
    set (Ids::uiFileListHighlightTextColour, "0xff000000");
    set (Ids::uiFileListHighlightBgColour, "0xff0000ff");
    set (Ids::uiFileListBoxHighlightFont, plainFont);
    set (Ids::uiFileListBoxOutline, 0);
    set (Ids::uiFileListBoxOutlineColour, "0xff000000");
    set (Ids::uiFileListBoxVScrollBgColour, "0xffffffff");
    set (Ids::uiFileListBoxVScrollThumbColour, "0xffababab");
    set (Ids::uiFileListBoxVScrollTrackColour, "0xffff0000");
    set (Ids::uiFileListBoxHScrollBgColour, "0xffffffff");
    set (Ids::uiFileListBoxHScrollThumbColour, "0xffababab");
    set (Ids::uiFileListBoxHScrollTrackColour, "0xffff0000");
    set (Ids::uiFileListOpenButtonVisible, true);
    set (Ids::uiFileListFileClicked, "-- None");
    set (Ids::uiFileListFileDoubleClicked, "-- None");
    set (Ids::uiFileListCurrentRoot, startingFolder.getFullPathName());

    tree->setLookAndFeel (&lookAndFeel);
    setSize (128, 256);
}

VorelFileListBox::~VorelFileListBox()
{
    // Listeners go first, so nothing calls back into a half-destroyed box. The tree refers to
    // directoryList and so is deleted before it, and the list takes itself off scanThread before
    // that thread is stopped.
    componentTree.removeListener (this);
    tree->removeListener (this);
    tree->setLookAndFeel (nullptr);
    tree.reset();
    directoryList.reset();
    fileClickedMethod = nullptr;
    fileDoubleClickedMethod = nullptr;
    // Waits up to two seconds for the thread to end.
    scanThread.stopThread (2000);
}

juce::File VorelFileListBox::getStartingFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    // Climbs until a folder is its own parent, which is how JUCE reports the root: /home/name,
    // then /home, then /, where the loop ends.
    for (auto parent = folder.getParentDirectory(); parent != folder; parent = folder.getParentDirectory())
        folder = parent;

    return folder;
}

int VorelFileListBox::getOutlineThickness() const
{
    // Negative values become 0. The upper limit of half the largest side keeps twice the
    // thickness, as insetTree and the tree's paint compute it, within maxCanvasSide.
    return juce::jlimit (0, maxCanvasSide / 2, (int) componentTree.getProperty (Ids::uiFileListBoxOutline));
}

//==============================================================================
void VorelFileListBox::setComponentValue (double newValue, bool)
{
    // Converting a double outside the range of int is undefined, so NaN and infinity are refused
    // and the rest is clamped to limits an int can hold before the cast.
    if (std::isfinite (newValue))
        tree->setSelectedFile (tree->getSelectedFile ((int) juce::jlimit (-1.0e9, 1.0e9, newValue)));
}

double VorelFileListBox::getComponentMaxValue()
{
    // The scan fills the list on its own thread; the count is read under the list's lock.
    return directoryList->getNumFiles();
}

juce::String VorelFileListBox::getComponentText()
{
    // With several files selected, only the first one's path is given; with none, the text is
    // empty.
    return tree->getNumSelectedFiles() > 0 ? tree->getSelectedFile (0).getFullPathName() : juce::String();
}

int VorelFileListBox::getNumSelectedFiles() const                   { return tree->getNumSelectedFiles(); }
juce::File VorelFileListBox::getSelectedFile (int index) const      { return tree->getSelectedFile (index); }
void VorelFileListBox::deselectAllFiles()                           { tree->deselectAllFiles(); }
void VorelFileListBox::scrollToTop()                                { tree->scrollToTop(); }
void VorelFileListBox::setSelectedFile (const juce::File& file)     { tree->setSelectedFile (file); }

void VorelFileListBox::refresh()
{
    directoryList->refresh();
    tree->refresh();
    tree->repaint();
}

//==============================================================================
void VorelFileListBox::callFileMethod (const juce::WeakReference<VorelLuaMethod>& method, const juce::File& file)
{
    // The weak reference turns null once the method is deleted. A click then does nothing, as it
    // does for an invalid method or a canvas owner that has no method manager.
    auto* target = method.get();

    if (target == nullptr || ! target->isValid())
        return;

    if (auto* methods = canvasOwner.getCanvasMethodManager())
        methods->call (target, &owner, file);
}

void VorelFileListBox::fileClicked (const juce::File& file, const juce::MouseEvent&)  { callFileMethod (fileClickedMethod, file); }
void VorelFileListBox::fileDoubleClicked (const juce::File& file)                     { callFileMethod (fileDoubleClickedMethod, file); }

//==============================================================================
void VorelFileListBox::insetTree()
{
    // Shrinks the viewport inside the tree, not the tree itself, which leaves a border free for
    // the tree's paint to fill. With an outline of 2, a tree of 128 by 256 gets a viewport at 2, 2
    // of 124 by 252. An outline thicker than half the tree gives a size of 0 instead of a negative
    // one.
    const int t = getOutlineThickness();

    if (auto* viewport = tree->getViewport())
        viewport->setBounds (t, t, juce::jmax (0, tree->getWidth() - 2 * t), juce::jmax (0, tree->getHeight() - 2 * t));
}

void VorelFileListBox::resized()
{
    // A new size makes the tree lay its viewport over its full area again, so the inset has to be
    // applied after setBounds.
    tree->setBounds (getUsableRect());
    insetTree();
}

void VorelFileListBox::applyScrollBarColours()
{
    if (auto* viewport = tree->getViewport())
    {
        setScrollBarColours (viewport->getVerticalScrollBar(), componentTree, Ids::uiFileListBoxVScrollBgColour,
                             Ids::uiFileListBoxVScrollThumbColour, Ids::uiFileListBoxVScrollTrackColour);
        setScrollBarColours (viewport->getHorizontalScrollBar(), componentTree, Ids::uiFileListBoxHScrollBgColour,
                             Ids::uiFileListBoxHScrollThumbColour, Ids::uiFileListBoxHScrollTrackColour);
    }
}

// Applies one changed property to the tree. Names not handled here go to the base class, and both
// ways end in the layout step at the bottom; only a foreign tree or an empty method name returns
// early.
void VorelFileListBox::valueTreePropertyChanged (juce::ValueTree& tree_, const juce::Identifier& property)
{
    // A ValueTree listener also hears about changes in child trees, which are not this component's
    // properties.
    if (tree_ != componentTree)
        return;

    const auto& value = componentTree.getProperty (property);
    // A lambda, so the text is parsed as a colour only in the branches that need one.
    const auto colour = [&value] { return colourFromText (value.toString()); };

    if (property == Ids::uiFileListFileClicked || property == Ids::uiFileListFileDoubleClicked)
    {
        // An empty name keeps the method bound before.
        if (value.toString().isEmpty())
            return;

        (property == Ids::uiFileListFileClicked ? fileClickedMethod : fileDoubleClickedMethod) = findMethod (value.toString());
    }
    else if (property == Ids::uiFileListBoxBgColour)
    {
        tree->setColour (juce::TreeView::backgroundColourId, colour());
        tree->repaint();
    }
    else if (property == Ids::uiFileListLineColour)
    {
        tree->setColour (juce::TreeView::linesColourId, colour());
    }
    else if (property == Ids::uiFileListTextColour)
    {
        tree->setColour (juce::DirectoryContentsDisplayComponent::textColourId, colour());
    }
    else if (property == Ids::uiFileListHighlightTextColour)
    {
        // The text of the selected row. It used to fill the row, in the same black as the text by
        // default, which hid the selected file's name; the row's fill is uiFileListHighlightBgColour.
        tree->setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, colour());
    }
    else if (property == Ids::uiFileListHighlightBgColour)
    {
        tree->setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, colour());
    }
    else if (property == Ids::uiFileListIndentSize)
    {
        const int indent = juce::jlimit (0, maxCanvasSide, (int) value);

        // Setting the indent makes the tree rebuild its layout, so an unchanged value is skipped.
        // The call to tree->resized() puts the viewport back to full size, which is why insetTree
        // must come after it.
        if (indent != tree->getIndentSize())
        {
            tree->setIndentSize (indent);
            tree->resized();
            insetTree();
        }
    }
    else if (property == Ids::uiFileListBoxOutline)
    {
        // The inset moves the rows, while the repaint draws the border at its new thickness.
        insetTree();
        tree->repaint();
    }
    else if (property == Ids::uiFileListBoxOutlineColour)
    {
        tree->repaint();
    }
    else if (property == Ids::uiFileListBoxVScrollBgColour || property == Ids::uiFileListBoxVScrollThumbColour
             || property == Ids::uiFileListBoxVScrollTrackColour || property == Ids::uiFileListBoxHScrollBgColour
             || property == Ids::uiFileListBoxHScrollThumbColour || property == Ids::uiFileListBoxHScrollTrackColour)
    {
        applyScrollBarColours();
    }
    else if (property == Ids::uiFileListFont)
    {
        // JUCE ignores setting the look and feel a component already has. Going through null makes
        // it a real change, so the tree is told to take its look again.
        tree->setLookAndFeel (nullptr);
        tree->setLookAndFeel (&lookAndFeel);
    }
    else if (property == Ids::uiFileListOpenButtonVisible)
    {
        if ((bool) value != tree->areOpenCloseButtonsVisible())
            tree->setOpenCloseButtonsVisible ((bool) value);
    }
    else if (property == Ids::uiFileListCurrentRoot)
    {
        // A path of this system is absolute when it starts at "/"; anything else (a bare name, or a
        // drive path saved on Windows) shows the documents folder.
        const auto text = value.toString();
        const auto folder = text.startsWithChar ('/') ? juce::File (text)
                                                     : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        // Both flags are true: folders and files are listed. The tree is refreshed afterwards so
        // that its root items come from the new folder.
        directoryList->setDirectory (folder, true, true);
        tree->refresh();
    }
    else
    {
        VorelComponent::valueTreePropertyChanged (tree_, property);
    }

    // While restoring is set, the layout is not redone for each property.
    if (! restoring)
        resized();
}

/*
 * Shows text in a font from the canvas owner, over a plain rectangle with an optional outline that
 * paint draws from the tree. Tree changes are offered to handleCommonProperty, then to the cases
 * here, then to VorelComponent. The constructor sets the label up before the defaults are written,
 * and the destructor undoes the listeners while innerLabel still exists.
 */
#include "components/VorelLabel.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelLabel::VorelLabel (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelLabelBase (ownerToUse, canvasOwnerToUse, innerLabel)
{
    setUpLabel (juce::Font (15.0f), juce::Justification::centredLeft, "0x00000000", "0xff000000");
    componentTree.setProperty (Ids::uiLabelFont, canvasOwner.getCanvasFontText (juce::Font (14.0f)), nullptr);
    writeCommonDefaults();

    setSize (88, 24);

    // A canvas repaint redraws hundreds of widgets: each keeps its picture until it changes.
    setBufferedToImage (true);
}

VorelLabel::~VorelLabel()
{
    stopDisplayingValues();
    componentTree.removeListener (this);
    innerLabel.removeListener (this);
}

void VorelLabel::setComponentValue (double newValue, bool sendChangeMessage)
{
    // NaN and infinities are dropped and the rest is held to a range that fits an int, which keeps
    // the cast defined: 3.9 becomes 3 and 5e12 becomes 1000000000. labelTextChanged passes 0.0, so
    // a text change reaches the processor as the value 0.
    if (sendChangeMessage && std::isfinite (newValue))
        owner.getProcessor().setValue ((int) juce::jlimit (-1.0e9, 1.0e9, newValue), changedByGUI, true, false);
}

void VorelLabel::customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel)
{
    innerLabel.setLookAndFeel (lookAndFeel);
}

void VorelLabel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int n = (int) componentTree.getProperty (Ids::uiLabelOutline);

    // Filled only if something is left inside the outline: 88 by 24 with n = 2 fills 84 by 20,
    // while n = 12 uses up the whole height and fills nothing.
    if (2 * n < w && 2 * n < h)
    {
        g.setColour (colourFromText (componentTree.getProperty (Ids::uiLabelBgColour).toString()));
        g.fillRect (n, n, w - 2 * n, h - 2 * n);
    }

    if (n > 0)
    {
        g.setColour (colourFromText (componentTree.getProperty (Ids::uiLabelOutlineColour).toString()));
        g.drawRect (0, 0, w, h, n);
    }
}

void VorelLabel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);

    if (property == Ids::uiLabelChangedCbk && value.toString().isEmpty())
        return;

    if (handleCommonProperty (property))
    {
    }
    else if (property == Ids::uiLabelBgColour)
    {
        innerLabel.setColour (juce::Label::backgroundColourId, colourFromText (value.toString()));
    }
    else if (property == Ids::uiLabelOutline)
    {
        // This border keeps the text clear of the outline that paint draws; a negative width
        // counts as 0.
        const int n = juce::jmax (0, (int) value);
        if (innerLabel.getBorderSize() != juce::BorderSize<int> (n))
            innerLabel.setBorderSize (juce::BorderSize<int> (n));
        repaint();
    }
    else if (property == Ids::uiLabelOutlineColour)
    {
        innerLabel.setColour (juce::Label::outlineColourId, colourFromText (value.toString()));
        repaint();
    }
    else if (property == Ids::uiLabelFitFont || property == Ids::uiLabelFont)
    {
        innerLabel.getProperties().set ("fh", (bool) componentTree.getProperty (Ids::uiLabelFitFont));
        // Starting from the tree's font brings back its own height when fitting is switched off;
        // when it is on, resized scales the font afterwards.
        innerLabel.setFont (canvasOwner.getCanvasFont (componentTree.getProperty (Ids::uiLabelFont).toString()));
        innerLabel.setText (innerLabel.getText(), juce::dontSendNotification);
    }
    else
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    layoutAfterProperty();
}

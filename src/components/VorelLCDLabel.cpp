/*
 * Shows text in a built-in display font over a rounded face. paint draws that face, and the inner
 * label's background is transparent so that it shows through. Tree changes go first to
 * handleCommonProperty, then to the cases here, then to VorelComponent; those handled before the
 * last step finish in layoutAfterProperty.
 */
#include "components/VorelLCDLabel.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

VorelLCDLabel::VorelLCDLabel (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelLabelBase (ownerToUse, canvasOwnerToUse, innerLabel)
{
    innerLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    innerLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    setUpLabel (juce::Font (16.0f), juce::Justification::centred, "0xff000000", "0xff56c312");
    componentTree.setProperty (Ids::uiLCDLabelFont, 5, nullptr);
    componentTree.setProperty (Ids::uiLCDLabelFontHeight, 18, nullptr);
    writeCommonDefaults();

    setSize (96, 32);

    // A canvas repaint redraws hundreds of widgets: each keeps its picture until it changes.
    setBufferedToImage (true);
}

VorelLCDLabel::~VorelLCDLabel()
{
    // innerLabel is destroyed before the base destructor runs, so the canvas must stop reporting
    // modulators now; a later report would write to a label that is gone.
    stopDisplayingValues();
    componentTree.removeListener (this);
    innerLabel.removeListener (this);
}

void VorelLCDLabel::applyDisplayFont()
{
    innerLabel.setFont (canvasOwner.getCanvasBuiltInFont ((int) componentTree.getProperty (Ids::uiLCDLabelFont),
                                                          (float) (double) componentTree.getProperty (Ids::uiLCDLabelFontHeight)));
}

void VorelLCDLabel::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float n = (float) (int) componentTree.getProperty (Ids::uiLabelOutline);

    g.setColour (colourFromText (componentTree.getProperty (Ids::uiLabelBgColour).toString()));
    // The outline width comes off each side: at 96 by 32 with n = 2 the face is 92 by 28, starting
    // at (2, 2).
    g.fillRoundedRectangle (n, n, w - 2.0f * n, h - 2.0f * n, 7.0f);

    if (n > 0.0f)
    {
        g.setColour (colourFromText (componentTree.getProperty (Ids::uiLabelOutlineColour).toString()));
        g.drawRoundedRectangle (0.0f, 0.0f, w, h, 7.0f, n);
    }
}

void VorelLCDLabel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    // An empty method name stops here, so the method found earlier stays in use.
    if (property == Ids::uiLabelChangedCbk && tree.getProperty (property).toString().isEmpty())
        return;

    if (handleCommonProperty (property))
    {
    }
    else if (property == Ids::uiLabelBgColour)
    {
        repaint();
    }
    else if (property == Ids::uiLabelFitFont)
    {
        // resized reads this flag. The font first goes back to the tree's height; with the flag
        // on, the layout at the end then scales it to the label.
        innerLabel.getProperties().set ("fh", (bool) componentTree.getProperty (Ids::uiLabelFitFont));
        applyDisplayFont();
        innerLabel.setText (innerLabel.getText(), juce::dontSendNotification);
    }
    else if (property == Ids::uiLCDLabelFont || property == Ids::uiLCDLabelFontHeight)
    {
        applyDisplayFont();
    }
    else
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    layoutAfterProperty();
}

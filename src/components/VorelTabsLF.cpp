/*
 * Draws a tab button's shape and its text when the framework asks for them. Both read the owner's
 * properties at draw time, choosing between the front tab's and the ordinary ones, so a changed
 * property shows at the next paint. The text is laid out as if horizontal and then turned by a
 * transform for bars at the left or right.
 */
#include "components/VorelTabsLF.h"
#include "components/VorelTabsComponent.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "core/VorelIds.h"

VorelTabsLF::VorelTabsLF (VorelTabsComponent& ownerToUse)
    : owner (ownerToUse)
{
}

void VorelTabsLF::fillTabButtonShape (juce::TabBarButton& button, juce::Graphics& g, const juce::Path& path, bool, bool)
{
    const auto background = button.getTabBackgroundColour();
    const bool front = button.isFrontTab();

    g.setColour (front ? background : background.withMultipliedAlpha (0.9f));
    g.fillPath (path);

    // Outline colours of the button or of this look only: those set on the tabbed component are
    // not asked, as stored panels are drawn that way.
    g.setColour (button.findColour (front ? juce::TabbedButtonBar::frontOutlineColourId
                                          : juce::TabbedButtonBar::tabOutlineColourId, false)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // The fallback is 1.0 for the front tab and 0.5 for the others; the limit turns a negative
    // thickness into 0.
    const auto thickness = finiteOr (owner.getProperty (front ? Ids::uiTabsFrontTabOutline : Ids::uiTabsTabOutline),
                                     front ? 1.0 : 0.5);
    g.strokePath (path, juce::PathStrokeType ((float) juce::jlimit (0.0, 1000.0, thickness)));
}

void VorelTabsLF::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto area = button.getTextArea().toFloat();
    auto length = area.getWidth();
    auto depth = area.getHeight();

    // On a vertical bar, a text area 30 wide and 120 high gives a length of 120 and a depth of 30:
    // the box the text is fitted to before it is turned.
    if (button.getTabbedButtonBar().isVertical())
        std::swap (length, depth);

    const bool front = button.isFrontTab();
    auto font = owner.getCanvasOwner().getCanvasFont (owner.getProperty (front ? Ids::uiTabsFrontTabFont
                                                                               : Ids::uiTabsTabFont).toString());
    font.setUnderline (button.hasKeyboardFocus (false));

    juce::AffineTransform t;

    switch (button.getTabbedButtonBar().getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtLeft:
            // A quarter turn anticlockwise, then a move to the bottom-left corner, where the text
            // starts and reads upwards. The turn must come before the move, or the offset would be
            // turned too.
            t = t.rotated (juce::MathConstants<float>::pi * -0.5f).translated (area.getX(), area.getBottom());
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            t = t.rotated (juce::MathConstants<float>::pi * 0.5f).translated (area.getRight(), area.getY());
            break;
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
        default:
            t = t.translated (area.getX(), area.getY());
            break;
    }

    juce::Colour colour;

    if (front && (button.isColourSpecified (juce::TabbedButtonBar::frontTextColourId)
                  || isColourSpecified (juce::TabbedButtonBar::frontTextColourId)))
        colour = findColour (juce::TabbedButtonBar::frontTextColourId);
    else if (button.isColourSpecified (juce::TabbedButtonBar::tabTextColourId)
             || isColourSpecified (juce::TabbedButtonBar::tabTextColourId))
        colour = findColour (juce::TabbedButtonBar::tabTextColourId);
    else
        colour = button.getTabBackgroundColour().contrasting();

    const float alpha = button.isEnabled() ? ((isMouseOver || isMouseDown) ? 1.0f : 0.8f) : 0.3f;

    g.setColour (colour.withMultipliedAlpha (alpha));
    g.setFont (font);
    g.addTransform (t);
    // One line of text for each 12 of depth, but at least one: a depth of 30 allows 2 lines, a
    // depth of 20 allows 1.
    g.drawFittedText (button.getButtonText().trim(), 0, 0, (int) length, (int) depth, juce::Justification::centred,
                      juce::jmax (1, ((int) depth) / 12));
}

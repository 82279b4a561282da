/*
 * Supplies a tick shape and item sizes for pop-up menus. The tick is built once, in a unit-sized
 * square, and scaled for each request; item sizes follow from the font, which shrinks when the
 * menu's standard height is small.
 */
#include "components/VorelPopupMenuLook.h"
#include <cmath>

VorelPopupMenuLook::VorelPopupMenuLook()
{
    // A check mark: a short stroke down to the right, then a long one up.
    tick.startNewSubPath (0.0f, 0.55f);
    tick.lineTo (0.12f, 0.42f);
    tick.lineTo (0.36f, 0.66f);
    tick.lineTo (0.88f, 0.0f);
    tick.lineTo (1.0f, 0.12f);
    tick.lineTo (0.36f, 0.92f);
    tick.closeSubPath();
}

VorelPopupMenuLook::~VorelPopupMenuLook() = default;

juce::Path VorelPopupMenuLook::getTickShape (float height)
{
    // Scales a copy, so the stored tick stays as built. Proportions are kept: for height 10 the
    // box is 20 by 10 and the tick comes out about 10.9 wide, centred.
    auto shape = tick;
    shape.applyTransform (shape.getTransformToScaleToFit (0.0f, 0.0f, height * 2.0f, height, true,
                                                          juce::Justification::centred));
    return shape;
}

void VorelPopupMenuLook::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                    int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    juce::Font font (14.0f);

    if (standardMenuItemHeight > 0)
    {
        // Keeps the text within the row: a standard height of 13 reduces the font from 14 to 10.
        if (font.getHeight() > (float) standardMenuItemHeight / 1.3f)
            font.setHeight ((float) standardMenuItemHeight / 1.3f);

        idealHeight = standardMenuItemHeight;
    }
    else
    {
        idealHeight = juce::roundToInt (font.getHeight() * 1.8f);
    }

    // Only the first line of the text is measured. Text 60 wide in a row 25 high gives (60 + 25) *
    // 2 = 170.
    idealWidth = (font.getStringWidth (text.upToFirstOccurrenceOf ("\n", false, false)) + idealHeight) * 2;
}

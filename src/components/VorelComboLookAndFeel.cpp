// The combo's own look: the box, its button and arrows, and its pop-up menu, in the colours, fonts
// and button width of the combo's tree, read at every drawing. Message thread.
#include "components/VorelCombo.h"
#include "components/VorelCanvasOwner.h"
#include "core/VorelIds.h"

// The look is a member of the combo it refers to, so the reference stays valid for the look's
// whole life.
VorelCombo::VorelComboLF::VorelComboLF (VorelCombo& ownerToUse) : owner (ownerToUse)
{
}

juce::Colour VorelCombo::VorelComboLF::colourOf (const juce::Identifier& id) const
{
    return VorelComponent::colourFromText (owner.getProperty (id).toString());
}

void VorelCombo::VorelComboLF::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                             int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    // Background, outline, button and arrow colours come from the box, where
    // valueTreePropertyChanged puts them; the gradient colours are read straight from the tree.
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height);

    const float outlineThickness = isButtonDown ? 1.2f : 0.5f;

    if ((bool) owner.getProperty (Ids::uiComboButtonWidthOverride))
    {
        buttonW = (int) owner.getProperty (Ids::uiComboButtonWidth);
        // Keeps the button at the right edge: a box 88 wide with a 16 wide button puts it at 72.
        buttonX = width - buttonW;
    }

    // Focus on the box or a child of it brightens the button; otherwise it is slightly darkened.
    auto base = box.findColour (juce::ComboBox::buttonColourId)
                    .withMultipliedBrightness (box.hasKeyboardFocus (true) ? 1.3f : 0.9f);

    if (isButtonDown)
        base = base.contrasting (0.2f);

    const float t = outlineThickness;
    // The fill is inset by the outline thickness on each side: a width of 16 leaves 15, or 13.6
    // while pressed.
    const float bx = (float) buttonX + t, by = (float) buttonY + t;
    const float bw = (float) buttonW - 2.0f * t, bh = (float) buttonH - 2.0f * t;

    if ((bool) owner.getProperty (Ids::uiComboButtonGradient))
    {
        // Both points share the same x, so the colours run from top to bottom. The base colour is
        // not used here, so focus does not show and a press shows only in the inset.
        g.setGradientFill (juce::ColourGradient (colourOf (Ids::uiComboButtonGradientColour1), bx, by,
                                                 colourOf (Ids::uiComboButtonGradientColour2), bx, by + bh, false));
        g.fillRect (bx, by, bw, bh);
    }
    else if (bw > 0.0f && bh > 0.0f)
    {
        // Needs a positive size: a button 2 wide has 2 - 2.4 = -0.4 left while pressed, and no
        // lozenge is drawn.
        drawGlassLozenge (g, bx, by, bw, bh, base, t, -1.0f, true, true, true, true);
    }

    const float w = (float) buttonW, h = (float) buttonH;
    const float x = (float) buttonX, y = (float) buttonY;
    juce::Path arrows;
    // Two triangles pointing up and down, in fractions of the full button, so they stay put when
    // it is pressed. In a 16 by 32 button they span 4.8 to 11.2 across, the upper one from 8 to
    // 14.4 down and the lower one from 17.6 to 24.
    arrows.addTriangle (x + 0.5f * w, y + 0.25f * h, x + 0.7f * w, y + 0.45f * h, x + 0.3f * w, y + 0.45f * h);
    arrows.addTriangle (x + 0.5f * w, y + 0.75f * h, x + 0.7f * w, y + 0.55f * h, x + 0.3f * w, y + 0.55f * h);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.fillPath (arrows);
}

juce::Font VorelCombo::VorelComboLF::getComboBoxFont (juce::ComboBox&)
{
    return owner.getCanvasOwner().getCanvasFont (owner.getProperty (Ids::uiComboFont).toString());
}

juce::Font VorelCombo::VorelComboLF::getPopupMenuFont()
{
    return owner.getCanvasOwner().getCanvasFont (owner.getProperty (Ids::uiComboMenuFont).toString());
}

void VorelCombo::VorelComboLF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const int w = box.getWidth(), h = box.getHeight();

    // Leaves room for the button. A box of 88 by 32 gives the text 72 with an override of 16, and
    // 88 + 3 - 32 = 59 without one, where the button is taken as about as wide as the box is high.
    // The limits at 0 cover a box too small for both.
    if ((bool) owner.getProperty (Ids::uiComboButtonWidthOverride))
        label.setBounds (1, 1, juce::jmax (0, w - (int) owner.getProperty (Ids::uiComboButtonWidth)), juce::jmax (0, h - 2));
    else
        label.setBounds (1, 1, juce::jmax (0, w + 3 - h), juce::jmax (0, h - 2));

    label.setFont (getComboBoxFont (box));
}

void VorelCombo::VorelComboLF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto background = colourOf (Ids::uiComboMenuBackgroundColour);
    g.fillAll (background);

    if ((bool) owner.getProperty (Ids::uiComboMenuBackgroundRibbed))
    {
        g.setColour (background.overlaidWith (juce::Colour (0x2badd8e6)));

        // Tints every third row: a height of 10 gets rows 0, 3, 6 and 9.
        for (int i = 0; i < height; i += 3)
            g.fillRect (0, i, width, 1);
    }

    // This colour comes from the look itself, not from the tree. The cast picks the overload that
    // takes alpha as a byte; 0x99 is 60 percent.
    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 0x99));
    g.drawRect (0, 0, width, height);
}

void VorelCombo::VorelComboLF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                  bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                  const juce::String& text, const juce::String& shortcutKeyText,
                                                  const juce::Drawable* icon, const juce::Colour* textColour)
{
    const int w = area.getWidth(), h = area.getHeight();
    // Restores the origin, colour and font on every way out, including the early return for a
    // separator.
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (area.getPosition());

    if (isSeparator)
    {
        // A dark line with a light one a pixel below it looks like a groove.
        const float y = (float) h * 0.5f;
        g.setColour (juce::Colour (0x33000000));
        g.drawLine (5.5f, y, (float) w - 5.5f, y);
        g.setColour (juce::Colour (0x66ffffff));
        g.drawLine (5.5f, y + 1.0f, (float) w - 5.5f, y + 1.0f);
        return;
    }

    // A colour set for the single item goes before the tree's, but the highlight below replaces
    // either.
    auto colour = textColour != nullptr ? *textColour : colourOf (Ids::uiComboMenuFontColour);

    if (isHighlighted)
    {
        g.setColour (colourOf (Ids::uiComboMenuHighlightColour));
        g.fillRect (1, 1, w - 2, h - 2);
        colour = colourOf (Ids::uiComboMenuFontHighlightedColour);
    }

    g.setColour (colour);

    // Must follow setColour, which would otherwise replace the reduced opacity.
    if (! isActive)
        g.setOpacity (0.3f);

    auto font = getPopupMenuFont();

    // Shrinks a font too tall for the row: at a height of 20 the limit is about 15.4.
    if (font.getHeight() > (float) h / 1.3f)
        font.setHeight (juce::jlimit (0.1f, 10000.0f, (float) h / 1.3f));

    g.setFont (font);

    // The width of the left column for an icon or tick, and where the text starts: 25 for a row of
    // 20.
    const int f = h * 5 / 4;

    if (icon != nullptr)
    {
        icon->drawWithin (g, juce::Rectangle<float> (2.0f, 1.0f, (float) (f - 4), (float) (h - 2)),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        const float a = font.getAscent();
        // The tick is scaled to the font's ascent and centred in the row.
        g.fillPath (tick, tick.getTransformToScaleToFit (2.0f, (float) h * 0.5f - a * 0.5f, (float) (f - 4), a, true));
    }

    g.drawFittedText (text, f, 0, w - f - 4, h, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto small = font;
        small.setHeight (font.getHeight() * 0.75f);
        small.setHorizontalScale (0.95f);
        g.setFont (small);
        // Shares the text's area but is right-aligned, ending 8 short of the edge.
        g.drawText (shortcutKeyText, f, 0, w - f - 8, h, juce::Justification::centredRight, true);
    }

    if (hasSubMenu)
    {
        // Sized by the menu font before any shrinking to the row.
        const float a = 0.6f * getPopupMenuFont().getAscent();
        const float x = (float) w - 0.6f * (float) h;
        juce::Path arrow;
        arrow.addTriangle (x, (float) h * 0.5f - a * 0.5f, x, (float) h * 0.5f + a * 0.5f, x + 0.6f * a, (float) h * 0.5f);
        g.fillPath (arrow);
    }
}

#pragma once

#include "components/VorelComponent.h"
#include "midi/VorelValueMap.h"

// The drop-down list (uiCombo): items from the value map of uiComboContent, or from the panel's
// modulator names or the file-system roots; the chosen entry's index is the modulator's value. It
// draws the box and its menu with a look of its own in the tree's colours and fonts. Message thread.
class VorelCombo : public VorelComponent,
                   public juce::KeyListener,
                   public juce::ComboBox::Listener
{
public:
    // The box and menu look, read from the combo's tree at every drawing.
    class VorelComboLF : public juce::LookAndFeel_V2
    {
    public:
        explicit VorelComboLF (VorelCombo& owner);

        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                           int buttonW, int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;

    private:
        juce::Colour colourOf (const juce::Identifier& id) const;

        VorelCombo& owner;
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelComboLF)
    };

    VorelCombo (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelCombo() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override;
    double getComponentMaxValue() override;
    int getComponentMidiValue() override;
    juce::String getComponentText() override;
    void setComponentText (const juce::String& text) override;
    void panelEditModeChanged (bool isInEditMode) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel) override;

    void resized() override;
    void mouseDown (const juce::MouseEvent&) override {}
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void comboBoxChanged (juce::ComboBox* changed) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    using juce::Component::keyPressed;

    // The script members.
    juce::ComboBox& getOwnedComboBox()                      { return combo; }
    int getSelectedId() const                               { return combo.getSelectedId(); }
    int getSelectedItemIndex() const                        { return combo.getSelectedItemIndex(); }
    void setSelectedId (int id, bool dontNotify);
    void setSelectedItemIndex (int index, bool dontNotify);
    juce::String getText() const                            { return combo.getText(); }
    void setText (const juce::String& text, bool dontNotify);
    VorelValueMap& getValueMap()                            { return valueMap; }

private:
    void refreshContent();
    void refreshDynamicContent (int kind);

    VorelComboLF lookAndFeel { *this };
    VorelValueMap valueMap;
    juce::ComboBox combo { "vorelCombo" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelCombo)
};

#pragma once

#include "editors/VorelPropertyChild.h"

class VorelMultiMidiAlert;

// The editor of a multi-message list: one row per item, edited in place on a double click; add
// (composed in a dialog), remove, copy, paste and a choice of predefined lists (RPN, NRPN). Every
// change writes the list at once. Message thread.
class VorelMultiMidiPropertyComponent : public juce::Component,
                                        public juce::ListBoxModel,
                                        public VorelPropertyChild,
                                        private juce::Label::Listener,
                                        private juce::Button::Listener
{
public:
    explicit VorelMultiMidiPropertyComponent (const juce::Value& value);
    ~VorelMultiMidiPropertyComponent() override;

    // The list text as items: trimmed, split at ':' outside quotes (the quotes stay).
    static juce::StringArray splitList (const juce::String& text);
    static juce::String joinList (const juce::StringArray& items)   { return items.joinIntoString (":"); }

    // The predefined lists, in menu order: name, list text.
    const juce::StringPairArray& getTemplates() const   { return templates; }

    void refresh() override;
    void resized() override;
    void paint (juce::Graphics&) override;

    int getNumRows() override                           { return items.size(); }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // The actions of the buttons. add runs the composer: false (nothing added) when it was cancelled.
    bool add();
    void removeSelected();
    juce::String copyText() const                       { return joinList (items); }
    void pasteText (const juce::String& text);
    void insertTemplate (int menuId);

    const juce::StringArray& getItems() const           { return items; }
    juce::ListBox& getList()                            { return list; }
    VorelMultiMidiAlert& getComposer();
    juce::Button& getButton (const juce::String& name);

private:
    void labelTextChanged (juce::Label*) override;
    void buttonClicked (juce::Button*) override;
    void store();

    std::unique_ptr<VorelMultiMidiAlert> composer;
    juce::StringArray items;
    juce::Value value;
    juce::StringPairArray templates { true };
    std::unique_ptr<juce::DrawableButton> addButton, removeButton, copyButton, pasteButton, insertButton;
    juce::ListBox list { "list", this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMultiMidiPropertyComponent)
};

#pragma once

#include "core/VorelFramework.h"

class VorelSysExRow;

// A SysEx formula laid out as a grid of byte cells, sixteen to a row, with a length control and a
// right-click menu that writes variable tokens, fixed bytes and manufacturer IDs into a cell. Every
// change is announced by a change message; the listener reads getFormula. A change of the value made
// elsewhere while it is open is shown at once. Message thread.
class VorelSysExEditor : public juce::Component,
                         public juce::ChangeBroadcaster,
                         private juce::Slider::Listener,
                         private juce::Label::Listener,
                         private juce::Value::Listener
{
public:
    // vendors: the "vendor" rows (name, id) offered in the Vendor ID sub-menu.
    VorelSysExEditor (const juce::Value& value, const juce::ValueTree& vendors);
    ~VorelSysExEditor() override;

    // The cells' texts, each followed by one blank, trimmed at both ends.
    juce::String getFormula() const;
    void setMessageLength (int numCells);
    int getMessageLength() const                        { return messageLength; }

    int getNumCells() const                             { return byteLabels.size(); }
    juce::Label& getCell (int index)                    { return *byteLabels[index]; }
    int getNumRows() const                              { return rows.size(); }
    VorelSysExRow& getRow (int index)                   { return *rows[index]; }
    juce::Slider& getLengthSlider()                     { return lengthSlider; }

    // The insertion menu's choice for a cell, as the menu's item id; false when the id writes nothing.
    bool insertMenuChoice (int cellIndex, int itemId);
    // The insertion menu (for the given cell's position; the cell is not needed to build it).
    juce::PopupMenu createInsertMenu() const;

    // The formula text split at blanks, ':' and ';' outside quotes; empty pieces kept.
    static juce::StringArray splitFormula (const juce::String& formula);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void labelTextChanged (juce::Label*) override;
    void valueChanged (juce::Value&) override;
    void readFormula();
    void addCell (const juce::String& text);

    juce::Value value;
    juce::ValueTree vendors;
    juce::StringArray tokens;
    juce::OwnedArray<juce::Label> byteLabels;
    juce::OwnedArray<VorelSysExRow> rows;
    int messageLength = 0;
    // Set while the cells are filled from the property: that is no edit, and must not be written back.
    bool readingFormula = false;
    juce::Slider lengthSlider { "messageLength" };
    juce::Label caption { "Length", "Length" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSysExEditor)
};

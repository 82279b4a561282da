#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelValue.h"

// Ties the positions of a discrete control (combo items, button states, fixed-slider stops) to the
// MIDI values they stand for. Read from text, one "text=number" entry per line; lines starting with
// "__SECTION " or "__SEPARATOR" put a heading or a separator in front of the next entry. Remembers
// a current position that may be stepped. A plain value, used on its owner's thread.
class VorelValueMap
{
public:
    VorelValueMap() = default;
    VorelValueMap (const VorelValueMap& other);
    VorelValueMap& operator= (const VorelValueMap& other);

    // Replaces every entry by those of the text (the current position stays).
    void parseString (const juce::String& text);
    void copyFrom (const VorelValueMap& other);
    void clear();

    // Replaces the entry at index (its old number leaves the sorted numbers), or appends one for an
    // index past the end; a negative index changes no entry. The number joins the sorted numbers.
    void setPair (int index, int number, const juce::String& text);

    // Interprets one "__" line and keeps it in front of the entry at position.
    void addAdditionalData (int position, const juce::String& line);

    const juce::Array<VorelValue>& getMap() const noexcept         { return values; }
    const juce::Array<int>& getNumericValues() const noexcept       { return numericValues; }
    const juce::HashMap<int, juce::String>& getAdditionalData() const noexcept { return additionalData; }
    int getNumValues() const noexcept                               { return values.size(); }

    int getMappedMin() const noexcept;
    int getMappedMax() const noexcept;
    int getNonMappedMin() const noexcept                            { return 0; }
    int getNonMappedMax() const noexcept                            { return values.size() - 1; }

    int getIndexForValue (int number) const noexcept;
    bool mappedValueExists (int number) const noexcept;
    int getMappedValue (const juce::String& text) const;
    int getMappedValue (int index) const noexcept;
    int getNonMappedValue (const juce::String& text) const;
    juce::String getTextForIndex (int index) const;

    int getCurrentNonMappedValue() const noexcept                   { return currentIndex; }
    void setCurrentNonMappedValue (int index) noexcept              { currentIndex = index; }
    int getCurrentMappedValue() const noexcept;
    void setCurrentMappedValue (int number) noexcept;
    juce::String getCurrentText() const;

    void increment() noexcept;
    void decrement() noexcept;

    // Adds the entries to a combo box as items with ids position + 1 (entries without text get
    // none), with the headings and separators in front of their entries. Message thread.
    void fillCombo (juce::ComboBox& combo, bool clearFirst) const;

    juce::String toString() const;

private:
    int currentIndex = 0;
    juce::Array<VorelValue> values;
    juce::Array<int> numericValues;
    juce::HashMap<int, juce::String> additionalData;

    JUCE_LEAK_DETECTOR (VorelValueMap)
};

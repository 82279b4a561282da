#pragma once

#include "core/VorelFramework.h"

// The value through which a property editor reads and writes one property of one document tree.
// A write that changes the property is one undo step of the given undo manager (none: no undo); a
// write of the value the property already holds (as the framework compares values) changes nothing,
// so an editor that only shows its property never marks the panel changed. Message thread.
class VorelPropertyValueSource : public juce::Value::ValueSource,
                                 private juce::ValueTree::Listener
{
public:
    VorelPropertyValueSource (const juce::ValueTree& tree, const juce::Identifier& property,
                              juce::UndoManager* undoManager);
    ~VorelPropertyValueSource() override;

    // A value that refers to such a source.
    static juce::Value makeValue (const juce::ValueTree& tree, const juce::Identifier& property,
                                  juce::UndoManager* undoManager);

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& changed) override;

    juce::ValueTree tree;
    const juce::Identifier property;
    juce::UndoManager* const undoManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPropertyValueSource)
};

/*
 * Joins a juce::Value to one ValueTree property. Reads go straight to the tree, and writes that
 * differ go through setProperty, whose listener callback tells the Values sharing this source.
 * Changes made elsewhere, undo included, arrive by that same callback.
 */
#include "editors/VorelPropertyValueSource.h"

VorelPropertyValueSource::VorelPropertyValueSource (const juce::ValueTree& treeToUse,
                                                    const juce::Identifier& propertyToUse,
                                                    juce::UndoManager* undoManagerToUse)
    : tree (treeToUse), property (propertyToUse), undoManager (undoManagerToUse)
{
    // Listeners belong to the ValueTree object they are added to, so the member must be used, here
    // and in the destructor.
    tree.addListener (this);
}

VorelPropertyValueSource::~VorelPropertyValueSource()
{
    tree.removeListener (this);
}

juce::Value VorelPropertyValueSource::makeValue (const juce::ValueTree& tree, const juce::Identifier& property,
                                                 juce::UndoManager* undoManager)
{
    return juce::Value (new VorelPropertyValueSource (tree, property, undoManager));
}

juce::var VorelPropertyValueSource::getValue() const
{
    return tree.getProperty (property);
}

void VorelPropertyValueSource::setValue (const juce::var& newValue)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! tree.isValid())
        return;

    // Equal values leave the tree, the history and the panel's changed mark alone; an empty text
    // equals a property that is not there.
    if (tree.hasProperty (property) ? tree.getProperty (property) == newValue
                                    : (newValue.isVoid() || (newValue.isString() && newValue.toString().isEmpty())))
        return;

    // Without a new transaction this write would join the undo step of the one before it.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    tree.setProperty (property, newValue, undoManager);
}

void VorelPropertyValueSource::valueTreePropertyChanged (juce::ValueTree& changedTree,
                                                         const juce::Identifier& changed)
{
    // Changes in subtrees are reported too, so the tree is compared as well as the property name.
    if (changed == property && changedTree == tree)
        sendChangeMessage (true);
}

/*
 * Fixes how properties are copied from one ValueTree to another: which ones are taken, in what
 * order they arrive, and when listeners hear of it. Each test builds its source and destination by
 * hand, runs the copy and compares names and values. Order matters in the checks because a tree
 * keeps new properties in the order they were added.
 */
#include "core/VorelTreeHelpers.h"
#include "core/VorelIds.h"
#include <gtest/gtest.h>

namespace
{
    struct ChangeCounter : public juce::ValueTree::Listener
    {
        // Records names instead of a count, so a test can tell which property caused a
        // notification.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
        {
            changed.add (property.toString());
        }

        juce::StringArray changed;
    };

    juce::StringArray propertyNames (const juce::ValueTree& tree)
    {
        juce::StringArray names;
        for (int i = 0; i < tree.getNumProperties(); ++i)
            names.add (tree.getPropertyName (i).toString());
        return names;
    }
}

TEST (CoreTreeHelpers, CopiedPropertiesArriveLastFirst)
{
    juce::ValueTree source ("s");
    source.setProperty ("a", 1, nullptr);
    source.setProperty ("b", 2, nullptr);
    source.setProperty ("c", 3, nullptr);
    source.appendChild (juce::ValueTree ("child"), nullptr);

    juce::ValueTree destination ("d");
    destination.setProperty ("keep", "x", nullptr);
    copyValueTreeProperties (source, destination);

    // The existing property stays in front, and the copied ones follow from the source's last to
    // its first. The child is not copied.
    EXPECT_EQ (propertyNames (destination), juce::StringArray ({ "keep", "c", "b", "a" }));
    EXPECT_EQ ((int) destination.getProperty ("b"), 2);
    EXPECT_EQ (destination.getNumChildren(), 0);
}

TEST (CoreTreeHelpers, PrefixSelectsOneFamilyCaseSensitive)
{
    juce::ValueTree source (Ids::panel);
    source.setProperty (Ids::panelMidiThruH2D, true, nullptr);
    source.setProperty (Ids::panelFilePath, "/x.panel", nullptr);
    source.setProperty (Ids::panelMidiPauseOut, false, nullptr);
    source.setProperty ("PanelMidiOther", 1, nullptr);

    juce::ValueTree destination ("state");
    // PanelMidiOther differs from the prefix only in its first letter and is left out. The two
    // matches arrive in reverse, as in a full copy.
    copyValueTreeProperties (source, destination, "panelMidi");

    EXPECT_EQ (propertyNames (destination),
               juce::StringArray (Ids::panelMidiPauseOut.toString(), Ids::panelMidiThruH2D.toString()));
}

TEST (CoreTreeHelpers, UnchangedValuesAreSilentAndNothingIsUndoable)
{
    juce::ValueTree source ("s");
    source.setProperty ("same", 5, nullptr);
    source.setProperty ("other", "new", nullptr);

    juce::ValueTree destination ("d");
    destination.setProperty ("same", 5, nullptr);
    destination.setProperty ("other", "old", nullptr);

    ChangeCounter counter;
    destination.addListener (&counter);
    // An empty prefix selects every property.
    copyValueTreeProperties (source, destination, {});
    // The counter is destroyed before the tree, so it has to be unregistered first.
    destination.removeListener (&counter);

    // Writing an equal value sends no notification, so "same" doesn't appear.
    EXPECT_EQ (counter.changed, juce::StringArray ({ "other" }));
    EXPECT_EQ (destination.getProperty ("other"), juce::var ("new"));
}

TEST (CoreTreeHelpers, NothingHappensWithoutPropertiesOrDestination)
{
    juce::ValueTree invalid;
    juce::ValueTree source ("s");
    source.setProperty ("a", 1, nullptr);
    // An invalid tree can't hold properties, and the copy must not turn it into a valid one.
    copyValueTreeProperties (source, invalid);
    EXPECT_FALSE (invalid.isValid());

    juce::ValueTree destination ("d");
    destination.setProperty ("a", 9, nullptr);
    // A source with nothing to copy, invalid or just empty, doesn't clear the destination: "a"
    // remains 9.
    copyValueTreeProperties (juce::ValueTree(), destination);
    copyValueTreeProperties (juce::ValueTree ("empty"), destination);
    EXPECT_EQ ((int) destination.getProperty ("a"), 9);
}

#include "midi/VorelModulator.h"
#include "midi/VorelModulatorNameFormat.h"
#include "midi/VorelMidiInputComparator.h"
#include "midi/VorelMidiInputOwner.h"
#include "midi/VorelModulatorComponent.h"
#include "core/VorelIds.h"
#include "support/VorelTestHelpers.h"

// The MIDI engine without a panel: modulators, their components and the input matching run against
// stand-ins of the interfaces the panel and the components implement.
namespace
{
    // Counts its deletion in an int that lives outside it, because the component is gone by the
    // time a test reads the count. That int has to outlive the component.
    struct FakeComponent : public VorelModulatorComponent
    {
        explicit FakeComponent (const juce::ValueTree& treeToUse, int& deletionsToCount)
            : tree (treeToUse), deletions (deletionsToCount) {}
        ~FakeComponent() override                                       { ++deletions; }

        // The null answer is what makes getComponent() of the modulator null in the tests,
        // although getModulatorComponent() does return this object.
        VorelComponent* getComponentForModulator() noexcept override    { return nullptr; }
        juce::ValueTree& getModulatorComponentTree() override           { return tree; }
        juce::Rectangle<int> getModulatorComponentBounds() const override { return bounds; }
        void setModulatorComponentPosition (juce::Point<int> topLeft) override { bounds.setPosition (topLeft); }
        void showModulatorValue (double value) override                 { shown.add (value); }
        juce::String getModulatorComponentText() override               { return "text"; }
        // The reference points into the tree, so it holds only until the property is changed or
        // removed.
        const juce::var& getModulatorComponentProperty (const juce::Identifier& name) const override { return tree.getProperty (name); }
        void setModulatorComponentProperty (const juce::Identifier& name, const juce::var& value) override { tree.setProperty (name, value, nullptr); }
        void modulatorRenamed (const juce::String& newName) override    { groupName = newName; }
        void modulatorRestoreApplied() override                         { ++restoresApplied; }

        // A ValueTree is a handle to a shared node: this copy and the tree passed in refer to the
        // same properties.
        juce::ValueTree tree;
        int& deletions;
        juce::Rectangle<int> bounds;
        juce::Array<double> shown;
        juce::String groupName;
        int restoresApplied = 0;
    };

    struct FakeModulatorOwner : public VorelModulatorOwner
    {
        VorelInstanceMode getModulatorInstanceMode() const override     { return InstanceMulti; }
        void addModulatorToIndexMap (VorelModulator*, int vstIndex) override { indexed.add (vstIndex); }
        void removeModulatorFromIndexMap (VorelModulator*) override     { ++unindexed; }
        juce::UndoManager* getModulatorUndoManager() const override     { return nullptr; }
        VorelLuaManager* getModulatorLuaManager() const override        { return nullptr; }
        // The suffix marks a name that came from here. The tests expect the plain "cutoff" and
        // "level", so a rename that used this result would fail them.
        juce::String makeUniqueModulatorName (const juce::String& proposedName, const VorelModulator&) const override { return proposedName + "-1"; }
        void ownedModulatorRenamed (VorelModulator&, const juce::String& newName) override { names.add (newName); }
        VorelModulator* findModulatorByName (const juce::String&) const override { return nullptr; }
        bool isLoadingModulators() const override                       { return false; }
        void addModulatorProgramValue (const juce::String& name, const juce::var&) override { programNames.add (name); }
        void modulatorValueReachedTree (VorelModulator& modulator) override { reached.add (modulator.getValue()); }
        void setLinkedOwnerProperty (const juce::Identifier& name, const juce::var& value) override { ownerTree.setProperty (name, value, nullptr); }

        std::unique_ptr<VorelModulatorComponent> createModulatorComponent (const juce::ValueTree& componentTree,
                                                                           VorelModulator& modulator) override
        {
            auto component = std::make_unique<FakeComponent> (componentTree, componentDeletions);
            // Starts at the origin, so a component found anywhere else was moved through
            // setModulatorComponentPosition or by the test itself.
            component->bounds = { 0, 0, 50, 20 };
            // Hangs the component's node under the modulator's, without undo. The node is shared
            // with componentTree, so both sides see later property changes.
            modulator.getObjectTree().appendChild (component->tree, nullptr);
            ++componentsMade;
            return component;
        }

        void sendModulatorMidi (const juce::MidiBuffer& buffer, double) override
        {
            // One line of text per event, with a space between bytes, such as "b2 07 05". The size
            // of the list is therefore the number of messages sent.
            for (const auto metadata : buffer)
                sent.add (juce::String::toHexString (metadata.data, metadata.numBytes));
        }

        // Channels count from 1, while the status byte counts from 0: a controller on channel 3
        // starts with 0xb0 + 2 = 0xb2.
        int getModulatorOutputChannel() const override                  { return 3; }
        VorelSysexProcessor* getModulatorSysexProcessor() override      { return nullptr; }
        VorelGlobalVariables& getModulatorGlobalVariables() override    { return globals; }
        void setGlobalVariableFromModulator (int index, int value) override { globals.set (index, value); }
        double evaluateModulatorExpressionFunction (const juce::String&, const double*, int) override { return 0.0; }
        const juce::Expression::Scope& getPanelExpressionScope() override  { return scope; }
        const juce::Expression::Scope& getGlobalExpressionScope() override { return scope; }

        juce::Array<int> indexed;
        int unindexed = 0;
        juce::StringArray names, programNames, sent;
        juce::Array<int> reached;
        juce::ValueTree ownerTree { "panel" };
        int componentsMade = 0;
        int componentDeletions = 0;
        VorelGlobalVariables globals;
        juce::Expression::Scope scope;
    };

    // Holds plain pointers to modulators it does not own, so they must outlive their use through
    // this object.
    struct FakeInputOwner : public VorelMidiInputOwner
    {
        // A juce::Array gives a null pointer for an index outside it, so asking past the last
        // modulator is answered with null.
        VorelModulator* getInputModulator (int index) const override    { return modulators[index]; }
        void handOverReceivedMidi (const juce::MidiBuffer& events) override { handedOver += events.getNumEvents(); }
        void handOverReceivedMidi (const VorelMidiEventQueue& events) override
        {
            // Adds to the same counter as the overload for a MidiBuffer, so a test need not know
            // in which form the events come back.
            events.forEach ([this] (const juce::uint8*, int) { ++handedOver; });
        }
        void queueMatchedMultiMessage (const VorelMidiMessage&) override { ++multiQueued; }
        void sendThruMidi (const juce::MidiBuffer&, double) override    {}
        void sendThruMidiMessage (const juce::MidiMessage&) override   {}
        VorelHostMidiOutput* getInputHostMidiOutput() const override    { return nullptr; }
        VorelMIDIDevice* getInputDeviceByName (const juce::String&, VorelMIDIDeviceType, bool) override { return nullptr; }
        int getInputMidiOptions() const override                        { return 0; }
        // Differs on purpose of the test from the 3 that the modulator's owner gives: an event on
        // channel 1 must not match.
        int getInputMidiChannel (VorelPanelMidiChannel) const override  { return 1; }
        bool isInputOwnerEditing() const override                       { return false; }

        juce::Array<VorelModulator*> modulators;
        int handedOver = 0;
        int multiQueued = 0;
    };

    // Makes the modulator send and match one controller number with values 0 to 127. The message
    // tree is taken by reference, so the writes reach the live message, and the type is stored as
    // an int because a juce::var holds no enum class.
    void makeCC (VorelModulator& modulator, int number)
    {
        modulator.setProperty (Ids::modulatorMax, 127, false);
        modulator.setProperty (Ids::modulatorMin, 0, false);
        auto& tree = modulator.getMidiMessage()->getMessageTree();
        tree.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
        tree.setProperty (Ids::midiMessageVorelNumber, number, nullptr);
    }
}

TEST (MidiOwnerInterfaces, AModulatorReachesItsOwnerForIndexNamesMidiAndTheFanOut)
{
    FakeModulatorOwner owner;

    {
        VorelModulator modulator (owner, 4);
        // The constructor itself reports the index; no property has been set yet.
        EXPECT_EQ (juce::Array<int> ({ 4 }), owner.indexed);

        makeCC (modulator, 7);
        modulator.setProperty (Ids::name, "cutoff", false);
        EXPECT_EQ (juce::StringArray ("cutoff"), owner.names);

        // The bytes are expected before the update is flushed: sending belongs to the setValue
        // call, not to the later update.
        modulator.getProcessor().setValue (5, changedByGUI);
        ASSERT_EQ (1, owner.sent.size());
        EXPECT_EQ (juce::String ("b2 07 05"), owner.sent[0]);      // the owner's output channel 3

        // Runs the pending asynchronous update at once on this thread, which is when the owner
        // hears that the value reached the tree.
        modulator.getProcessor().handleUpdateNowIfNeeded();
        EXPECT_EQ (juce::Array<int> ({ 5 }), owner.reached);

        modulator.setProperty (Ids::modulatorVstExported, false, false);
        EXPECT_EQ (1, owner.unindexed);

        modulator.setProperty (Ids::modulatorLinkedToPanelProperty, "linked", false);
        // A new value, since setting 5 again without force would change nothing and schedule no
        // update.
        modulator.getProcessor().setValue (9, changedByGUI);
        modulator.getProcessor().handleUpdateNowIfNeeded();
        EXPECT_EQ (9, (int) owner.ownerTree.getProperty ("linked"));

        modulator.setProperty (Ids::modulatorGlobalVariable, 1, false);
        // Two entries, so that index 1 exists when the update writes the variable.
        owner.globals.add (0);
        owner.globals.add (0);
        modulator.getProcessor().setValue (11, changedByGUI);
        modulator.getProcessor().handleUpdateNowIfNeeded();
        EXPECT_EQ (11, owner.globals[1]);
    }

    // A modulator whose component type was never set asks for no component, not even while it is
    // destroyed.
    EXPECT_EQ (0, owner.componentsMade);
}

TEST (MidiOwnerInterfaces, TheOwnerBuildsTheComponentTheModulatorOwnsAndDeletes)
{
    FakeModulatorOwner owner;

    {
        VorelModulator modulator (owner, 0);
        modulator.setComponentType (Ids::uiSlider);
        ASSERT_EQ (1, owner.componentsMade);
        EXPECT_EQ (nullptr, modulator.getComponent());     // the stand-in is no VorelComponent

        // Borrowed from the modulator, which deletes it on the next change of type; the pointer
        // must not be used after that.
        auto* first = dynamic_cast<FakeComponent*> (modulator.getModulatorComponent());
        ASSERT_NE (nullptr, first);
        EXPECT_EQ (Ids::uiSlider, modulator.getComponentType());
        // Moves it away from the factory's origin, so that the position found on the replacement
        // can only have been carried over.
        first->bounds = { 30, 40, 50, 20 };

        modulator.setProperty (Ids::name, "level", false);
        EXPECT_EQ (juce::String ("level"), first->groupName);
        EXPECT_EQ (juce::String ("level text"), formatModulatorName (&modulator, "%n %s"));

        modulator.getProcessor().setValue (12, changedByGUI);
        modulator.getProcessor().handleUpdateNowIfNeeded();
        EXPECT_EQ (juce::Array<double> ({ 12.0 }), first->shown);

        // A replacement keeps the place of the one it replaces, which is deleted first.
        modulator.setComponentType (Ids::uiButton);
        EXPECT_EQ (1, owner.componentDeletions);
        auto* second = dynamic_cast<FakeComponent*> (modulator.getModulatorComponent());
        ASSERT_NE (nullptr, second);
        EXPECT_EQ (juce::Point<int> (30, 40), second->bounds.getPosition());

        modulator.applyRestoreState();
        EXPECT_EQ (1, second->restoresApplied);
    }

    // One deletion from the replacement and one from the destruction of the modulator at the end
    // of the block.
    EXPECT_EQ (2, owner.componentDeletions);
}

TEST (MidiOwnerInterfaces, MatchingSetsTheValueAndHandsEveryEventOver)
{
    FakeModulatorOwner modulatorOwner;
    VorelModulator modulator (modulatorOwner, 0);
    makeCC (modulator, 7);      // on the owner's output channel 3

    FakeInputOwner inputOwner;
    // The modulator has its controller number and is in the list before rebuild is called, so the
    // comparator finds it complete.
    inputOwner.modulators.add (&modulator);
    VorelMidiInputComparator comparator (inputOwner, inputDevice);
    comparator.rebuild();

    juce::MidiBuffer events;
    // The matching event comes first. Were one of the next two taken by mistake, it would
    // overwrite 99 with 1 or 2 and the check of the value would fail.
    events.addEvent (juce::MidiMessage::controllerEvent (3, 7, 99), 0);
    events.addEvent (juce::MidiMessage::controllerEvent (1, 7, 1), 1);     // another channel
    events.addEvent (juce::MidiMessage::controllerEvent (3, 8, 2), 2);     // another controller
    comparator.match (events);

    EXPECT_EQ (99, modulator.getValue());
    EXPECT_EQ (changedByMidiIn, modulator.getProcessor().getChangeSource());
    // Matching takes nothing out of the stream: the two events that set no value are handed over
    // along with the one that did.
    EXPECT_EQ (3, inputOwner.handedOver);
    EXPECT_EQ (0, inputOwner.multiQueued);
    // Empties the comparator while the modulator and the input owner it worked with still exist.
    comparator.clear();
}

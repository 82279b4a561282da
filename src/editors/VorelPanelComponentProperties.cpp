/*
 * Fills a property panel with rows for whatever is selected on the canvas: the panel's own tree
 * for no selection, the modulator's tree for one component, and a merged tree for several. A
 * selection change reaches setTree, which has showPanel or showModulator make the rows, sort them
 * into sections and hand them to addSections for filtering and display. A row edits its tree
 * directly; for the merged tree, valueTreePropertyChanged then copies the edit to each selected
 * modulator. The choice lists must be up to date before the rows are made, so refreshAll refills
 * them first.
 */
#include "editors/VorelPanelComponentProperties.h"
#include "editors/VorelPanelEditor.h"
#include "editors/VorelPropertyDefinitions.h"
#include "editors/VorelPropertyComponent.h"
#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelOwner.h"
#include "panel/VorelPanelResourceManager.h"
#include "panel/VorelPanelUndoManager.h"
#include "core/VorelIds.h"

namespace
{
    // Heads the lists of resources, modulators and properties, but comes last in the two device
    // lists.
    const juce::String none ("-- None");

    // These properties offer the panel's resources as choices and are shown under "Component
    // generic".
    bool isImageResourceProperty (const juce::Identifier& property)
    {
        return property == Ids::uiImageResource || property == Ids::uiImageSliderResource
            || property == Ids::uiImageButtonResource || property == Ids::uiGroupBackgroundImage
            || property == Ids::uiTabsTabBackgroundImage || property == Ids::uiXYSurfaceBgImageResource;
    }

    // Never copied into the merged tree of a multi-selection: every modulator keeps its own.
    bool isKeptPerModulator (const juce::Identifier& property)
    {
        // The same test guards the way back in valueTreePropertyChanged, so an edit of the merged
        // tree can't give several modulators one name or index.
        return property == Ids::vstIndex || property == Ids::name;
    }

    juce::String idOf (const juce::PropertyComponent& row)
    {
        // Rows of another class have no property name; they give an empty string.
        auto* propertyRow = dynamic_cast<const VorelPropertyComponent*> (&row);
        return propertyRow != nullptr ? propertyRow->getPropertyName().toString() : juce::String();
    }

    juce::StringArray propertyNamesOf (const juce::ValueTree& tree)
    {
        juce::StringArray names;

        for (int i = 0; i < tree.getNumProperties(); ++i)
            names.add (tree.getPropertyName (i).toString());

        return names;
    }
}

VorelPanelComponentProperties::VorelPanelComponentProperties (VorelPanelEditor& ownerEditor)
    : owner (ownerEditor), mergedTree (Ids::modulator)
{
    propertyPanel = std::make_unique<juce::PropertyPanel>();
    addAndMakeVisible (*propertyPanel);
    // The flag true includes nested children, so a press inside a row also reaches mouseDown and
    // closes the undo step before the edit starts.
    propertyPanel->addMouseListener (this, true);

    const auto& thickness = owner.getManager().getProperty (Ids::vorelScrollbarThickness);
    // A manager without this setting returns a void var, for which 18 is used.
    propertyPanel->getViewport().setScrollBarThickness (thickness.isVoid() ? 18 : (int) thickness);

    mergedTree.addListener (this);
    refreshDynamicData();

    if (auto* selection = owner.getSelection())
        selection->addChangeListener (this);

    if (auto* panel = owner.getOwner())
    {
        // JUCE registers a listener with the ValueTree object, not with the data it refers to. A
        // member is needed, as a temporary handle would take the registration with it.
        panelTree = panel->getPanelTree();
        panelTree.addListener (&panelSettingsListener);
    }

    // Calls resized, so propertyPanel must exist by now.
    setSize (216, 400);
}

// A hidden pane has no rows to relabel; visibilityChanged makes them afresh when it is shown.
void VorelPanelComponentProperties::PanelSettingsListener::valueTreePropertyChanged (juce::ValueTree& tree,
                                                                                     const juce::Identifier& property)
{
    // Every row takes its label when it is made: the rows are made again, at once.
    if (property == Ids::panelPropertyDisplayIDs && tree == pane.panelTree && pane.isVisible())
        pane.rebuildKeepingOpenness();
}

void VorelPanelComponentProperties::rebuildKeepingOpenness()
{
    // Must be read before refreshAll, which clears the panel and with it the sections whose state
    // is wanted.
    auto openness = propertyPanel->getOpennessState();
    refreshAll();

    if (openness != nullptr)
        propertyPanel->restoreOpennessState (*openness);
}

VorelPanelComponentProperties::~VorelPanelComponentProperties()
{
    // Drops an update still queued, so that it isn't delivered to a pane being destroyed.
    cancelPendingUpdate();

    // The selection and the panel's data can outlive the pane, so its listeners are taken off
    // before the members go.
    if (auto* selection = owner.getSelection())
        selection->removeChangeListener (this);

    panelTree.removeListener (&panelSettingsListener);
    mergedTree.removeListener (this);
    shownTree.removeListener (this);
    propertyPanel->removeMouseListener (this);
    propertyPanel.reset();
}

juce::UndoManager* VorelPanelComponentProperties::getUndoManager() const
{
    auto* panel = owner.getOwner();
    return panel != nullptr ? panel->getUndoManager() : nullptr;
}

// Has no effect without a panel, and none during undo or redo, when a property change is a replay
// and not a new edit.
void VorelPanelComponentProperties::closeUndoStep()
{
    auto* panel = owner.getOwner();
    auto* undo = panel != nullptr ? panel->getUndoManager() : nullptr;

    // A change group of the canvas (a drag of several components) stays one step.
    if (undo != nullptr && ! undo->isPerformingUndoRedo() && ! undo->isGrouping())
        undo->beginNewTransaction();
}

void VorelPanelComponentProperties::mouseDown (const juce::MouseEvent&)
{
    // An edit begun in a row is a step of its own, apart from whatever was done before it.
    closeUndoStep();
}

//==============================================================================
void VorelPanelComponentProperties::refreshDynamicData()
{
    auto* panel = owner.getOwner();

    // Without a panel the lists are left as they are.
    if (panel == nullptr)
        return;

    auto& devices = owner.getManager().getMidiDeviceManager();
    // The device lists are replaced as a whole, while the lists further down are emptied and
    // filled again.
    midiOutputDevices = devices.getManagedDevices (outputDevice);
    midiOutputDevices.add (none);
    midiInputDevices = devices.getManagedDevices (inputDevice);
    midiInputDevices.add (none);

    messageTypeNames = { "CC", "Aftertouch", "ChannelPressure", "NoteOn", "NoteOff", "SysEx", "Multi",
                         "ProgramChange", "PitchWheel", "None", "MidiClock", "MidiContinue", "MidiStop",
                         "MidiStart", "ActiveSense" };

    resourceNames.clearQuick();
    resourceNames.add (none);
    auto& resources = panel->getResourceManager();

    for (int i = 0; i < resources.getNumResources(); ++i)
        if (auto* resource = resources.getResource (i))
            resourceNames.add (resource->getName());

    // Taken in the panel's order of modulators, by their current names; a renamed modulator shows
    // up after the next call.
    modulatorNames.clearQuick();
    modulatorNames.add (none);

    for (int i = 0; i < panel->getNumModulators(); ++i)
        if (auto* modulator = panel->getModulatorByIndex (i))
            modulatorNames.add (modulator->getProperty (Ids::name).toString());

    panelPropertyNames.clearQuick();
    panelPropertyNames.add (none);
    panelPropertyNames.addArray (propertyNamesOf (panel->getPanelTree()));
}

// Collects the choices for modulatorLinkedToModulatorProperty. They depend on two other properties
// of the same tree: which modulator is linked, and which of its parts.
void VorelPanelComponentProperties::updateLinkedProperties (const juce::ValueTree& modulatorTree)
{
    auto* panel = owner.getOwner();

    if (panel == nullptr)
        return;

    auto* linked = panel->getModulatorByName (modulatorTree.getProperty (Ids::modulatorLinkedToModulator).toString());

    if (linked == nullptr)
        return;

    linkedProperties.clearQuick();
    linkedProperties.add (none);

    // 0 lists the linked modulator's own properties, 1 those of its component, 2 those of its MIDI
    // message. A missing property converts to 0. With another number, or where the component or
    // message is absent, the list holds just the "-- None" entry.
    switch ((int) modulatorTree.getProperty (Ids::modulatorLinkedToComponent))
    {
        case 1:
            if (auto* component = linked->getComponent())
                linkedProperties.addArray (propertyNamesOf (component->getObjectTree()));
            break;
        case 0:
            linkedProperties.addArray (propertyNamesOf (linked->getObjectTree()));
            break;
        case 2:
            if (auto* message = linked->getMidiMessage())
                linkedProperties.addArray (propertyNamesOf (message->getMessageTree()));
            break;
        default:
            break;
    }
}

//==============================================================================
juce::PropertyComponent* VorelPanelComponentProperties::makeRow (const juce::Identifier& property,
                                                                 const juce::ValueTree& tree,
                                                                 const juce::StringArray* choices, bool passValues)
{
    // With passValues the choices serve as both the texts and the values of the row; without it
    // the definitions receive the texts and a null pointer for the values.
    auto row = owner.getPropertyDefinitions().createPropertyComponent (property, tree, owner.getOwner(), choices,
                                                                      passValues ? choices : nullptr);
    // Ownership passes to the caller as a raw pointer, which may be null; addRow accepts that.
    return row.release();
}

void VorelPanelComponentProperties::addRow (juce::OwnedArray<Section>& sections, const juce::String& title,
                                            juce::PropertyComponent* row)
{
    // A property for which no row could be made is left out.
    if (row == nullptr)
        return;

    // Sections are found by title and created with their first row, so their order here is the
    // order of the properties; addSections puts them into display order.
    for (auto* section : sections)
    {
        if (section->title == title)
        {
            section->rows.add (row);
            return;
        }
    }

    auto* section = sections.add (new Section());
    section->title = title;
    section->rows.add (row);
}

// The pattern is tried on the property's name and on the text shown, ignoring case. With a filter
// set, rows that aren't VorelPropertyComponents are left out, having neither.
bool VorelPanelComponentProperties::passesFilter (const juce::PropertyComponent& row) const
{
    if (filterPattern.isEmpty())
        return true;

    auto* propertyRow = dynamic_cast<const VorelPropertyComponent*> (&row);
    return propertyRow != nullptr
        && (propertyRow->getPropertyName().toString().matchesWildcard (filterPattern, true)
            || propertyRow->getVisibleText().matchesWildcard (filterPattern, true));
}

// Takes over the rows of the sections. Those that pass the filter go to the property panel, which
// then owns them; the others are deleted here.
void VorelPanelComponentProperties::addSections (juce::OwnedArray<Section>& sections, const juce::StringArray& order)
{
    for (const auto& title : order)
    {
        for (auto* section : sections)
        {
            // A section without rows is skipped before filtering. One whose rows are all filtered
            // out is still added, with its title and an empty list of ids.
            if (section->title != title || section->rows.isEmpty())
                continue;

            juce::Array<juce::PropertyComponent*> kept;
            juce::StringArray ids;

            for (auto* row : section->rows)
            {
                if (passesFilter (*row))
                {
                    kept.add (row);
                    ids.add (idOf (*row));
                    // Recorded for refreshAll and findRow; ownership stays with the property
                    // panel.
                    rowComponents.add (row);
                }
                else
                {
                    delete row;
                }
            }

            // The rows now belong to the panel or are deleted. Without this the last loop would
            // delete them again.
            section->rows.clear();
            propertyPanel->addSection (title, kept);
            shownSections.add (title);
            shownRows[title] = ids;
        }
    }

    // Rows of a section that no order names are not shown.
    for (auto* section : sections)
        for (auto* row : section->rows)
            delete row;
}

// Sorts the properties by name into "Panel", "MIDI" and "OSC", and those of the uiPanelEditor
// child into "Editor".
void VorelPanelComponentProperties::showPanel (const juce::ValueTree& tree)
{
    juce::OwnedArray<Section> sections;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto property = tree.getPropertyName (i);
        const auto name = property.toString();

        // The properties that need choices are tested before the name prefixes, because the prefix
        // branches pass none.
        if (property == Ids::uiPanelImageResource)
            addRow (sections, "Panel", makeRow (property, tree, &resourceNames));
        else if (property == Ids::panelMidiInputDevice || property == Ids::panelMidiControllerDevice)
            addRow (sections, "MIDI", makeRow (property, tree, &midiInputDevices));
        else if (property == Ids::panelMidiOutputDevice)
            addRow (sections, "MIDI", makeRow (property, tree, &midiOutputDevices));
        else if (name.startsWith ("panelMidi"))
            addRow (sections, "MIDI", makeRow (property, tree, nullptr));
        else if (name.startsWith ("panelOSC"))
            addRow (sections, "OSC", makeRow (property, tree, nullptr));
        else
            addRow (sections, "Panel", makeRow (property, tree, nullptr));
    }

    // If the child is missing, this is an invalid tree with no properties, and no "Editor" section
    // arises.
    const auto editorTree = tree.getChildWithName (Ids::uiPanelEditor);

    for (int i = 0; i < editorTree.getNumProperties(); ++i)
    {
        const auto property = editorTree.getPropertyName (i);
        addRow (sections, "Editor", makeRow (property, editorTree,
                                             property == Ids::uiPanelImageResource ? &resourceNames : nullptr));
    }

    // clear() deletes the rows shown so far, so the records of them are emptied along with it. The
    // new rows are still held in sections and aren't affected.
    propertyPanel->clear();
    rowComponents.clear();
    shownSections.clear();
    shownRows.clear();
    addSections (sections, { "Panel", "MIDI", "OSC", "Editor" });
}

void VorelPanelComponentProperties::showModulator (const juce::ValueTree& tree)
{
    propertyPanel->clear();
    rowComponents.clear();
    shownSections.clear();
    shownRows.clear();
    // Has to precede the loop below, which passes linkedProperties as the choices of a row.
    updateLinkedProperties (tree);

    juce::OwnedArray<Section> sections;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto property = tree.getPropertyName (i);
        const juce::StringArray* choices = nullptr;

        // Three link properties take their choices from lists built at run time; for the rest the
        // pointer stays null.
        if (property == Ids::modulatorLinkedToModulator)               choices = &modulatorNames;
        else if (property == Ids::modulatorLinkedToModulatorProperty)  choices = &linkedProperties;
        else if (property == Ids::modulatorLinkedToPanelProperty)      choices = &panelPropertyNames;

        addRow (sections, "Modulator", makeRow (property, tree, choices));
    }

    // Children of a type other than midi or component contribute no rows.
    for (int c = 0; c < tree.getNumChildren(); ++c)
    {
        const auto child = tree.getChild (c);

        if (child.hasType (Ids::midi))
        {
            for (int i = 0; i < child.getNumProperties(); ++i)
            {
                const auto property = child.getPropertyName (i);

                // Passes false, so the message type gets its choice texts without values.
                if (property == Ids::midiMessageType)
                    addRow (sections, "MIDI", makeRow (property, child, &messageTypeNames, false));
                else
                    addRow (sections, "MIDI", makeRow (property, child, nullptr));
            }
        }
        else if (child.hasType (Ids::component))
        {
            // Properties of the component's own children come first and share the "Component
            // generic" section with some of the component's properties.
            for (int g = 0; g < child.getNumChildren(); ++g)
            {
                const auto generic = child.getChild (g);

                for (int i = 0; i < generic.getNumProperties(); ++i)
                {
                    const auto property = generic.getPropertyName (i);
                    const juce::StringArray* choices = nullptr;

                    if (property == Ids::uiTabsTabBackgroundImage)
                        choices = &resourceNames;
                    else if (property == Ids::uiEnvelopePointLinkX || property == Ids::uiEnvelopePointLinkY)
                        choices = &modulatorNames;

                    addRow (sections, "Component generic", makeRow (property, generic, choices));
                }
            }

            for (int i = 0; i < child.getNumProperties(); ++i)
            {
                const auto property = child.getPropertyName (i);

                // Tested before the "ui" prefix, since a property matching both belongs under
                // "Component generic" and needs the resource names.
                if (isImageResourceProperty (property))
                    addRow (sections, "Component generic", makeRow (property, child, &resourceNames));
                else if (property.toString().startsWith ("ui"))
                    addRow (sections, "Component", makeRow (property, child, nullptr));
                else
                    addRow (sections, "Component generic", makeRow (property, child, nullptr));
            }
        }
    }

    // This order decides what is displayed, whatever order the sections were created in. A new
    // title used above must be added here too, or its rows are deleted unseen.
    addSections (sections, { "Modulator", "MIDI", "Component generic", "Component" });
}

void VorelPanelComponentProperties::setTree (const juce::ValueTree& tree, bool force)
{
    // Trees compare by identity, not by content. Showing the same tree again is skipped unless
    // forced, and refreshAll forces it to rebuild the rows.
    if (tree == currentTree && ! force)
        return;

    // Read while the old rows still stand, and filed under the type of the tree being left. At the
    // first call currentTree is invalid and the state is dropped.
    if (auto state = propertyPanel->getOpennessState())
    {
        if (currentTree.hasType (Ids::panel))
            panelOpenness = std::move (state);
        else if (currentTree.hasType (Ids::modulator))
            modulatorOpenness = std::move (state);
    }

    currentTree = tree;
    shownTree.removeListener (this);
    // The merged tree is left out because it has a listener of its own. If it were shownTree too,
    // valueTreePropertyChanged would take the early exit and never copy an edit to the selection.
    shownTree = tree != mergedTree ? tree : juce::ValueTree();
    shownTree.addListener (this);

    if (tree.hasType (Ids::panel))
        showPanel (tree);
    else if (tree.hasType (Ids::modulator))
        showModulator (tree);
}

// Refills the choice lists, refreshes the existing rows and then builds them anew, as a row gets
// its choices when it is made.
void VorelPanelComponentProperties::refreshAll()
{
    refreshDynamicData();

    for (auto& row : rowComponents)
        if (row != nullptr)
            row->refresh();

    setTree (currentTree, true);
}

// Returns the pattern in use. Stars are added where missing, so the text matches anywhere in a
// name: "Col" becomes "*Col*", and "Col*" becomes "*Col*" as well. Empty text turns the filter
// off.
juce::String VorelPanelComponentProperties::setFilter (const juce::String& text)
{
    if (text.isEmpty())
    {
        filterPattern = {};
    }
    else
    {
        filterPattern = text;

        if (! filterPattern.startsWith ("*"))
            filterPattern = "*" + filterPattern;

        if (! filterPattern.endsWith ("*"))
            filterPattern << "*";
    }

    // Emptied first, so refreshAll has no old rows to refresh before it makes the filtered ones.
    propertyPanel->clear();
    rowComponents.clear();
    refreshAll();
    return filterPattern;
}

//==============================================================================
void VorelPanelComponentProperties::changeListenerCallback (juce::ChangeBroadcaster*)
{
    auto* selection = owner.getSelection();
    auto* panel = owner.getOwner();

    if (selection == nullptr || panel == nullptr)
        return;

    const int n = selection->getNumSelected();

    if (n > 1)
    {
        // A new tree is built on each call, so setTree sees a different identity and rebuilds the
        // rows without being forced, even if several components were selected before.
        buildMergedTree();
        setTree (mergedTree, false);
    }
    else if (n == 0)
    {
        // With an empty selection the pane falls back to the panel's own properties.
        setTree (panel->getPanelTree(), false);

        if (panelOpenness != nullptr)
            propertyPanel->restoreOpennessState (*panelOpenness);
    }
    else if (auto* component = selection->getSelectedItem (0))
    {
        // The selection holds components, while the rows are made from the tree of the modulator
        // owning the component.
        auto& modulatorTree = component->getOwner().getObjectTree();
        updateLinkedProperties (modulatorTree);
        // Modulators or resources may have been added or renamed since the last selection, so the
        // choices are refilled before the rows are made.
        refreshDynamicData();
        setTree (modulatorTree, false);

        // One state serves all modulators, and the merged tree too, as it has the same type: a
        // section closed for one stays closed for the next.
        if (modulatorOpenness != nullptr)
            propertyPanel->restoreOpennessState (*modulatorOpenness);
    }
}

// Merges by first come, first kept. If two selected modulators hold 10 and 30 for a property, the
// merged tree shows 10, and both keep their values until the row is edited.
void VorelPanelComponentProperties::buildMergedTree()
{
    // Off while the tree is filled; otherwise each property set below would be taken for an edit
    // and copied to the whole selection.
    mergedTree.removeListener (this);
    mergedTree = juce::ValueTree (Ids::modulator);

    for (auto* component : *owner.getSelection())
    {
        if (component == nullptr)
            continue;

        const auto& modulatorTree = component->getOwner().getObjectTree();

        for (int i = 0; i < modulatorTree.getNumProperties(); ++i)
        {
            const auto property = modulatorTree.getPropertyName (i);

            // A null undo manager, as filling this temporary tree isn't an edit by the user.
            if (! isKeptPerModulator (property) && ! mergedTree.hasProperty (property))
                mergedTree.setProperty (property, modulatorTree.getProperty (property), nullptr);
        }

        for (int j = 0; j < modulatorTree.getNumChildren(); ++j)
        {
            const auto child = modulatorTree.getChild (j);

            // One child of each type is kept. It is a copy, because a ValueTree node can have just
            // one parent, and edits must go through the listener instead of straight into the
            // first modulator.
            if (! mergedTree.getChildWithName (child.getType()).isValid())
                mergedTree.addChild (child.createCopy(), j, nullptr);
        }
    }

    auto merged = mergedTree.getChildWithName (Ids::component);

    // Marks the copy as standing for several components. The value stays in the merged tree:
    // valueTreePropertyChanged doesn't pass uiType on.
    if (merged.isValid())
        merged.setProperty (Ids::uiType, "uiMultipleSelection", nullptr);

    // Registered again on the new tree, now that it is complete; from here on, changes count as
    // edits.
    mergedTree.addListener (this);
}

// Handles two cases. A change in shownTree has already reached its modulator or panel, so just the
// undo step is left to close. A change in the merged tree must first be copied to the selected
// modulators.
void VorelPanelComponentProperties::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    auto* undo = getUndoManager();

    if (shownTree.isValid() && (tree == shownTree || tree.isAChildOf (shownTree)))
    {
        // Each edit of the shown tree is one step: the next one begins another. Not here: the edit's
        // own action is still being performed, and would be split off into a step of its own.
        triggerAsyncUpdate();
        return;
    }

    // Undoing an edit of the merged tree undoes the copies of it in the same step; copying the merged
    // tree's old value again would give every selected modulator that value.
    if (undo != nullptr && undo->isPerformingUndoRedo())
        return;

    auto* selection = owner.getSelection();

    // Changes from neither the merged tree nor one of its children are ignored.
    if (selection == nullptr || (tree != mergedTree && ! tree.isAChildOf (mergedTree)))
        return;

    // Read once, so each selected modulator receives the same value.
    const auto value = tree.getProperty (property);

    for (auto* component : *selection)
    {
        if (component == nullptr)
            continue;

        auto& modulator = component->getOwner();

        // The type of the changed tree tells which tree of the modulator takes the value: its own,
        // its component's or its MIDI message's. The copies use the panel's undo manager, so they
        // can be undone with the edit.
        if (tree.hasType (Ids::modulator))
        {
            if (! isKeptPerModulator (property))
                modulator.getObjectTree().setProperty (property, value, undo);
        }
        else if (tree.hasType (Ids::component))
        {
            // Copying the type would turn each selected component into the merged tree's
            // placeholder type.
            if (property != Ids::uiType)
                component->getObjectTree().setProperty (property, value, undo);
        }
        else if (tree.hasType (Ids::midi))
        {
            // A modulator without a MIDI message is passed over.
            if (auto* message = modulator.getMidiMessage())
                message->getMessageTree().setProperty (property, value, undo);
        }
    }

    // Deferred for the same reason as above: the row's own action is still running, and its step
    // may close only after the copies are in it.
    triggerAsyncUpdate();
}

//==============================================================================
juce::StringArray VorelPanelComponentProperties::getSectionNames() const
{
    return shownSections;
}

juce::StringArray VorelPanelComponentProperties::getRowIdentifiers (const juce::String& sectionName) const
{
    // An unknown or unshown section gives an empty list.
    const auto found = shownRows.find (sectionName);
    return found != shownRows.end() ? found->second : juce::StringArray();
}

// Finds just rows that exist now: the result is null for a property that is filtered out, and for
// a hidden pane. The property panel keeps ownership, and the next rebuild deletes the row.
juce::PropertyComponent* VorelPanelComponentProperties::findRow (const juce::Identifier& property) const
{
    for (auto& row : rowComponents)
        if (row != nullptr && idOf (*row) == property.toString())
            return row;

    return nullptr;
}

void VorelPanelComponentProperties::visibilityChanged()
{
    // Runs on hiding as well as on showing, so rows from an earlier showing don't linger.
    propertyPanel->clear();
    rowComponents.clear();

    // Rows are built for a pane that is shown; a hidden one (another tab, or the pane being taken
    // down with its window) keeps none.
    if (isVisible())
        refreshAll();
}

void VorelPanelComponentProperties::resized()
{
    propertyPanel->setBounds (getLocalBounds());
}

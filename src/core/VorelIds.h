/*
 * Builds one shared juce::Identifier for each node type and property name and offers the set in
 * two ways: by C++ name in the namespace, and by number through an array of pointers to the same
 * objects. The definitions are inline, so source files that include the header share one object
 * per name, and an address taken in one of them equals the address taken in another. The
 * identifiers are constructed by start-up code, while the array and its length are constants. A
 * new name needs a definition, a larger count and an array entry that agree with each other.
 */
#pragma once

#include <juce_core/juce_core.h>

// The vocabulary of every document tree: node types and property names. Each text is written
// verbatim into saved panels, binary trees, plug-in state and settings, so the spellings stay
// exactly as they are, odd ones included. Generated once from the table; edit with care: the
// order is the table's order and the position of each name is part of the contract.
namespace Ids
{
    // 1-30: general names: the application, tree node types used everywhere, and common property names
    inline const juce::Identifier vorel { "vorel" };
    // An Identifier is compared by its complete text, so this name has no relation to panelState,
    // panelIndex or the other texts that merely begin with the same word. The prefixes are a
    // reading aid for people: a ValueTree lookup for panel finds neither a child nor a property
    // whose name only starts that way.
    inline const juce::Identifier panel { "panel" };
    // Passing a constant such as this one to a ValueTree call saves work. juce::Identifier keeps
    // its text in a shared string pool, so building one from a literal at each call would search
    // that pool again, while comparing two finished identifiers is only a comparison of pointers.
    inline const juce::Identifier manager { "manager" };
    // The bare word is an entry of its own at position 4, table[3], and also the stem of the 23
    // names at positions 31 to 53 and of modulatorReference at 605. A replace of this word across
    // the file would change those texts too, so edit the single definition.
    inline const juce::Identifier modulator { "modulator" };
    inline const juce::Identifier component { "component" };
    inline const juce::Identifier midi { "midi" };
    // MIDI is in capitals here, as in luaModulatorGetValueForMIDI and
    // luaModulatorGetValueFromMIDI, while the other names write Midi. Identifier comparison is
    // case-sensitive, so controllerMidi would be a different name and would not find what was
    // stored under this one.
    inline const juce::Identifier controllerMIDI { "controllerMIDI" };
    inline const juce::Identifier vstIndex { "vstIndex" };
    // A word this common is easily hidden: inside a function or class that has its own name
    // variable or member, the unqualified word means that one and not this identifier. Writing
    // Ids::name keeps the meaning fixed wherever the line is moved. The same holds for value,
    // type, id and the other short words in this block.
    inline const juce::Identifier name { "name" };
    inline const juce::Identifier description { "description" };
    inline const juce::Identifier value { "value" };
    // The C++17 standard library has a std::data, so a source file with using-directives for both
    // std and Ids would find two meanings for the bare word and fail to compile. Ids::data has one
    // meaning in such a file as well.
    inline const juce::Identifier data { "data" };
    inline const juce::Identifier category { "category" };
    inline const juce::Identifier type { "type" };
    // The group comment at positions 580 to 604 says that those texts are the values of this
    // property. There the text of an identifier is stored as data and not as a name, so respelling
    // uiSlider, for example, affects property values and not just the names of properties or
    // nodes.
    inline const juce::Identifier uiType { "uiType" };
    // Sits at position 16, far from the component kinds at 580 to 604, although it carries the
    // same ui prefix. A loop over that range of the table does not meet it, so code that must
    // recognise this text has to test for it separately.
    inline const juce::Identifier uiNone { "uiNone" };
    // The C library declares a function called time, usually visible at global scope. With a
    // using-directive for Ids at file scope the bare word could mean either, which is a compile
    // error, so the qualified Ids::time is the spelling to use.
    inline const juce::Identifier time { "time" };
    inline const juce::Identifier uuid { "uuid" };
    inline const juce::Identifier lsb { "lsb" };
    // The low half comes first in the table: lsb is 19 and msb is 20. The bank names keep that
    // order, panelMidiBankLsb at 106 and panelMidiBankMsb at 107, so in both pairs the msb entry
    // is the lsb entry plus one.
    inline const juce::Identifier msb { "msb" };
    inline const juce::Identifier id { "id" };
    inline const juce::Identifier visibleAs { "visibleAs" };
    inline const juce::Identifier method { "method" };
    inline const juce::Identifier call { "call" };
    inline const juce::Identifier internal { "internal" };
    inline const juce::Identifier restricted { "restricted" };
    inline const juce::Identifier number { "number" };
    // An ordinary identifier whose text is the four letters null; the word is not a C++ keyword.
    // It is neither a null pointer nor an empty Identifier: isNull() on it gives false, because
    // that call tests for empty text. Do not use it where an invalid Identifier is wanted.
    inline const juce::Identifier null { "null" };
    inline const juce::Identifier timeout { "timeout" };
    // Position 30, so table[29], and the last of the general names. Inserting a name after it
    // would move everything behind: modulatorValue from 31 to 32, and so on down to midiFilter
    // from 776 to 777. Since positions are part of the contract, a new name belongs after the last
    // entry, even when its subject fits here.
    inline const juce::Identifier active { "active" };

    // 31-53: modulator properties
    inline const juce::Identifier modulatorValue { "modulatorValue" };
    // Position 32. The number of a name in this block is its place in the table and not a value
    // held by the property, so nothing in the header tells the type or the default of
    // modulatorIsStatic; those have to be looked up where the property is read and written.
    inline const juce::Identifier modulatorIsStatic { "modulatorIsStatic" };
    inline const juce::Identifier modulatorGlobalVariable { "modulatorGlobalVariable" };
    // Three separate expression properties stand in a row at positions 34 to 36. This text is the
    // complete beginning of modulatorValueExpressionReverse, so a plain text search for it reports
    // both; search for whole words, or for the quoted text, when following one of them.
    inline const juce::Identifier modulatorValueExpression { "modulatorValueExpression" };
    inline const juce::Identifier modulatorValueExpressionReverse { "modulatorValueExpressionReverse" };
    inline const juce::Identifier modulatorControllerExpression { "modulatorControllerExpression" };
    inline const juce::Identifier modulatorMuteOnStart { "modulatorMuteOnStart" };
    // Shorter than its neighbour modulatorMuteOnStart but not a parent of it. The two are
    // independent properties at positions 38 and 37, and writing one in a tree leaves the other as
    // it was.
    inline const juce::Identifier modulatorMute { "modulatorMute" };
    // First of five names that begin with modulatorLinkedTo, at positions 39 to 43. They are told
    // apart only by their endings, and an autocompletion slip between them still compiles because
    // each is a valid Identifier; the tree would simply get a different property.
    inline const juce::Identifier modulatorLinkedToPanelProperty { "modulatorLinkedToPanelProperty" };
    inline const juce::Identifier modulatorLinkedToModulatorProperty { "modulatorLinkedToModulatorProperty" };
    inline const juce::Identifier modulatorLinkedToModulatorSource { "modulatorLinkedToModulatorSource" };
    // This text is the complete beginning of the two names before it,
    // modulatorLinkedToModulatorProperty and modulatorLinkedToModulatorSource. A test with
    // startsWith would accept all three, so compare identifiers for equality.
    inline const juce::Identifier modulatorLinkedToModulator { "modulatorLinkedToModulator" };
    inline const juce::Identifier modulatorLinkedToComponent { "modulatorLinkedToComponent" };
    // The maximum comes first here, at 44, and the minimum follows at 45. The slider names run the
    // other way, uiSliderMin at 217 and uiSliderMax at 218. Code that pairs limits by stepping
    // through the table cannot assume one order; name both identifiers instead.
    inline const juce::Identifier modulatorMax { "modulatorMax" };
    inline const juce::Identifier modulatorMin { "modulatorMin" };
    // Written with Exclude, where the component flag at position 209 is
    // componentExcludedFromLabelDisplay with a d. Both spellings are stored texts, so a name built
    // by changing the prefix of the one does not give the other.
    inline const juce::Identifier modulatorExcludeFromSnapshot { "modulatorExcludeFromSnapshot" };
    inline const juce::Identifier modulatorBaseValue { "modulatorBaseValue" };
    // The index property at 48 is followed by its group at 49. The name pair turns this round:
    // modulatorCustomNameGroup is 52 and modulatorCustomName is 53. Adding one to a position
    // therefore leads from index to group, but from group to name.
    inline const juce::Identifier modulatorCustomIndex { "modulatorCustomIndex" };
    inline const juce::Identifier modulatorCustomIndexGroup { "modulatorCustomIndexGroup" };
    // The two Vst names, 50 and 51, stand between the custom index pair and the custom name pair.
    // A range that is meant to cover the modulatorCustom names, 48 to 53, takes these two in as
    // well.
    inline const juce::Identifier modulatorVstExported { "modulatorVstExported" };
    inline const juce::Identifier modulatorVstNameFormat { "modulatorVstNameFormat" };
    inline const juce::Identifier modulatorCustomNameGroup { "modulatorCustomNameGroup" };
    inline const juce::Identifier modulatorCustomName { "modulatorCustomName" };

    // 54-104: panel appearance and panel-editor state, the window manager and its child windows, canvas layers, menu-bar options
    inline const juce::Identifier uiPanelImageAlpha { "uiPanelImageAlpha" };
    // There is a second name with the same ending, vorelLookAndFeel at position 708 among the
    // application settings. They are two properties; the prefix is all that shows which one a line
    // of code is reading, and this header defines no fallback from one to the other.
    inline const juce::Identifier uiPanelLookAndFeel { "uiPanelLookAndFeel" };
    // Not the same property as uiPanelColorScheme further down. This one has the u and is position
    // 56, the other lacks it and is position 80, and both must exist because both are in the
    // table. A value written under one spelling is not seen by a read of the other.
    inline const juce::Identifier uiPanelColourScheme { "uiPanelColourScheme" };
    inline const juce::Identifier uiPanelImageLayout { "uiPanelImageLayout" };
    // The image names are not contiguous: uiPanelImageAlpha is 54, the layout is 57 and this one
    // is 58, with the look-and-feel and colour scheme names in between. Take the three by name,
    // not as a range.
    inline const juce::Identifier uiPanelImageResource { "uiPanelImageResource" };
    // Three background colours follow each other at 59 to 61: this one without a number, then
    // uiPanelBackgroundColour1 and uiPanelBackgroundColour2. The unnumbered name is a property of
    // its own and not another way to say the first; a lookup of it does not find either numbered
    // one.
    inline const juce::Identifier uiPanelBackgroundColour { "uiPanelBackgroundColour" };
    inline const juce::Identifier uiPanelBackgroundColour1 { "uiPanelBackgroundColour1" };
    inline const juce::Identifier uiPanelBackgroundColour2 { "uiPanelBackgroundColour2" };
    inline const juce::Identifier uiPanelBackgroundGradientType { "uiPanelBackgroundGradientType" };
    // Size and switch of the snap settings are separated: this name is 63 and uiPanelSnapActive is
    // 72. The component group has its own componentSnapSize at 187, which is a different property
    // despite the shared ending.
    inline const juce::Identifier uiPanelSnapSize { "uiPanelSnapSize" };
    inline const juce::Identifier uiPanelViewPortSize { "uiPanelViewPortSize" };
    inline const juce::Identifier uiPanelPropertiesSize { "uiPanelPropertiesSize" };
    inline const juce::Identifier uiPanelEditMode { "uiPanelEditMode" };
    inline const juce::Identifier uiPanelZoom { "uiPanelZoom" };
    inline const juce::Identifier uiPanelLock { "uiPanelLock" };
    // Spelled Disabled here and Disable in uiPanelDisableCombosOnEdit, positions 69 and 79. When
    // writing either from memory the compiler catches a wrong C++ name, but a literal in a script
    // or in a file is not checked and would just name a property that is not in this list.
    inline const juce::Identifier uiPanelDisabledOnEdit { "uiPanelDisabledOnEdit" };
    // Width precedes height here, 70 then 71, and also for the slider thumb at 225 and 226. The
    // slider value box and the component label have height first, at 221 and 202. The order of a
    // size pair has to be read from the definitions each time.
    inline const juce::Identifier uiPanelWidth { "uiPanelWidth" };
    inline const juce::Identifier uiPanelHeight { "uiPanelHeight" };
    inline const juce::Identifier uiPanelSnapActive { "uiPanelSnapActive" };
    inline const juce::Identifier uiPanelCanvasRectangle { "uiPanelCanvasRectangle" };
    inline const juce::Identifier uiPanelClipboardTree { "uiPanelClipboardTree" };
    inline const juce::Identifier uiPanelPropertiesOnRight { "uiPanelPropertiesOnRight" };
    inline const juce::Identifier uiPanelInvisibleComponentAlpha { "uiPanelInvisibleComponentAlpha" };
    // This name and the next, 77 and 78, describe list state under the uiPanel prefix. Five more
    // modulator list names use the bare panel prefix and stand at 167 to 171, so a search for
    // ModulatorList, not for either prefix, is what shows the whole set.
    inline const juce::Identifier uiPanelModulatorListViewTree { "uiPanelModulatorListViewTree" };
    inline const juce::Identifier uiPanelModulatorListTreeState { "uiPanelModulatorListTreeState" };
    inline const juce::Identifier uiPanelDisableCombosOnEdit { "uiPanelDisableCombosOnEdit" };
    // The spelling without u, at position 80. See uiPanelColourScheme at 56 before merging or
    // renaming: the texts differ by one letter, Identifier equality treats them as unrelated, and
    // dropping either would also shift the positions behind it.
    inline const juce::Identifier uiPanelColorScheme { "uiPanelColorScheme" };
    // Start of six tooltip names at positions 81 to 86. The block says Background in full, where
    // other groups shorten the word to Bg, as in uiEnvelopeLegendBgColour. Neither form can be
    // derived from the other, so copy the definition when adding code that reads one.
    inline const juce::Identifier uiPanelTooltipBackgroundColour { "uiPanelTooltipBackgroundColour" };
    inline const juce::Identifier uiPanelTooltipOutlineColour { "uiPanelTooltipOutlineColour" };
    inline const juce::Identifier uiPanelTooltipCornerRound { "uiPanelTooltipCornerRound" };
    inline const juce::Identifier uiPanelTooltipPlacement { "uiPanelTooltipPlacement" };
    inline const juce::Identifier uiPanelTooltipFont { "uiPanelTooltipFont" };
    inline const juce::Identifier uiPanelTooltipColour { "uiPanelTooltipColour" };
    inline const juce::Identifier uiWindowManager { "uiWindowManager" };
    // The bare child window name at 88 comes before the three names that extend it, 89 to 91. The
    // canvas layer block below is arranged the other way round, so the place of a bare name in its
    // block says nothing about its role.
    inline const juce::Identifier uiChildWindow { "uiChildWindow" };
    inline const juce::Identifier uiChildWindowName { "uiChildWindowName" };
    inline const juce::Identifier uiChildWindowState { "uiChildWindowState" };
    inline const juce::Identifier uiChildWindowContentState { "uiChildWindowContentState" };
    // Six names for parts of a canvas layer, 92 to 97, come before the bare uiPanelCanvasLayer at
    // 98. Code that cuts a range out of the table for the layer as a whole has to end at 98 and
    // not start there.
    inline const juce::Identifier uiPanelCanvasLayerName { "uiPanelCanvasLayerName" };
    inline const juce::Identifier uiPanelCanvasLayerIndex { "uiPanelCanvasLayerIndex" };
    // Uid has a small i and d here and in componentLayerUid at 193. The panel's own names,
    // panelUID and panelInstanceUID, use capitals. Since case counts, the ending has to be copied
    // exactly.
    inline const juce::Identifier uiPanelCanvasLayerUid { "uiPanelCanvasLayerUid" };
    inline const juce::Identifier uiPanelCanvasLayerColour { "uiPanelCanvasLayerColour" };
    inline const juce::Identifier uiPanelCanvasLayerMouseHandle { "uiPanelCanvasLayerMouseHandle" };
    inline const juce::Identifier uiPanelCanvasLayerVisibility { "uiPanelCanvasLayerVisibility" };
    inline const juce::Identifier uiPanelCanvasLayer { "uiPanelCanvasLayer" };
    // First of six menu names, 99 to 104, and the one that does not end in HideOnExport. Its sense
    // also runs the other way: this name says visible and the five after it say hide, so a loop
    // that treats the block alike would read this flag inverted.
    inline const juce::Identifier uiPanelMenuBarVisible { "uiPanelMenuBarVisible" };
    inline const juce::Identifier uiPanelMenuBarHideOnExport { "uiPanelMenuBarHideOnExport" };
    inline const juce::Identifier uiPanelProgramsMenuHideOnExport { "uiPanelProgramsMenuHideOnExport" };
    inline const juce::Identifier uiPanelMidiControllerMenuHideOnExport { "uiPanelMidiControllerMenuHideOnExport" };
    inline const juce::Identifier uiPanelMidiThruMenuHideOnExport { "uiPanelMidiThruMenuHideOnExport" };
    inline const juce::Identifier uiPanelMidiChannelMenuHideOnExport { "uiPanelMidiChannelMenuHideOnExport" };

    // 105-178: panel properties: MIDI options, program, snapshot, devices, thru routing, identity, author and version, modulator list, state
    inline const juce::Identifier panelMidiProgram { "panelMidiProgram" };
    // Low byte name before high byte name, as with lsb and msb. Note that the spelling is Lsb with
    // a capital, so this text cannot be found by a case-sensitive search for lsb.
    inline const juce::Identifier panelMidiBankLsb { "panelMidiBankLsb" };
    inline const juce::Identifier panelMidiBankMsb { "panelMidiBankMsb" };
    inline const juce::Identifier panelMidiSendProgramChangeOnLoad { "panelMidiSendProgramChangeOnLoad" };
    // Four snapshot names lie together at 109 to 112. The two script event names about the same
    // subject, luaPanelMidiSnapshotPre and luaPanelMidiSnapshotPost, are much later, at 749 and
    // 750, so look in both places before changing anything about snapshots.
    inline const juce::Identifier panelMidiSnapshotAfterLoad { "panelMidiSnapshotAfterLoad" };
    inline const juce::Identifier panelMidiSnapshotAfterProgramChange { "panelMidiSnapshotAfterProgramChange" };
    inline const juce::Identifier panelMidiSnapshotDelay { "panelMidiSnapshotDelay" };
    inline const juce::Identifier panelMidiSnapshotShowProgress { "panelMidiSnapshotShowProgress" };
    inline const juce::Identifier panelMidiInputThreadPriority { "panelMidiInputThreadPriority" };
    // Out comes before in for the pause pair, 114 then 115, while the device names directly below
    // put input before output. Position arithmetic that works for one of these pairs gives the
    // opposite direction in the other.
    inline const juce::Identifier panelMidiPauseOut { "panelMidiPauseOut" };
    inline const juce::Identifier panelMidiPauseIn { "panelMidiPauseIn" };
    // Channel and device names alternate from here to position 121, but not evenly. For input and
    // output the channel name is first, 116 then 117 and 118 then 119; for the controller the
    // device is first, 120 then 121. Picking every second entry would mix the two kinds.
    inline const juce::Identifier panelMidiInputChannelDevice { "panelMidiInputChannelDevice" };
    inline const juce::Identifier panelMidiInputDevice { "panelMidiInputDevice" };
    inline const juce::Identifier panelMidiOutputChannelDevice { "panelMidiOutputChannelDevice" };
    inline const juce::Identifier panelMidiOutputDevice { "panelMidiOutputDevice" };
    inline const juce::Identifier panelMidiControllerDevice { "panelMidiControllerDevice" };
    inline const juce::Identifier panelMidiControllerChannelDevice { "panelMidiControllerChannelDevice" };
    // Five host names at 122 to 126. The direction is part of the wording, FromHost for input and
    // ToHost for output, while the channel names use just Host, as in panelMidiInputChannelHost.
    // Changing Input to Output in this text therefore does not give an existing name.
    inline const juce::Identifier panelMidiInputFromHost { "panelMidiInputFromHost" };
    inline const juce::Identifier panelMidiInputChannelHost { "panelMidiInputChannelHost" };
    inline const juce::Identifier panelMidiInputFromHostCompare { "panelMidiInputFromHostCompare" };
    inline const juce::Identifier panelMidiOutputChannelHost { "panelMidiOutputChannelHost" };
    inline const juce::Identifier panelMidiOutputToHost { "panelMidiOutputToHost" };
    // Ten routing names follow as five pairs, 127 to 136. In each pair the route comes first, at
    // an odd position, and the same text with Channelize added comes next: H2H is 127 and its
    // Channelize partner is 128, C2D is 135 and its partner 136.
    inline const juce::Identifier panelMidiThruH2H { "panelMidiThruH2H" };
    inline const juce::Identifier panelMidiThruH2HChannelize { "panelMidiThruH2HChannelize" };
    inline const juce::Identifier panelMidiThruH2D { "panelMidiThruH2D" };
    inline const juce::Identifier panelMidiThruH2DChannelize { "panelMidiThruH2DChannelize" };
    inline const juce::Identifier panelMidiThruD2D { "panelMidiThruD2D" };
    inline const juce::Identifier panelMidiThruD2DChannelize { "panelMidiThruD2DChannelize" };
    inline const juce::Identifier panelMidiThruD2H { "panelMidiThruD2H" };
    inline const juce::Identifier panelMidiThruD2HChannelize { "panelMidiThruD2HChannelize" };
    inline const juce::Identifier panelMidiThruC2D { "panelMidiThruC2D" };
    inline const juce::Identifier panelMidiThruC2DChannelize { "panelMidiThruC2DChannelize" };
    // The three OSC names, 137 to 139, end the first run of panelMidi names. OSC is in capitals,
    // as it is in luaPanelOSCReceived at position 738.
    inline const juce::Identifier panelOSCEnabled { "panelOSCEnabled" };
    inline const juce::Identifier panelOSCPort { "panelOSCPort" };
    inline const juce::Identifier panelOSCProtocol { "panelOSCProtocol" };
    // A third name about a scheme, position 140, besides uiPanelColourScheme and
    // uiPanelColorScheme; the application settings add vorelColourScheme at 707. Four texts, four
    // properties: check which of them the code at hand reads before changing a value.
    inline const juce::Identifier panelScheme { "panelScheme" };
    inline const juce::Identifier panelShowDialogs { "panelShowDialogs" };
    // The panelMidi prefix resumes here for six names, 142 to 147, after its first run at 105 to
    // 136. A range over the first run therefore misses these; to visit the whole set, take both
    // ranges or test the text of each entry.
    inline const juce::Identifier panelMidiRealtimeIgnore { "panelMidiRealtimeIgnore" };
    inline const juce::Identifier panelMidiControllerToLua { "panelMidiControllerToLua" };
    inline const juce::Identifier panelMidiProgramChangeMethod { "panelMidiProgramChangeMethod" };
    // The p in OnprogramChange is a small letter, in the C++ name and in the text alike.
    // panelMidiSnapshotAfterProgramChange above has a capital there. Identifier comparison sees
    // the difference, so a tidied spelling would no longer match trees written with this one.
    inline const juce::Identifier panelMidiProgramCalloutOnprogramChange { "panelMidiProgramCalloutOnprogramChange" };
    inline const juce::Identifier panelMidiMatchCacheSize { "panelMidiMatchCacheSize" };
    inline const juce::Identifier panelMidiGlobalDelay { "panelMidiGlobalDelay" };
    inline const juce::Identifier panelFilePath { "panelFilePath" };
    inline const juce::Identifier panelIndex { "panelIndex" };
    // The endings for identities vary across the table: UID in this name and the next, Uid for
    // canvas layers, ID in panelInstanceManufacturerID, and Id in componentTabId or midiDevId.
    // There is also the general uuid at position 18. Each is a complete, separate text.
    inline const juce::Identifier panelUID { "panelUID" };
    // Differs from panelUID by one word in the middle, positions 151 and 150. Both are valid
    // wherever an Identifier is expected, so the compiler cannot notice if one is used for the
    // other.
    inline const juce::Identifier panelInstanceUID { "panelInstanceUID" };
    inline const juce::Identifier panelInstanceManufacturerID { "panelInstanceManufacturerID" };
    inline const juce::Identifier panelIsDirty { "panelIsDirty" };
    inline const juce::Identifier panelComponentGroupList { "panelComponentGroupList" };
    inline const juce::Identifier panelGlobalVariables { "panelGlobalVariables" };
    // Five author names, 156 to 160. The two for addresses end in Url, like the hyperlink names at
    // 486 and 487, whereas vorelPropertiesAreURLs at 684 writes URL in capitals.
    inline const juce::Identifier panelAuthorName { "panelAuthorName" };
    inline const juce::Identifier panelAuthorDonateUrl { "panelAuthorDonateUrl" };
    inline const juce::Identifier panelAuthorEmail { "panelAuthorEmail" };
    inline const juce::Identifier panelAuthorUrl { "panelAuthorUrl" };
    inline const juce::Identifier panelAuthorDesc { "panelAuthorDesc" };
    // The version is spread over separate properties, major at 161, minor at 162 and a name at
    // 163; panelVorelRevision follows at 164. Writing them one after another produces one property
    // change each, so a ValueTree listener can see a new major number together with the old minor
    // one.
    inline const juce::Identifier panelVersionMajor { "panelVersionMajor" };
    inline const juce::Identifier panelVersionMinor { "panelVersionMinor" };
    inline const juce::Identifier panelVersionName { "panelVersionName" };
    inline const juce::Identifier panelVorelRevision { "panelVorelRevision" };
    inline const juce::Identifier panelVendor { "panelVendor" };
    inline const juce::Identifier panelDevice { "panelDevice" };
    // Five export and view names for the modulator list, 167 to 171. Csv and Xml are written with
    // one capital inside the names, so a search for CSV or XML has to ignore case to find them.
    inline const juce::Identifier panelModulatorListColumns { "panelModulatorListColumns" };
    inline const juce::Identifier panelModulatorListCsvDelimiter { "panelModulatorListCsvDelimiter" };
    inline const juce::Identifier panelModulatorListXmlRoot { "panelModulatorListXmlRoot" };
    inline const juce::Identifier panelModulatorListXmlModulator { "panelModulatorListXmlModulator" };
    inline const juce::Identifier panelModulatorListSortOption { "panelModulatorListSortOption" };
    // Position 172. The text is also the end of other names only by sense and not by spelling:
    // luaPanelSaveState and luaPanelRestoreState are separate entries, and storing something under
    // panelState does not touch them.
    inline const juce::Identifier panelState { "panelState" };
    // Plural and with the panel prefix. It is a different name from resources at 643 and resource
    // at 644, which head the resource block. Mixing up the three compiles without complaint and
    // yields a lookup that finds nothing in a tree built with the intended one.
    inline const juce::Identifier panelResources { "panelResources" };
    // Shortened to Caps here, written out in vorelCapabilities at position 686. The two differ in
    // more than the prefix, so neither can be generated from the other.
    inline const juce::Identifier panelCaps { "panelCaps" };
    inline const juce::Identifier panelPropertyDisplayIDs { "panelPropertyDisplayIDs" };
    inline const juce::Identifier panelMessageTime { "panelMessageTime" };
    inline const juce::Identifier panelCustomData { "panelCustomData" };
    // Dir is the usual ending for remembered folders, in this name as in uiLuaConsoleLastDir, but
    // vorelLastBrowsedFileDirectory at 681 has the word in full. Keep that in mind when searching
    // for the names that hold a folder.
    inline const juce::Identifier panelLastSaveDir { "panelLastSaveDir" };

    // 179-215: properties common to every component
    inline const juce::Identifier componentRectangle { "componentRectangle" };
    inline const juce::Identifier componentSentBack { "componentSentBack" };
    inline const juce::Identifier componentVisibleName { "componentVisibleName" };
    inline const juce::Identifier componentMouseCursor { "componentMouseCursor" };
    // Group and tab membership are described by neighbouring names: the group name at 183, the tab
    // name at 184, the tab id at 185 and componentGroupped at 186. The flag for the group thus
    // follows the tab names and not the group name.
    inline const juce::Identifier componentGroupName { "componentGroupName" };
    inline const juce::Identifier componentTabName { "componentTabName" };
    inline const juce::Identifier componentTabId { "componentTabId" };
    // The text has a double p, and the C++ name matches it letter for letter. A search for Grouped
    // finds nothing here. Correcting only the quoted text would still compile, and then trees
    // written earlier would hold a property this identifier no longer finds.
    inline const juce::Identifier componentGroupped { "componentGroupped" };
    inline const juce::Identifier componentSnapSize { "componentSnapSize" };
    inline const juce::Identifier componentIsLocked { "componentIsLocked" };
    inline const juce::Identifier componentDisabled { "componentDisabled" };
    // Two names for radio groups, 190 and 191. They are unrelated to componentGroupName, even
    // though the texts share the word Group; a filter on that word would collect both subjects.
    inline const juce::Identifier componentRadioGroupId { "componentRadioGroupId" };
    inline const juce::Identifier componentRadioGroupNotifyMidi { "componentRadioGroupNotifyMidi" };
    inline const juce::Identifier componentVisibility { "componentVisibility" };
    // Mirrors the ending of uiPanelCanvasLayerUid at position 94, but the texts are not equal, so
    // the two have to be compared through the property values and not through the identifiers.
    inline const juce::Identifier componentLayerUid { "componentLayerUid" };
    inline const juce::Identifier componentAlpha { "componentAlpha" };
    // The effect block runs from 195 to 199: this selector, then radius, colour and the two
    // offsets. The bare name comes first, so the others are reached at plus one to plus four,
    // ending with componentEffectOffsetY at 199.
    inline const juce::Identifier componentEffect { "componentEffect" };
    inline const juce::Identifier componentEffectRadius { "componentEffectRadius" };
    inline const juce::Identifier componentEffectColour { "componentEffectColour" };
    inline const juce::Identifier componentEffectOffsetX { "componentEffectOffsetX" };
    inline const juce::Identifier componentEffectOffsetY { "componentEffectOffsetY" };
    // Eight names, 200 to 207, for the label that belongs to a component. The uiLabel names at 329
    // to 346 are another family with overlapping endings: componentLabelFont is 207 and
    // uiLabelFont is 334. Choose by prefix, since the endings do not tell them apart.
    inline const juce::Identifier componentLabelPosition { "componentLabelPosition" };
    inline const juce::Identifier componentLabelJustification { "componentLabelJustification" };
    inline const juce::Identifier componentLabelHeight { "componentLabelHeight" };
    inline const juce::Identifier componentLabelWidth { "componentLabelWidth" };
    inline const juce::Identifier componentLabelVisible { "componentLabelVisible" };
    inline const juce::Identifier componentLabelAlwaysOnTop { "componentLabelAlwaysOnTop" };
    inline const juce::Identifier componentLabelColour { "componentLabelColour" };
    inline const juce::Identifier componentLabelFont { "componentLabelFont" };
    inline const juce::Identifier componentRotation { "componentRotation" };
    inline const juce::Identifier componentExcludedFromLabelDisplay { "componentExcludedFromLabelDisplay" };
    // Decimal places exist twice, here at 210 for components in general and as
    // uiSliderDecimalPlaces at 259. The header sets no priority between them, so find the reading
    // code before deciding which one to write.
    inline const juce::Identifier componentValueDecimalPlaces { "componentValueDecimalPlaces" };
    // Four mouse names, 211 to 214, with Lua after the prefix. The script-drawn component has a
    // similar family under uiCustom with other wording: MouseMoved here, MouseMoveCallback there.
    // Swapping the prefix does not turn one into the other.
    inline const juce::Identifier componentLuaMouseMoved { "componentLuaMouseMoved" };
    inline const juce::Identifier componentLuaMouseDown { "componentLuaMouseDown" };
    inline const juce::Identifier componentLuaMouseDrag { "componentLuaMouseDrag" };
    inline const juce::Identifier componentLuaMouseDoubleClick { "componentLuaMouseDoubleClick" };
    inline const juce::Identifier componentInternalFunction { "componentInternalFunction" };

    // 216-259: slider properties
    inline const juce::Identifier uiSliderStyle { "uiSliderStyle" };
    // Positions 217, 218 and 219 hold minimum, maximum and interval, so here the lower limit is
    // first, unlike modulatorMax and modulatorMin. The slider limits and the modulator limits are
    // separate properties and have to be written separately.
    inline const juce::Identifier uiSliderMin { "uiSliderMin" };
    inline const juce::Identifier uiSliderMax { "uiSliderMax" };
    inline const juce::Identifier uiSliderInterval { "uiSliderInterval" };
    inline const juce::Identifier uiSliderValuePosition { "uiSliderValuePosition" };
    // Height is before width for the value box, 221 and 222, but the thumb below has width at 225
    // and height at 226. Reading both sizes with the same pair of offsets would exchange the sides
    // of one of them.
    inline const juce::Identifier uiSliderValueHeight { "uiSliderValueHeight" };
    inline const juce::Identifier uiSliderValueWidth { "uiSliderValueWidth" };
    inline const juce::Identifier uiSliderTrackCornerSize { "uiSliderTrackCornerSize" };
    inline const juce::Identifier uiSliderThumbCornerSize { "uiSliderThumbCornerSize" };
    inline const juce::Identifier uiSliderThumbWidth { "uiSliderThumbWidth" };
    inline const juce::Identifier uiSliderThumbHeight { "uiSliderThumbHeight" };
    // Sides are listed left, right, top, bottom, at 227 to 230. The uiButtonConnected names at 381
    // to 384 use the same order, so side number n is 227 + n for the thumb and 381 + n for the
    // button. The bare words at 624 to 627 start with top and bottom instead.
    inline const juce::Identifier uiSliderThumbFlatOnLeft { "uiSliderThumbFlatOnLeft" };
    inline const juce::Identifier uiSliderThumbFlatOnRight { "uiSliderThumbFlatOnRight" };
    inline const juce::Identifier uiSliderThumbFlatOnTop { "uiSliderThumbFlatOnTop" };
    inline const juce::Identifier uiSliderThumbFlatOnBottom { "uiSliderThumbFlatOnBottom" };
    // Ten colour names in a row, 231 to 240, for the text box, rotary, thumb, track and the two
    // buttons. They are not sorted by part: value colours are at 231 and 232 and again at 236 and
    // 237, so a range for the value box alone does not exist.
    inline const juce::Identifier uiSliderValueTextColour { "uiSliderValueTextColour" };
    inline const juce::Identifier uiSliderValueBgColour { "uiSliderValueBgColour" };
    inline const juce::Identifier uiSliderRotaryOutlineColour { "uiSliderRotaryOutlineColour" };
    inline const juce::Identifier uiSliderRotaryFillColour { "uiSliderRotaryFillColour" };
    inline const juce::Identifier uiSliderThumbColour { "uiSliderThumbColour" };
    inline const juce::Identifier uiSliderValueHighlightColour { "uiSliderValueHighlightColour" };
    inline const juce::Identifier uiSliderValueOutlineColour { "uiSliderValueOutlineColour" };
    inline const juce::Identifier uiSliderTrackColour { "uiSliderTrackColour" };
    inline const juce::Identifier uiSliderIncDecButtonColour { "uiSliderIncDecButtonColour" };
    inline const juce::Identifier uiSliderIncDecTextColour { "uiSliderIncDecTextColour" };
    inline const juce::Identifier uiSliderValueFont { "uiSliderValueFont" };
    inline const juce::Identifier uiSliderValueTextJustification { "uiSliderValueTextJustification" };
    // Five velocity names, 243 to 247. This one is the complete beginning of
    // uiSliderVelocityModeKeyTrigger, so match it as a whole word.
    inline const juce::Identifier uiSliderVelocityMode { "uiSliderVelocityMode" };
    inline const juce::Identifier uiSliderVelocityModeKeyTrigger { "uiSliderVelocityModeKeyTrigger" };
    inline const juce::Identifier uiSliderVelocitySensitivity { "uiSliderVelocitySensitivity" };
    inline const juce::Identifier uiSliderVelocityThreshold { "uiSliderVelocityThreshold" };
    inline const juce::Identifier uiSliderVelocityOffset { "uiSliderVelocityOffset" };
    inline const juce::Identifier uiSliderSpringMode { "uiSliderSpringMode" };
    inline const juce::Identifier uiSliderSpringValue { "uiSliderSpringValue" };
    // A second interval beside uiSliderInterval at 219. The wheel name is position 250, and
    // nothing in this header ties the two values together.
    inline const juce::Identifier uiSliderMouseWheelInterval { "uiSliderMouseWheelInterval" };
    // The popup bubble has a switch at 251, followed by its font, three colours and placement up
    // to 256. Colours are shortened to Bg and Fg here, but the third is written Outline in full.
    inline const juce::Identifier uiSliderPopupBubble { "uiSliderPopupBubble" };
    inline const juce::Identifier uiSliderPopupBubbleFont { "uiSliderPopupBubbleFont" };
    inline const juce::Identifier uiSliderPopupBubbleBgColour { "uiSliderPopupBubbleBgColour" };
    inline const juce::Identifier uiSliderPopupBubbleFgColour { "uiSliderPopupBubbleFgColour" };
    inline const juce::Identifier uiSliderPopupBubbleOutlineColour { "uiSliderPopupBubbleOutlineColour" };
    inline const juce::Identifier uiSliderPopupBubblePlacement { "uiSliderPopupBubblePlacement" };
    // Switch and value are two properties, 257 and 258, as with the spring pair at 248 and 249. A
    // value can be present in a tree while its switch says otherwise, so code that applies the
    // value needs both names.
    inline const juce::Identifier uiSliderDoubleClickEnabled { "uiSliderDoubleClickEnabled" };
    inline const juce::Identifier uiSliderDoubleClickValue { "uiSliderDoubleClickValue" };
    inline const juce::Identifier uiSliderDecimalPlaces { "uiSliderDecimalPlaces" };

    // 260-264: fixed and image slider properties, image resource
    inline const juce::Identifier uiFixedSliderContent { "uiFixedSliderContent" };
    // The image slider names, 261 to 263, consist of the resource and the width and height of one
    // frame. Each longer name contains this one completely, so equality and not startsWith is the
    // test that singles out the resource itself.
    inline const juce::Identifier uiImageSliderResource { "uiImageSliderResource" };
    inline const juce::Identifier uiImageSliderResourceFrameWidth { "uiImageSliderResourceFrameWidth" };
    inline const juce::Identifier uiImageSliderResourceFrameHeight { "uiImageSliderResourceFrameHeight" };
    // Belongs to no slider although it closes this block, at position 264. Its stem uiImage is
    // shared with uiImageSliderResource and with the whole uiImageButton group, so a search by
    // stem returns far more than this property.
    inline const juce::Identifier uiImageResource { "uiImageResource" };

    // 265-286: combo box properties
    inline const juce::Identifier uiComboArrowColour { "uiComboArrowColour" };
    inline const juce::Identifier uiComboOutlineColour { "uiComboOutlineColour" };
    inline const juce::Identifier uiComboTextColour { "uiComboTextColour" };
    inline const juce::Identifier uiComboTextJustification { "uiComboTextJustification" };
    // The button's plain colour is 269, while its gradient switch and the two gradient colours are
    // 280 to 282. The parts of one visual element are thus eleven positions and more apart; refer
    // to them by name.
    inline const juce::Identifier uiComboButtonColour { "uiComboButtonColour" };
    inline const juce::Identifier uiComboBgColour { "uiComboBgColour" };
    // Besides this name at 271 there is uiComboDynamicContent at 279. Other components use the
    // same ending for their own content, such as uiListBoxContent at 287 and uiButtonContent at
    // 373, and each is a distinct property.
    inline const juce::Identifier uiComboContent { "uiComboContent" };
    inline const juce::Identifier uiComboFont { "uiComboFont" };
    inline const juce::Identifier uiComboMenuFont { "uiComboMenuFont" };
    inline const juce::Identifier uiComboMenuBackgroundColour { "uiComboMenuBackgroundColour" };
    inline const juce::Identifier uiComboMenuFontColour { "uiComboMenuFontColour" };
    // Highlighted and Highlight alternate within two lines: the font colour at 276 has the longer
    // form, the background at 277 the shorter. The menu bar and menu item settings at the end of
    // the table show the same mix, so copy the word and do not infer it.
    inline const juce::Identifier uiComboMenuFontHighlightedColour { "uiComboMenuFontHighlightedColour" };
    inline const juce::Identifier uiComboMenuHighlightColour { "uiComboMenuHighlightColour" };
    inline const juce::Identifier uiComboMenuBackgroundRibbed { "uiComboMenuBackgroundRibbed" };
    inline const juce::Identifier uiComboDynamicContent { "uiComboDynamicContent" };
    inline const juce::Identifier uiComboButtonGradient { "uiComboButtonGradient" };
    inline const juce::Identifier uiComboButtonGradientColour1 { "uiComboButtonGradientColour1" };
    inline const juce::Identifier uiComboButtonGradientColour2 { "uiComboButtonGradientColour2" };
    // Two names that differ only by their ending: this one at 283 contains uiComboButtonWidth,
    // position 284, in full. Exchanging them compiles, but puts what belongs to one property under
    // the name of the other.
    inline const juce::Identifier uiComboButtonWidthOverride { "uiComboButtonWidthOverride" };
    inline const juce::Identifier uiComboButtonWidth { "uiComboButtonWidth" };
    // Id and index are not interchangeable in juce::ComboBox: an id of 0 stands for no selection,
    // whereas an index counts from 0 and gives -1 for none. The first item of a list may have id 1
    // and index 0. Keep a value under the name that matches how it was obtained.
    inline const juce::Identifier uiComboSelectedId { "uiComboSelectedId" };
    inline const juce::Identifier uiComboSelectedIndex { "uiComboSelectedIndex" };

    // 287-308: list box properties
    inline const juce::Identifier uiListBoxContent { "uiListBoxContent" };
    inline const juce::Identifier uiListBoxRowHeight { "uiListBoxRowHeight" };
    // Background is written out at 289 and shortened in the very next name,
    // uiListBoxHighlightBgColour at 290. The corresponding file list text is
    // uiFileListBoxBgColour, with the short form, so the two list families cannot be converted by
    // changing the prefix alone.
    inline const juce::Identifier uiListBoxBackgroundColour { "uiListBoxBackgroundColour" };
    inline const juce::Identifier uiListBoxHighlightBgColour { "uiListBoxHighlightBgColour" };
    inline const juce::Identifier uiListBoxHighlightFgColour { "uiListBoxHighlightFgColour" };
    inline const juce::Identifier uiListBoxTextColour { "uiListBoxTextColour" };
    inline const juce::Identifier uiListBoxFont { "uiListBoxFont" };
    inline const juce::Identifier uiListBoxHighlightFont { "uiListBoxHighlightFont" };
    inline const juce::Identifier uiListBoxOutline { "uiListBoxOutline" };
    inline const juce::Identifier uiListBoxOutlineColour { "uiListBoxOutlineColour" };
    // Six scroll bar colours, 297 to 302: background, thumb and track for the vertical bar, then
    // the same three for the horizontal one. The horizontal partner of a vertical entry is three
    // positions on, for example the thumb at 298 and 301.
    inline const juce::Identifier uiListBoxVScrollBgColour { "uiListBoxVScrollBgColour" };
    inline const juce::Identifier uiListBoxVScrollThumbColour { "uiListBoxVScrollThumbColour" };
    inline const juce::Identifier uiListBoxVScrollTrackColour { "uiListBoxVScrollTrackColour" };
    inline const juce::Identifier uiListBoxHScrollBgColour { "uiListBoxHScrollBgColour" };
    inline const juce::Identifier uiListBoxHScrollThumbColour { "uiListBoxHScrollThumbColour" };
    inline const juce::Identifier uiListBoxHScrollTrackColour { "uiListBoxHScrollTrackColour" };
    inline const juce::Identifier uiListBoxJustification { "uiListBoxJustification" };
    // Sits at position 304, between the justification and the four item event names. It is the
    // last name of the block that does not begin with uiListBoxItem.
    inline const juce::Identifier uiListBoxMultipleSelection { "uiListBoxMultipleSelection" };
    // Four names for what happens to an item, 305 to 308, two for the mouse and two for keys.
    // Unlike the script-drawn component's events they do not end in Callback, so a search for that
    // word does not bring them up.
    inline const juce::Identifier uiListBoxItemClicked { "uiListBoxItemClicked" };
    inline const juce::Identifier uiListBoxItemDoubleClicked { "uiListBoxItemDoubleClicked" };
    inline const juce::Identifier uiListBoxItemDeleteKeyPressed { "uiListBoxItemDeleteKeyPressed" };
    inline const juce::Identifier uiListBoxItemReturnKeyPressed { "uiListBoxItemReturnKeyPressed" };

    // 309-328: file list box properties
    inline const juce::Identifier uiFileListBoxBgColour { "uiFileListBoxBgColour" };
    // From here the prefix changes between uiFileList and uiFileListBox. Ten of the block's twenty
    // names have Box and ten do not: the line colour at 310 lacks it, the outline at 317 has it.
    // Check each spelling, because a prefix constant joined with an ending would miss half of
    // them.
    inline const juce::Identifier uiFileListLineColour { "uiFileListLineColour" };
    inline const juce::Identifier uiFileListIndentSize { "uiFileListIndentSize" };
    inline const juce::Identifier uiFileListFont { "uiFileListFont" };
    inline const juce::Identifier uiFileListTextColour { "uiFileListTextColour" };
    inline const juce::Identifier uiFileListHighlightTextColour { "uiFileListHighlightTextColour" };
    inline const juce::Identifier uiFileListHighlightBgColour { "uiFileListHighlightBgColour" };
    // From this name to position 324 the block repeats the list box names in the same order with a
    // fixed distance of 22: the highlight font is 294 there and 316 here, the last scroll bar
    // colour 302 there and 324 here. The distance does not hold outside that stretch.
    inline const juce::Identifier uiFileListBoxHighlightFont { "uiFileListBoxHighlightFont" };
    inline const juce::Identifier uiFileListBoxOutline { "uiFileListBoxOutline" };
    inline const juce::Identifier uiFileListBoxOutlineColour { "uiFileListBoxOutlineColour" };
    inline const juce::Identifier uiFileListBoxVScrollBgColour { "uiFileListBoxVScrollBgColour" };
    inline const juce::Identifier uiFileListBoxVScrollThumbColour { "uiFileListBoxVScrollThumbColour" };
    inline const juce::Identifier uiFileListBoxVScrollTrackColour { "uiFileListBoxVScrollTrackColour" };
    inline const juce::Identifier uiFileListBoxHScrollBgColour { "uiFileListBoxHScrollBgColour" };
    inline const juce::Identifier uiFileListBoxHScrollThumbColour { "uiFileListBoxHScrollThumbColour" };
    inline const juce::Identifier uiFileListBoxHScrollTrackColour { "uiFileListBoxHScrollTrackColour" };
    inline const juce::Identifier uiFileListOpenButtonVisible { "uiFileListOpenButtonVisible" };
    // File appears twice, once in the prefix and once for the thing clicked. The list box
    // counterpart is uiListBoxItemClicked at 305, with Item in that place, so these event names
    // follow a different pattern from those of the plain list.
    inline const juce::Identifier uiFileListFileClicked { "uiFileListFileClicked" };
    inline const juce::Identifier uiFileListFileDoubleClicked { "uiFileListFileDoubleClicked" };
    inline const juce::Identifier uiFileListCurrentRoot { "uiFileListCurrentRoot" };

    // 329-346: label properties
    inline const juce::Identifier uiLabelBgColour { "uiLabelBgColour" };
    inline const juce::Identifier uiLabelTextColour { "uiLabelTextColour" };
    // Outline and OutlineColour are separate, 331 and 332, as they are for both list families. The
    // shorter text is contained in the longer one.
    inline const juce::Identifier uiLabelOutline { "uiLabelOutline" };
    inline const juce::Identifier uiLabelOutlineColour { "uiLabelOutlineColour" };
    // FitFont at 333 and uiLabelFont at 334 differ by three letters in the middle. Both are
    // accepted wherever an Identifier is expected, so the reading code is the only place where a
    // mix-up shows.
    inline const juce::Identifier uiLabelFitFont { "uiLabelFitFont" };
    inline const juce::Identifier uiLabelFont { "uiLabelFont" };
    // The text property is 335 and stands apart from uiLabelTextColour at 330, which begins with
    // the same letters. A startsWith test for this name would match the colour as well.
    inline const juce::Identifier uiLabelText { "uiLabelText" };
    inline const juce::Identifier uiLabelDisplaysAllValues { "uiLabelDisplaysAllValues" };
    inline const juce::Identifier uiLabelDisplayFormat { "uiLabelDisplayFormat" };
    inline const juce::Identifier uiLabelJustification { "uiLabelJustification" };
    // Three names about editing follow, 339 to 341: single click, double click, and what losing
    // focus does to the changes. The two click names are independent flags, so a tree can hold
    // both as true or both as false.
    inline const juce::Identifier uiLabelEditOnSingleClick { "uiLabelEditOnSingleClick" };
    inline const juce::Identifier uiLabelEditOnDoubleClick { "uiLabelEditOnDoubleClick" };
    inline const juce::Identifier uiLabelEditFocusDiscardsChanges { "uiLabelEditFocusDiscardsChanges" };
    // The ending is Cbk, the one name in the table that has it; the script-drawn component and the
    // waveform write Callback. A search for the full word does not list this event.
    inline const juce::Identifier uiLabelChangedCbk { "uiLabelChangedCbk" };
    // The last four label names, 343 to 346, share the stem uiLabelInput. Two of them are limits
    // on the entry and two are colours, so the stem alone does not say which type of value to
    // expect.
    inline const juce::Identifier uiLabelInputAllowedChars { "uiLabelInputAllowedChars" };
    inline const juce::Identifier uiLabelInputMaxLength { "uiLabelInputMaxLength" };
    inline const juce::Identifier uiLabelInputHighlightTextColour { "uiLabelInputHighlightTextColour" };
    inline const juce::Identifier uiLabelInputHighlightColour { "uiLabelInputHighlightColour" };

    // 347-348: LCD label properties
    inline const juce::Identifier uiLCDLabelFont { "uiLCDLabelFont" };
    // LCD is in capitals and stands before Label, so these two names, 347 and 348, do not begin
    // with uiLabel. The component kind uiLCDLabel at 589 follows the same spelling.
    inline const juce::Identifier uiLCDLabelFontHeight { "uiLCDLabelFontHeight" };

    // 349-364: group properties
    inline const juce::Identifier uiGroupOutlineColour1 { "uiGroupOutlineColour1" };
    // For this component the two outline colours, 349 and 350, come before the gradient type at
    // 351. The XY surface lists the gradient type first, at 491, and then its colours at 492 and
    // 493. An offset learned from one component gives the wrong property in the other.
    inline const juce::Identifier uiGroupOutlineColour2 { "uiGroupOutlineColour2" };
    inline const juce::Identifier uiGroupOutlineGradientType { "uiGroupOutlineGradientType" };
    inline const juce::Identifier uiGroupOutlineThickness { "uiGroupOutlineThickness" };
    inline const juce::Identifier uiGroupOutlineRoundAngle { "uiGroupOutlineRoundAngle" };
    inline const juce::Identifier uiGroupBackgroundColour1 { "uiGroupBackgroundColour1" };
    inline const juce::Identifier uiGroupBackgroundColour2 { "uiGroupBackgroundColour2" };
    // The background repeats the outline's pattern five positions later: colours at 354 and 355,
    // gradient type at 356, against 349, 350 and 351. The outline's thickness and angle fill the
    // two places between.
    inline const juce::Identifier uiGroupBackgroundGradientType { "uiGroupBackgroundGradientType" };
    inline const juce::Identifier uiGroupTextColour { "uiGroupTextColour" };
    inline const juce::Identifier uiGroupTextPlacement { "uiGroupTextPlacement" };
    inline const juce::Identifier uiGroupTextFont { "uiGroupTextFont" };
    // The text itself is 360 and follows its colour, placement and font at 357 to 359. It is also
    // the beginning of those names, so it needs a whole-word comparison.
    inline const juce::Identifier uiGroupText { "uiGroupText" };
    inline const juce::Identifier uiGroupTextMargin { "uiGroupTextMargin" };
    // Image, layout and alpha in this order, 362 to 364. The tab has the same trio at 431 to 433,
    // which is 69 further on, but the panel's image names at 54, 57 and 58 have another order and
    // gaps.
    inline const juce::Identifier uiGroupBackgroundImage { "uiGroupBackgroundImage" };
    inline const juce::Identifier uiGroupBackgroundImageLayout { "uiGroupBackgroundImageLayout" };
    inline const juce::Identifier uiGroupBackgroundImageAlpha { "uiGroupBackgroundImageAlpha" };

    // 365-384: toggle button and button properties
    inline const juce::Identifier uiToggleButtonText { "uiToggleButtonText" };
    inline const juce::Identifier uiToggleButtonFocusOutline { "uiToggleButtonFocusOutline" };
    // Off is listed before on, here at 367 and 368 and for the button colour at 371 and 372. The
    // value pair below does the reverse, with uiButtonTrueValue at 376 before uiButtonFalseValue
    // at 377. Indexing a pair by a bool would suit the colours, 0 for off and 1 for on, and give
    // the values swapped.
    inline const juce::Identifier uiButtonTextColourOff { "uiButtonTextColourOff" };
    inline const juce::Identifier uiButtonTextColourOn { "uiButtonTextColourOn" };
    inline const juce::Identifier uiButtonTextFont { "uiButtonTextFont" };
    inline const juce::Identifier uiButtonTextJustification { "uiButtonTextJustification" };
    inline const juce::Identifier uiButtonColourOff { "uiButtonColourOff" };
    inline const juce::Identifier uiButtonColourOn { "uiButtonColourOn" };
    inline const juce::Identifier uiButtonContent { "uiButtonContent" };
    // A flag on the plain button, at 374. The component kind uiToggleButton at 584 is something
    // else, as are the two uiToggleButton properties that open this block; a button with this flag
    // still has a different kind text.
    inline const juce::Identifier uiButtonIsToggle { "uiButtonIsToggle" };
    inline const juce::Identifier uiButtonIsMomentary { "uiButtonIsMomentary" };
    inline const juce::Identifier uiButtonTrueValue { "uiButtonTrueValue" };
    inline const juce::Identifier uiButtonFalseValue { "uiButtonFalseValue" };
    // The repeat switch at 378 is contained in the rate at 379. They are two properties, and
    // changing the rate does not set the switch.
    inline const juce::Identifier uiButtonRepeat { "uiButtonRepeat" };
    inline const juce::Identifier uiButtonRepeatRate { "uiButtonRepeatRate" };
    inline const juce::Identifier uiButtonTriggerOnMouseDown { "uiButtonTriggerOnMouseDown" };
    // The four sides have the same order as the slider thumb's flat sides, left, right, top,
    // bottom, here at 381 to 384.
    inline const juce::Identifier uiButtonConnectedLeft { "uiButtonConnectedLeft" };
    inline const juce::Identifier uiButtonConnectedRight { "uiButtonConnectedRight" };
    inline const juce::Identifier uiButtonConnectedTop { "uiButtonConnectedTop" };
    inline const juce::Identifier uiButtonConnectedBottom { "uiButtonConnectedBottom" };

    // 385-393: image button properties
    inline const juce::Identifier uiImageButtonResource { "uiImageButtonResource" };
    inline const juce::Identifier uiImageButtonTextColour { "uiImageButtonTextColour" };
    // Text width and height are 387 and 388, image width and height 390 and 391, with the content
    // at 389 in between. The same role is therefore three positions apart: width at 387 and 390,
    // height at 388 and 391.
    inline const juce::Identifier uiImageButtonTextWidth { "uiImageButtonTextWidth" };
    inline const juce::Identifier uiImageButtonTextHeight { "uiImageButtonTextHeight" };
    inline const juce::Identifier uiImageButtonContent { "uiImageButtonContent" };
    inline const juce::Identifier uiImageButtonImageWidth { "uiImageButtonImageWidth" };
    inline const juce::Identifier uiImageButtonImageHeight { "uiImageButtonImageHeight" };
    inline const juce::Identifier uiImageButtonTextPosition { "uiImageButtonTextPosition" };
    // Position 393 and the end of the image button names. Its meaning is not encoded in the
    // header; the identifier only names the property, and the permitted values are decided by the
    // code that reads it.
    inline const juce::Identifier uiImageButtonMode { "uiImageButtonMode" };

    // 394-406: on-screen MIDI keyboard properties
    inline const juce::Identifier uiMidiKeyboardOrientation { "uiMidiKeyboardOrientation" };
    // The two key colours say WhiteButton and BlackButton, and
    // uiMidiKeyboardButtonBackgroundColour and uiMidiKeyboardButtonArrowColour at 401 and 402 use
    // Button without a colour. A filter on the word Button returns all four.
    inline const juce::Identifier uiMidiKeyboardWhiteButtonColour { "uiMidiKeyboardWhiteButtonColour" };
    inline const juce::Identifier uiMidiKeyboardBlackButtonColour { "uiMidiKeyboardBlackButtonColour" };
    inline const juce::Identifier uiMidiKeyboardSeparatorLineColour { "uiMidiKeyboardSeparatorLineColour" };
    inline const juce::Identifier uiMidiKeyboardMouseOverColour { "uiMidiKeyboardMouseOverColour" };
    inline const juce::Identifier uiMidiKeyboardMouseDownColour { "uiMidiKeyboardMouseDownColour" };
    inline const juce::Identifier uiMidiKeyboardTextLabelColour { "uiMidiKeyboardTextLabelColour" };
    inline const juce::Identifier uiMidiKeyboardButtonBackgroundColour { "uiMidiKeyboardButtonBackgroundColour" };
    inline const juce::Identifier uiMidiKeyboardButtonArrowColour { "uiMidiKeyboardButtonArrowColour" };
    inline const juce::Identifier uiMidiKeyboardLowestVisibleKey { "uiMidiKeyboardLowestVisibleKey" };
    inline const juce::Identifier uiMidiKeyboardBaseOctaveKeyPress { "uiMidiKeyboardBaseOctaveKeyPress" };
    // Written Fro in the name and in the text, at position 405. Both have to stay as they are and
    // stay equal: the C++ name is what a reader searches for, and the quoted text is what a stored
    // tree contains.
    inline const juce::Identifier uiMidiKeyboardOctaveFroMiddleC { "uiMidiKeyboardOctaveFroMiddleC" };
    inline const juce::Identifier uiMidiKeyboardMapToNoteNumber { "uiMidiKeyboardMapToNoteNumber" };

    // 407-433: tabs properties
    inline const juce::Identifier uiTabsNumberOfTabs { "uiTabsNumberOfTabs" };
    inline const juce::Identifier uiTabsOrientation { "uiTabsOrientation" };
    inline const juce::Identifier uiTabsDepth { "uiTabsDepth" };
    inline const juce::Identifier uiTabsOutlineThickness { "uiTabsOutlineThickness" };
    // Front tab and ordinary tab come as neighbouring pairs, outline at 411 and 412 and font at
    // 420 and 421, front first each time. The pattern of the ordinary names, uiTabsTab plus an
    // ending, is shared with the properties of a single tab further down.
    inline const juce::Identifier uiTabsFrontTabOutline { "uiTabsFrontTabOutline" };
    inline const juce::Identifier uiTabsTabOutline { "uiTabsTabOutline" };
    inline const juce::Identifier uiTabsIndentThickness { "uiTabsIndentThickness" };
    // Adding and removing have names of their own, 414 and 415, like the envelope's points at 530
    // and 531. They are entries in the same table as the plain properties, so code that walks the
    // table has to expect names that do not describe a stored appearance value.
    inline const juce::Identifier uiTabsAddTab { "uiTabsAddTab" };
    inline const juce::Identifier uiTabsRemoveTab { "uiTabsRemoveTab" };
    // This text is the beginning of uiTabsCurrentTabChanged at 419. The two are three positions
    // apart with the global colours between them, so the event name is easily overlooked when the
    // current tab is worked on.
    inline const juce::Identifier uiTabsCurrentTab { "uiTabsCurrentTab" };
    inline const juce::Identifier uiTabsOutlineGlobalColour { "uiTabsOutlineGlobalColour" };
    inline const juce::Identifier uiTabsOutlineGlobalBackgroundColour { "uiTabsOutlineGlobalBackgroundColour" };
    inline const juce::Identifier uiTabsCurrentTabChanged { "uiTabsCurrentTabChanged" };
    inline const juce::Identifier uiTabsFrontTabFont { "uiTabsFrontTabFont" };
    inline const juce::Identifier uiTabsTabFont { "uiTabsTabFont" };
    // The words are ordered OutlineTab here, at 422, but TabOutline in uiTabsFrontTabOutlineColour
    // at 424. Putting Front into this name does not yield the other one; the text colours at 423
    // and 425 differ in the same manner.
    inline const juce::Identifier uiTabsOutlineTabColour { "uiTabsOutlineTabColour" };
    inline const juce::Identifier uiTabsTextTabColour { "uiTabsTextTabColour" };
    inline const juce::Identifier uiTabsFrontTabOutlineColour { "uiTabsFrontTabOutlineColour" };
    inline const juce::Identifier uiTabsFrontTabTextColour { "uiTabsFrontTabTextColour" };
    // The bare name at 426 precedes seven that extend it, 427 to 433. uiTabsTabOutline at 412 and
    // uiTabsTabFont at 421 begin with the same letters but lie outside that range, so neither the
    // prefix nor the range alone separates a tab's own names from those of the whole component.
    inline const juce::Identifier uiTabsTab { "uiTabsTab" };
    inline const juce::Identifier uiTabsTabName { "uiTabsTabName" };
    inline const juce::Identifier uiTabsTabIndex { "uiTabsTabIndex" };
    inline const juce::Identifier uiTabsTabContentBackgroundColour { "uiTabsTabContentBackgroundColour" };
    inline const juce::Identifier uiTabsTabBackgroundColour { "uiTabsTabBackgroundColour" };
    inline const juce::Identifier uiTabsTabBackgroundImage { "uiTabsTabBackgroundImage" };
    inline const juce::Identifier uiTabsTabBackgroundImageLayout { "uiTabsTabBackgroundImageLayout" };
    inline const juce::Identifier uiTabsTabBackgroundImageAlpha { "uiTabsTabBackgroundImageAlpha" };

    // 434-440: arrow properties
    inline const juce::Identifier uiArrowColour { "uiArrowColour" };
    // Two thickness names belong to the arrow, this one at 435 and uiArrowStokeThickness at 440.
    // They share an ending and nothing else; a value stored under one is not found under the
    // other.
    inline const juce::Identifier uiArrowLineThickness { "uiArrowLineThickness" };
    inline const juce::Identifier uiArrowHeadWidth { "uiArrowHeadWidth" };
    inline const juce::Identifier uiArrowHeadHeight { "uiArrowHeadHeight" };
    inline const juce::Identifier uiArrowOrientation { "uiArrowOrientation" };
    // Rotation also exists for components in general, componentRotation at position 208. Here it
    // is 439, a separate property.
    inline const juce::Identifier uiArrowRotation { "uiArrowRotation" };
    // The text has Stoke without an r, matching the C++ name. A case-insensitive search for stroke
    // does not reach it, so look for the arrow prefix when collecting the thickness names.
    inline const juce::Identifier uiArrowStokeThickness { "uiArrowStokeThickness" };

    // 441-469: custom (script-drawn) component properties
    inline const juce::Identifier uiCustomResizedCallback { "uiCustomResizedCallback" };
    // The first thirteen names of this block, 441 to 453, end in Callback. Then come ten without
    // that ending, 454 to 463, and six more with it, 464 to 469. Testing for the ending therefore
    // splits the block into events and others, but does not give one continuous range.
    inline const juce::Identifier uiCustomPaintCallback { "uiCustomPaintCallback" };
    inline const juce::Identifier uiCustomPaintOverChildrenCallback { "uiCustomPaintOverChildrenCallback" };
    inline const juce::Identifier uiCustomMouseDownCallback { "uiCustomMouseDownCallback" };
    inline const juce::Identifier uiCustomMouseUpCallback { "uiCustomMouseUpCallback" };
    inline const juce::Identifier uiCustomMouseEnterCallback { "uiCustomMouseEnterCallback" };
    inline const juce::Identifier uiCustomMouseExitCallback { "uiCustomMouseExitCallback" };
    inline const juce::Identifier uiCustomMouseDragCallback { "uiCustomMouseDragCallback" };
    inline const juce::Identifier uiCustomMouseMoveCallback { "uiCustomMouseMoveCallback" };
    // The two key names, 450 and 451, interrupt the mouse names: six mouse names lie before them
    // and two, for double click and wheel, after them.
    inline const juce::Identifier uiCustomKeyDownCallback { "uiCustomKeyDownCallback" };
    inline const juce::Identifier uiCustomKeyStateChangedCallback { "uiCustomKeyStateChangedCallback" };
    inline const juce::Identifier uiCustomMouseDoubleClickCallback { "uiCustomMouseDoubleClickCallback" };
    inline const juce::Identifier uiCustomMouseWheelMoveCallback { "uiCustomMouseWheelMoveCallback" };
    // Begins like uiCustomMouseDownCallback but lacks the Callback ending. A filter for names
    // starting with uiCustomMouse therefore picks up this one along with the eight mouse
    // callbacks.
    inline const juce::Identifier uiCustomMouseDownGrabsFocus { "uiCustomMouseDownGrabsFocus" };
    inline const juce::Identifier uiCustomWantsKeyboardFocus { "uiCustomWantsKeyboardFocus" };
    inline const juce::Identifier uiCustomSetText { "uiCustomSetText" };
    // The stem is uiCostom here, one letter away from the neighbouring uiCustom names, in the C++
    // name and in the text alike. It is position 457, between uiCustomSetText and
    // uiCustomSetValue. A filter on the prefix uiCustom skips it, so a loop that must cover the
    // whole block should use positions 441 to 469.
    inline const juce::Identifier uiCostomGetText { "uiCostomGetText" };
    inline const juce::Identifier uiCustomSetValue { "uiCustomSetValue" };
    inline const juce::Identifier uiCustomGetValue { "uiCustomGetValue" };
    // Being a target and being a container are separate names, 460 and 461, and juce also has a
    // class for each: DragAndDropTarget receives the item, DragAndDropContainer is the parent that
    // manages the drag.
    inline const juce::Identifier uiCustomDragAndDropTarget { "uiCustomDragAndDropTarget" };
    inline const juce::Identifier uiCustomDragAndDropContainer { "uiCustomDragAndDropContainer" };
    inline const juce::Identifier uiCustomDrawDragImageWhenOver { "uiCustomDrawDragImageWhenOver" };
    inline const juce::Identifier uiCustomAllowExternalDrags { "uiCustomAllowExternalDrags" };
    inline const juce::Identifier uiCustomStartDraggingCallback { "uiCustomStartDraggingCallback" };
    // Five names from here to 469 follow the methods of juce::DragAndDropTarget. In that class the
    // interest question is asked first, and the enter, move, exit and drop calls reach a target
    // only after it answered true. A script method that never runs may therefore be waiting for
    // the answer of another one.
    inline const juce::Identifier uiCustomIsInterestedInDragSourceCallback { "uiCustomIsInterestedInDragSourceCallback" };
    inline const juce::Identifier uiCustomItemDragEnterCallback { "uiCustomItemDragEnterCallback" };
    inline const juce::Identifier uiCustomItemDragMoveCallback { "uiCustomItemDragMoveCallback" };
    inline const juce::Identifier uiCustomItemDragExitCallback { "uiCustomItemDragExitCallback" };
    inline const juce::Identifier uiCustomItemDroppedCallback { "uiCustomItemDroppedCallback" };

    // 470-481: waveform properties
    inline const juce::Identifier uiWaveformColour { "uiWaveformColour" };
    // Waveform has a small f in the first six names, 470 to 475, and in the component kind
    // uiWaveform at 599. The other six names of the block write it with a capital F.
    inline const juce::Identifier uiWaveformBackgroundColour1 { "uiWaveformBackgroundColour1" };
    inline const juce::Identifier uiWaveformBackgroundColour2 { "uiWaveformBackgroundColour2" };
    inline const juce::Identifier uiWaveformOutlineColour { "uiWaveformOutlineColour" };
    inline const juce::Identifier uiWaveformOutlineThickness { "uiWaveformOutlineThickness" };
    inline const juce::Identifier uiWaveformSourceSamplesPerThumbnailSample { "uiWaveformSourceSamplesPerThumbnailSample" };
    // The capital F starts here: uiWaveForm in 476 to 481. Because case counts in an Identifier,
    // uiWaveformDrawSecondsStart would be an unknown property. A case-insensitive search is the
    // way to see the twelve names together.
    inline const juce::Identifier uiWaveFormDrawSecondsStart { "uiWaveFormDrawSecondsStart" };
    inline const juce::Identifier uiWaveFormDrawSecondsEnd { "uiWaveFormDrawSecondsEnd" };
    // The text reads Veritcal, and the C++ name agrees with it, position 478. Searching for
    // Vertical does not find this entry; the stored spelling has to be used in scripts and trees
    // too.
    inline const juce::Identifier uiWaveFormVeritcalZoomFactor { "uiWaveFormVeritcalZoomFactor" };
    inline const juce::Identifier uiWaveFormThumbnailChangedCallback { "uiWaveFormThumbnailChangedCallback" };
    inline const juce::Identifier uiWaveFormSourceChangedCallback { "uiWaveFormSourceChangedCallback" };
    inline const juce::Identifier uiWaveFormFilesDroppedCallback { "uiWaveFormFilesDroppedCallback" };

    // 482-487: hyperlink properties
    inline const juce::Identifier uiHyperlinkColour { "uiHyperlinkColour" };
    inline const juce::Identifier uiHyperlinkFont { "uiHyperlinkFont" };
    inline const juce::Identifier uiHyperlinkFitTextToSize { "uiHyperlinkFitTextToSize" };
    inline const juce::Identifier uiHyperlinkTextJustification { "uiHyperlinkTextJustification" };
    // Whether the address is opened and the address itself are two properties, 486 and 487. The
    // first ends in the same three letters as the second, but neither contains the other in full,
    // since the prefix is followed by Opens in the first.
    inline const juce::Identifier uiHyperlinkOpensUrl { "uiHyperlinkOpensUrl" };
    inline const juce::Identifier uiHyperlinkUrl { "uiHyperlinkUrl" };

    // 488-529: XY surface properties
    inline const juce::Identifier uiXYSurfaceBgGradientType { "uiXYSurfaceBgGradientType" };
    // The colours have Background in full, 489 and 490, while the gradient type before them, at
    // 488, and the three image names at 496 to 498 have Bg. All of them describe the same surface,
    // so a search has to cover both words.
    inline const juce::Identifier uiXYSurfaceBackgroundColour1 { "uiXYSurfaceBackgroundColour1" };
    inline const juce::Identifier uiXYSurfaceBackgroundColour2 { "uiXYSurfaceBackgroundColour2" };
    inline const juce::Identifier uiXYSurfaceOutlineGradientType { "uiXYSurfaceOutlineGradientType" };
    inline const juce::Identifier uiXYSurfaceOutlineColour1 { "uiXYSurfaceOutlineColour1" };
    inline const juce::Identifier uiXYSurfaceOutlineColour2 { "uiXYSurfaceOutlineColour2" };
    inline const juce::Identifier uiXYSurfaceOutlineThickness { "uiXYSurfaceOutlineThickness" };
    inline const juce::Identifier uiXYSurfaceCornerSize { "uiXYSurfaceCornerSize" };
    inline const juce::Identifier uiXYSurfaceBgImageResource { "uiXYSurfaceBgImageResource" };
    inline const juce::Identifier uiXYSurfaceBgImageLayout { "uiXYSurfaceBgImageLayout" };
    inline const juce::Identifier uiXYSurfaceBgImageAlpha { "uiXYSurfaceBgImageAlpha" };
    // The track switch exists with an X in its name, at 499. Colour and thickness exist for both
    // axes, X at 500 and 501 and Y at 502 and 503, so from an X entry of these two the Y entry is
    // two positions further.
    inline const juce::Identifier uiXYSurfaceXTrackEnabled { "uiXYSurfaceXTrackEnabled" };
    inline const juce::Identifier uiXYSurfaceXTrackColour { "uiXYSurfaceXTrackColour" };
    inline const juce::Identifier uiXYSurfaceXTrackThickness { "uiXYSurfaceXTrackThickness" };
    inline const juce::Identifier uiXYSurfaceYTrackColour { "uiXYSurfaceYTrackColour" };
    inline const juce::Identifier uiXYSurfaceYTrackThickness { "uiXYSurfaceYTrackThickness" };
    // ModSection names the strip at 504 and 505. The nine names at 510 to 518 begin with
    // uiXYSurfaceModulator, which shares the letters Mod, so a filter on uiXYSurfaceMod returns
    // both sets.
    inline const juce::Identifier uiXYSurfaceModSectionLocation { "uiXYSurfaceModSectionLocation" };
    inline const juce::Identifier uiXYSurfaceModSectionHeight { "uiXYSurfaceModSectionHeight" };
    inline const juce::Identifier uiXYSurfaceInfoLabelVisible { "uiXYSurfaceInfoLabelVisible" };
    inline const juce::Identifier uiXYSurfaceInfoLabelLocation { "uiXYSurfaceInfoLabelLocation" };
    inline const juce::Identifier uiXYSurfaceInfoLabelColour { "uiXYSurfaceInfoLabelColour" };
    inline const juce::Identifier uiXYSurfaceInfoLabelFont { "uiXYSurfaceInfoLabelFont" };
    // Nine names, 510 to 518, repeat the surface's own background and outline scheme with
    // Modulator added, and Bg is used throughout: the colour is uiXYSurfaceModulatorBgColour1, not
    // BackgroundColour1 as at 489. Inserting the word into a surface name therefore fails for the
    // colours.
    inline const juce::Identifier uiXYSurfaceModulatorBgGradientType { "uiXYSurfaceModulatorBgGradientType" };
    inline const juce::Identifier uiXYSurfaceModulatorBgColour1 { "uiXYSurfaceModulatorBgColour1" };
    inline const juce::Identifier uiXYSurfaceModulatorBgColour2 { "uiXYSurfaceModulatorBgColour2" };
    inline const juce::Identifier uiXYSurfaceModulatorOutlineGradientType { "uiXYSurfaceModulatorOutlineGradientType" };
    inline const juce::Identifier uiXYSurfaceModulatorOutlineColour1 { "uiXYSurfaceModulatorOutlineColour1" };
    inline const juce::Identifier uiXYSurfaceModulatorOutlineColour2 { "uiXYSurfaceModulatorOutlineColour2" };
    inline const juce::Identifier uiXYSurfaceModulatorOutlineThickness { "uiXYSurfaceModulatorOutlineThickness" };
    inline const juce::Identifier uiXYSurfaceModulatorWidth { "uiXYSurfaceModulatorWidth" };
    inline const juce::Identifier uiXYSurfaceModulatorHeight { "uiXYSurfaceModulatorHeight" };
    // Maximum and destination alternate by axis: MaxX 519, DestinationX 520, MaxY 521,
    // DestinationY 522. The Y entry is again two positions after its X entry. The group filters
    // for the destinations are separate, at 528 and 529.
    inline const juce::Identifier uiXYSurfaceMaxX { "uiXYSurfaceMaxX" };
    inline const juce::Identifier uiXYSurfaceDestinationX { "uiXYSurfaceDestinationX" };
    inline const juce::Identifier uiXYSurfaceMaxY { "uiXYSurfaceMaxY" };
    inline const juce::Identifier uiXYSurfaceDestinationY { "uiXYSurfaceDestinationY" };
    inline const juce::Identifier uiXYSurfaceGradientColour { "uiXYSurfaceGradientColour" };
    inline const juce::Identifier uiXYSurfaceGradientGrain { "uiXYSurfaceGradientGrain" };
    // Three names, 525 to 527, are written uiXYSurace without the f, and
    // uiXYSurfaceDestinationXGroupFilter after them has it again. A prefix test with uiXYSurface
    // covers 39 of the 42 names in the block and passes over these three.
    inline const juce::Identifier uiXYSuraceXFlip { "uiXYSuraceXFlip" };
    inline const juce::Identifier uiXYSuraceYFlip { "uiXYSuraceYFlip" };
    inline const juce::Identifier uiXYSuraceShowRightClickMenu { "uiXYSuraceShowRightClickMenu" };
    inline const juce::Identifier uiXYSurfaceDestinationXGroupFilter { "uiXYSurfaceDestinationXGroupFilter" };
    inline const juce::Identifier uiXYSurfaceDestinationYGroupFilter { "uiXYSurfaceDestinationYGroupFilter" };

    // 530-576: envelope and envelope point properties
    inline const juce::Identifier uiEnvelopeAddPoint { "uiEnvelopeAddPoint" };
    inline const juce::Identifier uiEnvelopeRemovePoint { "uiEnvelopeRemovePoint" };
    // Here Bg is used for the gradient type and for both colours, 532 to 534, so the envelope's
    // background names share one stem, unlike those of the XY surface.
    inline const juce::Identifier uiEnvelopeBgGradientType { "uiEnvelopeBgGradientType" };
    inline const juce::Identifier uiEnvelopeBgColour1 { "uiEnvelopeBgColour1" };
    inline const juce::Identifier uiEnvelopeBgColour2 { "uiEnvelopeBgColour2" };
    inline const juce::Identifier uiEnvelopeOutlineColour { "uiEnvelopeOutlineColour" };
    inline const juce::Identifier uiEnvelopeOutlineThickness { "uiEnvelopeOutlineThickness" };
    inline const juce::Identifier uiEnvelopeLineColour { "uiEnvelopeLineColour" };
    inline const juce::Identifier uiEnvelopeLineThickness { "uiEnvelopeLineThickness" };
    // The fill switch is 539 and its colours are 540 and 541. The line's own colour and thickness,
    // 537 and 538, stand before it under the shorter stem uiEnvelopeLine, which the fill names
    // contain as well.
    inline const juce::Identifier uiEnvelopeLineFill { "uiEnvelopeLineFill" };
    inline const juce::Identifier uiEnvelopeLineFillColour1 { "uiEnvelopeLineFillColour1" };
    inline const juce::Identifier uiEnvelopeLineFillColour2 { "uiEnvelopeLineFillColour2" };
    // Nine legend names, 542 to 550, from width to format. Width is first here, as with the panel,
    // and not height as with the slider's value box.
    inline const juce::Identifier uiEnvelopeLegendWidth { "uiEnvelopeLegendWidth" };
    inline const juce::Identifier uiEnvelopeLegendHeight { "uiEnvelopeLegendHeight" };
    inline const juce::Identifier uiEnvelopeLegendVisible { "uiEnvelopeLegendVisible" };
    inline const juce::Identifier uiEnvelopeLegendBgColour { "uiEnvelopeLegendBgColour" };
    inline const juce::Identifier uiEnvelopeLegendColour { "uiEnvelopeLegendColour" };
    inline const juce::Identifier uiEnvelopeLegendFont { "uiEnvelopeLegendFont" };
    inline const juce::Identifier uiEnvelopeLegendJustification { "uiEnvelopeLegendJustification" };
    inline const juce::Identifier uiEnvelopeLegendOutlineColour { "uiEnvelopeLegendOutlineColour" };
    inline const juce::Identifier uiEnvelopeLegendFormat { "uiEnvelopeLegendFormat" };
    // The bare point name, 551, comes before the 25 names that extend it, 552 to 576, and these
    // reach to the end of the block. Since uiEnvelopeAddPoint and uiEnvelopeRemovePoint have the
    // word at their end, a filter on this stem leaves those two out.
    inline const juce::Identifier uiEnvelopePoint { "uiEnvelopePoint" };
    inline const juce::Identifier uiEnvelopePointMinX { "uiEnvelopePointMinX" };
    inline const juce::Identifier uiEnvelopePointMaxX { "uiEnvelopePointMaxX" };
    // The Y lock is first, 554, and the X lock second, 555. The link names at 570 and 571 have X
    // before Y. Stepping from one axis to the other by adding one is therefore right for the links
    // and wrong for the locks.
    inline const juce::Identifier uiEnvelopePointLockY { "uiEnvelopePointLockY" };
    inline const juce::Identifier uiEnvelopePointLockX { "uiEnvelopePointLockX" };
    // MaxXValue at 556 is not uiEnvelopePointMaxX at 553, though it contains that text. Both axes
    // have a name with the Value ending, 556 and 557, whereas the form without it exists for X
    // together with uiEnvelopePointMinX at 552.
    inline const juce::Identifier uiEnvelopePointMaxXValue { "uiEnvelopePointMaxXValue" };
    inline const juce::Identifier uiEnvelopePointMaxYValue { "uiEnvelopePointMaxYValue" };
    inline const juce::Identifier uiEnvelopePointSize { "uiEnvelopePointSize" };
    inline const juce::Identifier uiEnvelopePointIndex { "uiEnvelopePointIndex" };
    inline const juce::Identifier uiEnvelopePointColour { "uiEnvelopePointColour" };
    inline const juce::Identifier uiEnvelopePointCorner { "uiEnvelopePointCorner" };
    inline const juce::Identifier uiEnvelopePointName { "uiEnvelopePointName" };
    inline const juce::Identifier uiEnvelopePointPosition { "uiEnvelopePointPosition" };
    // The point's label has six names, 564 to 569, and they resemble the legend's names: both have
    // a format, colour, font, background, outline and visibility. The order differs, since
    // visibility is third in the legend and last here.
    inline const juce::Identifier uiEnvelopePointLabelFormat { "uiEnvelopePointLabelFormat" };
    inline const juce::Identifier uiEnvelopePointLabelColour { "uiEnvelopePointLabelColour" };
    inline const juce::Identifier uiEnvelopePointLabelFont { "uiEnvelopePointLabelFont" };
    inline const juce::Identifier uiEnvelopePointLabelBgColour { "uiEnvelopePointLabelBgColour" };
    inline const juce::Identifier uiEnvelopePointLabelOutlineColour { "uiEnvelopePointLabelOutlineColour" };
    inline const juce::Identifier uiEnvelopePointLabelVisible { "uiEnvelopePointLabelVisible" };
    inline const juce::Identifier uiEnvelopePointLinkX { "uiEnvelopePointLinkX" };
    inline const juce::Identifier uiEnvelopePointLinkY { "uiEnvelopePointLinkY" };
    // Expression and value alternate by axis, as for the XY surface destinations: X at 572 and
    // 573, Y at 574 and 575. The word Value stands before the axis letter, unlike in
    // uiEnvelopePointMaxXValue, where it comes after.
    inline const juce::Identifier uiEnvelopePointExpressionX { "uiEnvelopePointExpressionX" };
    inline const juce::Identifier uiEnvelopePointExpressionValueX { "uiEnvelopePointExpressionValueX" };
    inline const juce::Identifier uiEnvelopePointExpressionY { "uiEnvelopePointExpressionY" };
    inline const juce::Identifier uiEnvelopePointExpressionValueY { "uiEnvelopePointExpressionValueY" };
    inline const juce::Identifier uiEnvelopePointValueCalculationMethod { "uiEnvelopePointValueCalculationMethod" };

    // 577-579: progress bar properties
    inline const juce::Identifier uiProgressBarForegroundColour { "uiProgressBarForegroundColour" };
    inline const juce::Identifier uiProgressBarBackgroundColour { "uiProgressBarBackgroundColour" };
    // Ends the component property groups at 579. From 580 the table holds component kinds, so a
    // loop over properties that runs one step too far would take uiSlider for a property name.
    inline const juce::Identifier uiProgressBarDisplayPercent { "uiProgressBarDisplayPercent" };

    // 580-604: component kinds (values of `uiType`) and the panel editor node
    inline const juce::Identifier uiSlider { "uiSlider" };
    // The kinds start with uiSlider at 580. Each is a complete text: uiFixedSlider, uiImageSlider
    // and uiFixedImageSlider are separate kinds at 581 to 583, and none is recognised by comparing
    // with uiSlider. Code that treats the four alike has to name the four.
    inline const juce::Identifier uiFixedSlider { "uiFixedSlider" };
    inline const juce::Identifier uiImageSlider { "uiImageSlider" };
    inline const juce::Identifier uiFixedImageSlider { "uiFixedImageSlider" };
    // A kind of its own at 584, followed by uiButton at 585 and uiImageButton at 586. Two
    // properties, uiToggleButtonText and uiToggleButtonFocusOutline, have this text as their stem,
    // so kind and properties are distinguished by the whole text.
    inline const juce::Identifier uiToggleButton { "uiToggleButton" };
    inline const juce::Identifier uiButton { "uiButton" };
    inline const juce::Identifier uiImageButton { "uiImageButton" };
    inline const juce::Identifier uiCombo { "uiCombo" };
    inline const juce::Identifier uiLabel { "uiLabel" };
    inline const juce::Identifier uiLCDLabel { "uiLCDLabel" };
    inline const juce::Identifier uiGroup { "uiGroup" };
    // Position 591. The text is the beginning of uiImageSlider and uiImageButton, so deciding a
    // kind by startsWith would send both to the wrong branch; equality does not.
    inline const juce::Identifier uiImage { "uiImage" };
    // The kind ends in Component, but its properties use the stem uiCustom, such as
    // uiCustomPaintCallback. Joining a kind text with an ending does not work as a general way to
    // form property names, as this one shows.
    inline const juce::Identifier uiCustomComponent { "uiCustomComponent" };
    inline const juce::Identifier uiMidiKeyboard { "uiMidiKeyboard" };
    inline const juce::Identifier uiEnvelope { "uiEnvelope" };
    // ADSR has a kind at 595 but no property group named after it. The property block at 530 to
    // 576 uses the uiEnvelope stem throughout.
    inline const juce::Identifier uiEnvelopeADSR { "uiEnvelopeADSR" };
    inline const juce::Identifier uiTabs { "uiTabs" };
    // The panel editor node stands in the middle of the kinds, at 597, between uiTabs and uiArrow.
    // A loop over 580 to 604 that builds a list of component kinds has to leave it out, which
    // makes 24 kinds out of 25 entries.
    inline const juce::Identifier uiPanelEditor { "uiPanelEditor" };
    inline const juce::Identifier uiArrow { "uiArrow" };
    inline const juce::Identifier uiWaveform { "uiWaveform" };
    inline const juce::Identifier uiHyperlink { "uiHyperlink" };
    inline const juce::Identifier uiXYSurface { "uiXYSurface" };
    inline const juce::Identifier uiListBox { "uiListBox" };
    // The kind at 603 has Box, while half of the file list properties are spelled uiFileList
    // without it. Testing whether a property belongs to this kind by its beginning would therefore
    // reject names such as uiFileListFont.
    inline const juce::Identifier uiFileListBox { "uiFileListBox" };
    inline const juce::Identifier uiProgressBar { "uiProgressBar" };

    // 605-605: modulator reference
    inline const juce::Identifier modulatorReference { "modulatorReference" };

    // 606-612: MIDI message properties
    inline const juce::Identifier midiMessageVorelNumber { "midiMessageVorelNumber" };
    // Channel at 607 and type at 609 have plain names, whereas number and value, at 606 and 608,
    // carry Vorel in the middle. The four alternate, so the pattern of one name does not predict
    // its neighbour.
    inline const juce::Identifier midiMessageChannel { "midiMessageChannel" };
    inline const juce::Identifier midiMessageVorelValue { "midiMessageVorelValue" };
    inline const juce::Identifier midiMessageType { "midiMessageType" };
    inline const juce::Identifier midiMessageSysExFormula { "midiMessageSysExFormula" };
    // Contains midiMessageChannel completely. The override is a separate property at 611, four
    // positions after the channel itself at 607.
    inline const juce::Identifier midiMessageChannelOverride { "midiMessageChannelOverride" };
    inline const juce::Identifier midiMessageMultiList { "midiMessageMultiList" };

    // 613-622: MIDI channel and device names
    inline const juce::Identifier midiInChannel { "midiInChannel" };
    inline const juce::Identifier midiOutChannel { "midiOutChannel" };
    // The short form midiDev is the stem of the next five names, 616 to 620. It is also the
    // beginning of midiDeviceErrorState and midiDeviceManager at 621 and 622, where the word is
    // written out, so a filter on the stem returns eight names and not six.
    inline const juce::Identifier midiDev { "midiDev" };
    inline const juce::Identifier midiDevId { "midiDevId" };
    inline const juce::Identifier midiDevType { "midiDevType" };
    inline const juce::Identifier midiDevState { "midiDevState" };
    inline const juce::Identifier midiDevIndex { "midiDevIndex" };
    inline const juce::Identifier midiDevHandler { "midiDevHandler" };
    inline const juce::Identifier midiDeviceErrorState { "midiDeviceErrorState" };
    inline const juce::Identifier midiDeviceManager { "midiDeviceManager" };

    // 623-633: positions
    inline const juce::Identifier invalid { "invalid" };
    // The block opens with invalid at 623, so the first real position is this one at 624. A choice
    // list built from 624 to 633 has ten entries; one built from the start of the block has eleven
    // and begins with invalid.
    inline const juce::Identifier top { "top" };
    inline const juce::Identifier bottom { "bottom" };
    // The stream manipulators std::left and std::right have the same names. In a source file with
    // using-directives for both std and Ids the bare word is ambiguous, and Ids::left settles it.
    inline const juce::Identifier left { "left" };
    inline const juce::Identifier right { "right" };
    // Corners put the vertical word first and run from bottom to top and from right to left:
    // bottomRight 628, bottomLeft 629, topRight 630, topLeft 631. The single sides begin with top
    // at 624, so the two sets are not in a matching order.
    inline const juce::Identifier bottomRight { "bottomRight" };
    inline const juce::Identifier bottomLeft { "bottomLeft" };
    inline const juce::Identifier topRight { "topRight" };
    inline const juce::Identifier topLeft { "topLeft" };
    inline const juce::Identifier over { "over" };
    inline const juce::Identifier under { "under" };

    // 634-642: editor state and overrides
    inline const juce::Identifier lastBrowsedSkinDir { "lastBrowsedSkinDir" };
    inline const juce::Identifier lastBrowsedComponentDir { "lastBrowsedComponentDir" };
    // Starts with lua but is position 636, outside the script blocks at 710 to 768. A range over
    // those blocks does not include it.
    inline const juce::Identifier luaTreeEditorState { "luaTreeEditorState" };
    // A plain plural word, close in spelling to no other entry but likely to coincide with a
    // variable in the calling code. Ids::properties makes clear that the identifier is meant.
    inline const juce::Identifier properties { "properties" };
    // Apart from the bare vorel at position 1, this is the one name beginning with vorel that lies
    // outside the settings at 663 to 709. It is 638; treating the prefix as a sign of an
    // application setting would take it in.
    inline const juce::Identifier vorelOverrides { "vorelOverrides" };
    // Four script console names, 639 to 642. They use the ui prefix, like component properties,
    // although they belong to the editor state; a filter on ui finds them beside names such as
    // uiLabelFont.
    inline const juce::Identifier uiLuaConsoleSnips { "uiLuaConsoleSnips" };
    inline const juce::Identifier uiLuaConsoleFiles { "uiLuaConsoleFiles" };
    inline const juce::Identifier uiLuaConsoleLastDir { "uiLuaConsoleLastDir" };
    inline const juce::Identifier uiLuaConsoleInputRemoveAfterRun { "uiLuaConsoleInputRemoveAfterRun" };

    // 643-662: resources
    inline const juce::Identifier resources { "resources" };
    // Singular at 644, plural at 643. The two differ by one letter and both begin this block, so
    // check the ending when reading code that goes from a list to one of its members.
    inline const juce::Identifier resource { "resource" };
    inline const juce::Identifier resourceSize { "resourceSize" };
    inline const juce::Identifier resourceLoadedTime { "resourceLoadedTime" };
    // The image name at 647 is extended by the four after it, up to 651. It contains the singular
    // resource, as do the other names of the block, so whole texts have to be compared.
    inline const juce::Identifier resourceImage { "resourceImage" };
    inline const juce::Identifier resourceImageWidth { "resourceImageWidth" };
    inline const juce::Identifier resourceImageHeight { "resourceImageHeight" };
    inline const juce::Identifier resourceImagePaintMode { "resourceImagePaintMode" };
    inline const juce::Identifier resourceImageOrientation { "resourceImageOrientation" };
    inline const juce::Identifier resourceBlob { "resourceBlob" };
    inline const juce::Identifier resourceHash { "resourceHash" };
    inline const juce::Identifier resourceLicense { "resourceLicense" };
    inline const juce::Identifier resourceName { "resourceName" };
    inline const juce::Identifier resourceType { "resourceType" };
    inline const juce::Identifier resourceFile { "resourceFile" };
    // Contains the word File like resourceFile just before it, positions 658 and 657, with Source
    // in the middle. Neither text is the beginning of the other, so a startsWith test does
    // separate these two.
    inline const juce::Identifier resourceSourceFile { "resourceSourceFile" };
    inline const juce::Identifier resourceData { "resourceData" };
    inline const juce::Identifier resourceExportList { "resourceExportList" };
    // Position 661. The word snapshot also occurs in the panelMidiSnapshot names at 109 to 112,
    // which are unrelated entries with a different stem.
    inline const juce::Identifier resourcePanelSnapshot { "resourcePanelSnapshot" };
    inline const juce::Identifier resourceFont { "resourceFont" };

    // 663-709: application settings
    inline const juce::Identifier vorelEditorBounds { "vorelEditorBounds" };
    // Position 664. The name limits a number of exported parameters, whereas modulatorVstExported
    // at 50 is the name on the side of a single modulator; look at both when following how a
    // parameter count is used.
    inline const juce::Identifier vorelMaxExportedVstParameters { "vorelMaxExportedVstParameters" };
    inline const juce::Identifier vorelShutdownDelay { "vorelShutdownDelay" };
    inline const juce::Identifier vorelUseEditorWrapper { "vorelUseEditorWrapper" };
    inline const juce::Identifier vorelVersionSeparator { "vorelVersionSeparator" };
    inline const juce::Identifier vorelVersionCompressed { "vorelVersionCompressed" };
    inline const juce::Identifier vorelMidiMonInputBufferSize { "vorelMidiMonInputBufferSize" };
    inline const juce::Identifier vorelMidiMonOutputBufferSize { "vorelMidiMonOutputBufferSize" };
    // Three log names at 671 to 673 are followed, after two others, by vorelLogToFile at 676. The
    // set is therefore not a range; vorelLuaDisabled and vorelLastBrowsedResourceDir lie in the
    // gap.
    inline const juce::Identifier vorelLogMidiInput { "vorelLogMidiInput" };
    inline const juce::Identifier vorelLogMidiOutput { "vorelLogMidiOutput" };
    inline const juce::Identifier vorelLogOptions { "vorelLogOptions" };
    // A negative name: true means off. vorelLuaDebug at 677 is positive, so the two flags cannot
    // be passed through the same test without inverting one of them.
    inline const juce::Identifier vorelLuaDisabled { "vorelLuaDisabled" };
    inline const juce::Identifier vorelLastBrowsedResourceDir { "vorelLastBrowsedResourceDir" };
    inline const juce::Identifier vorelLogToFile { "vorelLogToFile" };
    inline const juce::Identifier vorelLuaDebug { "vorelLuaDebug" };
    inline const juce::Identifier vorelOverwriteResources { "vorelOverwriteResources" };
    // Switch at 679 and interval at 680. The unit of the interval is not part of the name; take it
    // from the code that starts the timer.
    inline const juce::Identifier vorelAutoSave { "vorelAutoSave" };
    inline const juce::Identifier vorelAutoSaveInterval { "vorelAutoSaveInterval" };
    // The ending is Directory, while vorelLastBrowsedResourceDir at 675 ends in Dir. The stems
    // agree up to LastBrowsed, which is the part to search for to find both.
    inline const juce::Identifier vorelLastBrowsedFileDirectory { "vorelLastBrowsedFileDirectory" };
    inline const juce::Identifier vorelOpenWindowState { "vorelOpenWindowState" };
    // Spelled Recenet in the name and in the text, position 683. A search for Recent misses it,
    // and settings already written hold this exact spelling.
    inline const juce::Identifier vorelRecenetOpenedPanelFiles { "vorelRecenetOpenedPanelFiles" };
    inline const juce::Identifier vorelPropertiesAreURLs { "vorelPropertiesAreURLs" };
    inline const juce::Identifier vorelKeyboardMapping { "vorelKeyboardMapping" };
    inline const juce::Identifier vorelCapabilities { "vorelCapabilities" };
    inline const juce::Identifier vorelLastMenuItemId { "vorelLastMenuItemId" };
    // Alerts and file dialogs have separate flags, 688 and 689, so one kind of window can be
    // native while the other is drawn by JUCE.
    inline const juce::Identifier vorelNativeAlerts { "vorelNativeAlerts" };
    inline const juce::Identifier vorelNativeFileDialogs { "vorelNativeFileDialogs" };
    // Seven menu item names, 690 to 696, are followed by seven for the menu bar, 697 to 703. The
    // sets have equal length but not equal order: the item font is fifth and the bar font last, so
    // the same offset does not give the same role.
    inline const juce::Identifier vorelMenuItemBackgroundColour { "vorelMenuItemBackgroundColour" };
    inline const juce::Identifier vorelMenuItemTextColour { "vorelMenuItemTextColour" };
    inline const juce::Identifier vorelMenuItemHighlightedTextColour { "vorelMenuItemHighlightedTextColour" };
    inline const juce::Identifier vorelMenuItemHighlightColour { "vorelMenuItemHighlightColour" };
    inline const juce::Identifier vorelMenuItemFont { "vorelMenuItemFont" };
    inline const juce::Identifier vorelMenuItemSeparatorColour { "vorelMenuItemSeparatorColour" };
    inline const juce::Identifier vorelMenuItemHeaderColour { "vorelMenuItemHeaderColour" };
    // The bar has two numbered background colours, 697 and 698, where the menu item has one
    // without a number at 690. Replacing Item by Bar in that name therefore gives a text that is
    // not in the table.
    inline const juce::Identifier vorelMenuBarBackgroundColour1 { "vorelMenuBarBackgroundColour1" };
    inline const juce::Identifier vorelMenuBarBackgroundColour2 { "vorelMenuBarBackgroundColour2" };
    inline const juce::Identifier vorelMenuBarTextColour { "vorelMenuBarTextColour" };
    inline const juce::Identifier vorelMenuBarHeight { "vorelMenuBarHeight" };
    inline const juce::Identifier vorelMenuBarHighlightedTextColour { "vorelMenuBarHighlightedTextColour" };
    inline const juce::Identifier vorelMenuBarHighlightColour { "vorelMenuBarHighlightColour" };
    inline const juce::Identifier vorelMenuBarFont { "vorelMenuBarFont" };
    inline const juce::Identifier vorelPrivateKey { "vorelPrivateKey" };
    inline const juce::Identifier vorelFontSizeBaseValue { "vorelFontSizeBaseValue" };
    inline const juce::Identifier vorelScrollbarThickness { "vorelScrollbarThickness" };
    // Application-wide counterpart by name of uiPanelColourScheme at 56, with the u.
    // vorelLookAndFeel follows at 708, while the panel has the two in the opposite order, 55 for
    // look and feel and 56 for the scheme.
    inline const juce::Identifier vorelColourScheme { "vorelColourScheme" };
    inline const juce::Identifier vorelLookAndFeel { "vorelLookAndFeel" };
    inline const juce::Identifier vorelTabBarDepth { "vorelTabBarDepth" };

    // 710-722: script method manager
    inline const juce::Identifier luaMethodName { "luaMethodName" };
    // The words are in the other order than in the rest of the block: luaManagerMethods at 711
    // against luaMethodName at 710. It extends luaManager, which appears only later, at 721.
    inline const juce::Identifier luaManagerMethods { "luaManagerMethods" };
    inline const juce::Identifier luaMethodEditor { "luaMethodEditor" };
    inline const juce::Identifier luaMethodEditorFont { "luaMethodEditorFont" };
    inline const juce::Identifier luaMethodEditorBgColour { "luaMethodEditorBgColour" };
    inline const juce::Identifier luaMethodGroup { "luaMethodGroup" };
    inline const juce::Identifier luaMethodCode { "luaMethodCode" };
    inline const juce::Identifier luaMethodSource { "luaMethodSource" };
    inline const juce::Identifier luaMethodSourcePath { "luaMethodSourcePath" };
    inline const juce::Identifier luaMethodLinkedProperty { "luaMethodLinkedProperty" };
    // The bare names luaMethod and luaManager are 720 and 721, after most of the names that extend
    // them, and luaMethodValid follows at 722. The block has to be read to its end to see the node
    // types along with their properties.
    inline const juce::Identifier luaMethod { "luaMethod" };
    inline const juce::Identifier luaManager { "luaManager" };
    inline const juce::Identifier luaMethodValid { "luaMethodValid" };

    // 723-768: names of script methods bound to events
    inline const juce::Identifier luaModulatorValueChange { "luaModulatorValueChange" };
    // Event names of a modulator fill 723 to 728, those of a panel 729 to 750. Endings vary
    // between Change and Changed: this one and the name before it have Change, and the next two
    // have Changed.
    inline const juce::Identifier luaModulatorComponentChange { "luaModulatorComponentChange" };
    inline const juce::Identifier luaModulatorPropertyChanged { "luaModulatorPropertyChanged" };
    inline const juce::Identifier luaModulatorMidiPatternChanged { "luaModulatorMidiPatternChanged" };
    // For and From differ by two letters, and they name opposite directions, 727 and 728. Both end
    // in MIDI in capitals.
    inline const juce::Identifier luaModulatorGetValueForMIDI { "luaModulatorGetValueForMIDI" };
    inline const juce::Identifier luaModulatorGetValueFromMIDI { "luaModulatorGetValueFromMIDI" };
    inline const juce::Identifier luaPanelLoaded { "luaPanelLoaded" };
    inline const juce::Identifier luaPanelModulatorValueChanged { "luaPanelModulatorValueChanged" };
    // Table order is not the order of events: luaPanelLoaded is 729 and luaPanelBeforeLoad is 731.
    // Do not derive a calling sequence from positions.
    inline const juce::Identifier luaPanelBeforeLoad { "luaPanelBeforeLoad" };
    inline const juce::Identifier luaPanelMidiReceived { "luaPanelMidiReceived" };
    // Differs from luaPanelMidiReceived by the word Multi in the middle. They are two bindings,
    // 732 and 733, so assigning a script method to one leaves the other unassigned.
    inline const juce::Identifier luaPanelMidiMultiReceived { "luaPanelMidiMultiReceived" };
    inline const juce::Identifier luaPanelMidiChannelChanged { "luaPanelMidiChannelChanged" };
    inline const juce::Identifier luaPanelPaintBackground { "luaPanelPaintBackground" };
    inline const juce::Identifier luaPanelSaved { "luaPanelSaved" };
    inline const juce::Identifier luaPanelResized { "luaPanelResized" };
    inline const juce::Identifier luaPanelOSCReceived { "luaPanelOSCReceived" };
    inline const juce::Identifier luaPanelProgramChanged { "luaPanelProgramChanged" };
    inline const juce::Identifier luaPanelGlobalChanged { "luaPanelGlobalChanged" };
    inline const juce::Identifier luaPanelMenubarCustom { "luaPanelMenubarCustom" };
    // This name and the three about dragging files, 742 to 745, end in Handler, where the names
    // around them end in a verb. None of the event names in this block ends in Callback.
    inline const juce::Identifier luaPanelMessageHandler { "luaPanelMessageHandler" };
    inline const juce::Identifier luaPanelFileDragDropHandler { "luaPanelFileDragDropHandler" };
    inline const juce::Identifier luaPanelFileDragEnterHandler { "luaPanelFileDragEnterHandler" };
    inline const juce::Identifier luaPanelFileDragExitHandler { "luaPanelFileDragExitHandler" };
    inline const juce::Identifier luaPanelResourcesLoaded { "luaPanelResourcesLoaded" };
    // Save and restore exist twice: for a panel at 747 and 748, and as luaVorelSaveState and
    // luaVorelRestoreState at 766 and 767. The pairs are 19 positions apart, and the word after
    // lua tells which one is meant.
    inline const juce::Identifier luaPanelSaveState { "luaPanelSaveState" };
    inline const juce::Identifier luaPanelRestoreState { "luaPanelRestoreState" };
    inline const juce::Identifier luaPanelMidiSnapshotPre { "luaPanelMidiSnapshotPre" };
    inline const juce::Identifier luaPanelMidiSnapshotPost { "luaPanelMidiSnapshotPost" };
    inline const juce::Identifier luaMidiLibrarySend { "luaMidiLibrarySend" };
    inline const juce::Identifier luaMidiLibraryRequest { "luaMidiLibraryRequest" };
    inline const juce::Identifier luaMidiLibraryProcess { "luaMidiLibraryProcess" };
    inline const juce::Identifier luaMidiLibraryConfirm { "luaMidiLibraryConfirm" };
    inline const juce::Identifier luaMidiLibraryUndefined { "luaMidiLibraryUndefined" };
    // Ten names with the stem luaTrans, 756 to 765, after the five of the luaMidiLibrary stem at
    // 751 to 755. Both stems have a Process and a Request, so the ending alone does not identify
    // the event.
    inline const juce::Identifier luaTransProcess { "luaTransProcess" };
    // Unpacking is listed before packing, 757 and 758, against the order in which data would be
    // packed and then unpacked. The position again carries no meaning beyond being the number of
    // the name.
    inline const juce::Identifier luaTransDataUnpack { "luaTransDataUnpack" };
    inline const juce::Identifier luaTransDataPack { "luaTransDataPack" };
    inline const juce::Identifier luaTransRequest { "luaTransRequest" };
    inline const juce::Identifier luaTransRequestData { "luaTransRequestData" };
    inline const juce::Identifier luaTransResponseData { "luaTransResponseData" };
    inline const juce::Identifier luaTransConfData { "luaTransConfData" };
    inline const juce::Identifier luaTransInfo { "luaTransInfo" };
    inline const juce::Identifier luaTransTimeout { "luaTransTimeout" };
    inline const juce::Identifier luaTransNameData { "luaTransNameData" };
    inline const juce::Identifier luaVorelSaveState { "luaVorelSaveState" };
    inline const juce::Identifier luaVorelRestoreState { "luaVorelRestoreState" };
    inline const juce::Identifier luaAudioProcessBlock { "luaAudioProcessBlock" };

    // 769-776: MIDI buffer editor and MIDI filter
    inline const juce::Identifier midiBufferEditor { "midiBufferEditor" };
    // The bare midiBufferEditor at 769 is extended by the six names up to 775. Left is 770 and
    // right is 771; here the words are part of longer texts and have nothing to do with the
    // identifiers left and right at 626 and 627.
    inline const juce::Identifier midiBufferEditorLeft { "midiBufferEditorLeft" };
    inline const juce::Identifier midiBufferEditorRight { "midiBufferEditorRight" };
    inline const juce::Identifier midiBufferEditorSource { "midiBufferEditorSource" };
    inline const juce::Identifier midiBufferEditorFilePath { "midiBufferEditorFilePath" };
    inline const juce::Identifier midiBufferEditorContent { "midiBufferEditorContent" };
    inline const juce::Identifier midiBufferEditorCodeEditor { "midiBufferEditorCodeEditor" };
    // The last definition, 776, so table[775]. A name appended after it becomes 777 and leaves the
    // existing positions alone: define it here, raise count to 777 and put its address at the end
    // of the array.
    inline const juce::Identifier midiFilter { "midiFilter" };

    // Every identifier in table order: position p (1-based) is table[p - 1].
    inline constexpr int count = 776;
    // The entries are pointers, so the array copies no text: table[0] is the address of vorel and
    // table[30] that of modulatorValue. An initialiser longer than count does not compile, but a
    // shorter one does, and the places left over hold null pointers. The compiler does not check
    // the order either, so two exchanged entries go unnoticed until a position is looked up. The
    // order follows the definitions and is not alphabetical, which rules out a binary search by
    // text. Valid indexes are 0 to count - 1; position 0 has no entry.
    inline const juce::Identifier* const table[count] =
    {
        &vorel, &panel, &manager, &modulator, &component, &midi, &controllerMIDI, &vstIndex, &name,
        &description, &value, &data, &category, &type, &uiType, &uiNone, &time, &uuid, &lsb, &msb, &id,
        &visibleAs, &method, &call, &internal, &restricted, &number, &null, &timeout, &active,
        &modulatorValue, &modulatorIsStatic, &modulatorGlobalVariable, &modulatorValueExpression,
        &modulatorValueExpressionReverse, &modulatorControllerExpression, &modulatorMuteOnStart,
        &modulatorMute, &modulatorLinkedToPanelProperty, &modulatorLinkedToModulatorProperty,
        &modulatorLinkedToModulatorSource, &modulatorLinkedToModulator, &modulatorLinkedToComponent,
        &modulatorMax, &modulatorMin, &modulatorExcludeFromSnapshot, &modulatorBaseValue,
        &modulatorCustomIndex, &modulatorCustomIndexGroup, &modulatorVstExported, &modulatorVstNameFormat,
        &modulatorCustomNameGroup, &modulatorCustomName, &uiPanelImageAlpha, &uiPanelLookAndFeel,
        &uiPanelColourScheme, &uiPanelImageLayout, &uiPanelImageResource, &uiPanelBackgroundColour,
        &uiPanelBackgroundColour1, &uiPanelBackgroundColour2, &uiPanelBackgroundGradientType,
        &uiPanelSnapSize, &uiPanelViewPortSize, &uiPanelPropertiesSize, &uiPanelEditMode, &uiPanelZoom,
        &uiPanelLock, &uiPanelDisabledOnEdit, &uiPanelWidth, &uiPanelHeight, &uiPanelSnapActive,
        &uiPanelCanvasRectangle, &uiPanelClipboardTree, &uiPanelPropertiesOnRight,
        &uiPanelInvisibleComponentAlpha, &uiPanelModulatorListViewTree, &uiPanelModulatorListTreeState,
        &uiPanelDisableCombosOnEdit, &uiPanelColorScheme, &uiPanelTooltipBackgroundColour,
        &uiPanelTooltipOutlineColour, &uiPanelTooltipCornerRound, &uiPanelTooltipPlacement,
        &uiPanelTooltipFont, &uiPanelTooltipColour, &uiWindowManager, &uiChildWindow, &uiChildWindowName,
        &uiChildWindowState, &uiChildWindowContentState, &uiPanelCanvasLayerName, &uiPanelCanvasLayerIndex,
        &uiPanelCanvasLayerUid, &uiPanelCanvasLayerColour, &uiPanelCanvasLayerMouseHandle,
        &uiPanelCanvasLayerVisibility, &uiPanelCanvasLayer, &uiPanelMenuBarVisible,
        &uiPanelMenuBarHideOnExport, &uiPanelProgramsMenuHideOnExport,
        &uiPanelMidiControllerMenuHideOnExport, &uiPanelMidiThruMenuHideOnExport,
        &uiPanelMidiChannelMenuHideOnExport, &panelMidiProgram, &panelMidiBankLsb, &panelMidiBankMsb,
        &panelMidiSendProgramChangeOnLoad, &panelMidiSnapshotAfterLoad, &panelMidiSnapshotAfterProgramChange,
        &panelMidiSnapshotDelay, &panelMidiSnapshotShowProgress, &panelMidiInputThreadPriority,
        &panelMidiPauseOut, &panelMidiPauseIn, &panelMidiInputChannelDevice, &panelMidiInputDevice,
        &panelMidiOutputChannelDevice, &panelMidiOutputDevice, &panelMidiControllerDevice,
        &panelMidiControllerChannelDevice, &panelMidiInputFromHost, &panelMidiInputChannelHost,
        &panelMidiInputFromHostCompare, &panelMidiOutputChannelHost, &panelMidiOutputToHost,
        &panelMidiThruH2H, &panelMidiThruH2HChannelize, &panelMidiThruH2D, &panelMidiThruH2DChannelize,
        &panelMidiThruD2D, &panelMidiThruD2DChannelize, &panelMidiThruD2H, &panelMidiThruD2HChannelize,
        &panelMidiThruC2D, &panelMidiThruC2DChannelize, &panelOSCEnabled, &panelOSCPort, &panelOSCProtocol,
        &panelScheme, &panelShowDialogs, &panelMidiRealtimeIgnore, &panelMidiControllerToLua,
        &panelMidiProgramChangeMethod, &panelMidiProgramCalloutOnprogramChange, &panelMidiMatchCacheSize,
        &panelMidiGlobalDelay, &panelFilePath, &panelIndex, &panelUID, &panelInstanceUID,
        &panelInstanceManufacturerID, &panelIsDirty, &panelComponentGroupList, &panelGlobalVariables,
        &panelAuthorName, &panelAuthorDonateUrl, &panelAuthorEmail, &panelAuthorUrl, &panelAuthorDesc,
        &panelVersionMajor, &panelVersionMinor, &panelVersionName, &panelVorelRevision, &panelVendor,
        &panelDevice, &panelModulatorListColumns, &panelModulatorListCsvDelimiter,
        &panelModulatorListXmlRoot, &panelModulatorListXmlModulator, &panelModulatorListSortOption,
        &panelState, &panelResources, &panelCaps, &panelPropertyDisplayIDs, &panelMessageTime,
        &panelCustomData, &panelLastSaveDir, &componentRectangle, &componentSentBack, &componentVisibleName,
        &componentMouseCursor, &componentGroupName, &componentTabName, &componentTabId, &componentGroupped,
        &componentSnapSize, &componentIsLocked, &componentDisabled, &componentRadioGroupId,
        &componentRadioGroupNotifyMidi, &componentVisibility, &componentLayerUid, &componentAlpha,
        &componentEffect, &componentEffectRadius, &componentEffectColour, &componentEffectOffsetX,
        &componentEffectOffsetY, &componentLabelPosition, &componentLabelJustification,
        &componentLabelHeight, &componentLabelWidth, &componentLabelVisible, &componentLabelAlwaysOnTop,
        &componentLabelColour, &componentLabelFont, &componentRotation, &componentExcludedFromLabelDisplay,
        &componentValueDecimalPlaces, &componentLuaMouseMoved, &componentLuaMouseDown,
        &componentLuaMouseDrag, &componentLuaMouseDoubleClick, &componentInternalFunction, &uiSliderStyle,
        &uiSliderMin, &uiSliderMax, &uiSliderInterval, &uiSliderValuePosition, &uiSliderValueHeight,
        &uiSliderValueWidth, &uiSliderTrackCornerSize, &uiSliderThumbCornerSize, &uiSliderThumbWidth,
        &uiSliderThumbHeight, &uiSliderThumbFlatOnLeft, &uiSliderThumbFlatOnRight, &uiSliderThumbFlatOnTop,
        &uiSliderThumbFlatOnBottom, &uiSliderValueTextColour, &uiSliderValueBgColour,
        &uiSliderRotaryOutlineColour, &uiSliderRotaryFillColour, &uiSliderThumbColour,
        &uiSliderValueHighlightColour, &uiSliderValueOutlineColour, &uiSliderTrackColour,
        &uiSliderIncDecButtonColour, &uiSliderIncDecTextColour, &uiSliderValueFont,
        &uiSliderValueTextJustification, &uiSliderVelocityMode, &uiSliderVelocityModeKeyTrigger,
        &uiSliderVelocitySensitivity, &uiSliderVelocityThreshold, &uiSliderVelocityOffset,
        &uiSliderSpringMode, &uiSliderSpringValue, &uiSliderMouseWheelInterval, &uiSliderPopupBubble,
        &uiSliderPopupBubbleFont, &uiSliderPopupBubbleBgColour, &uiSliderPopupBubbleFgColour,
        &uiSliderPopupBubbleOutlineColour, &uiSliderPopupBubblePlacement, &uiSliderDoubleClickEnabled,
        &uiSliderDoubleClickValue, &uiSliderDecimalPlaces, &uiFixedSliderContent, &uiImageSliderResource,
        &uiImageSliderResourceFrameWidth, &uiImageSliderResourceFrameHeight, &uiImageResource,
        &uiComboArrowColour, &uiComboOutlineColour, &uiComboTextColour, &uiComboTextJustification,
        &uiComboButtonColour, &uiComboBgColour, &uiComboContent, &uiComboFont, &uiComboMenuFont,
        &uiComboMenuBackgroundColour, &uiComboMenuFontColour, &uiComboMenuFontHighlightedColour,
        &uiComboMenuHighlightColour, &uiComboMenuBackgroundRibbed, &uiComboDynamicContent,
        &uiComboButtonGradient, &uiComboButtonGradientColour1, &uiComboButtonGradientColour2,
        &uiComboButtonWidthOverride, &uiComboButtonWidth, &uiComboSelectedId, &uiComboSelectedIndex,
        &uiListBoxContent, &uiListBoxRowHeight, &uiListBoxBackgroundColour, &uiListBoxHighlightBgColour,
        &uiListBoxHighlightFgColour, &uiListBoxTextColour, &uiListBoxFont, &uiListBoxHighlightFont,
        &uiListBoxOutline, &uiListBoxOutlineColour, &uiListBoxVScrollBgColour, &uiListBoxVScrollThumbColour,
        &uiListBoxVScrollTrackColour, &uiListBoxHScrollBgColour, &uiListBoxHScrollThumbColour,
        &uiListBoxHScrollTrackColour, &uiListBoxJustification, &uiListBoxMultipleSelection,
        &uiListBoxItemClicked, &uiListBoxItemDoubleClicked, &uiListBoxItemDeleteKeyPressed,
        &uiListBoxItemReturnKeyPressed, &uiFileListBoxBgColour, &uiFileListLineColour, &uiFileListIndentSize,
        &uiFileListFont, &uiFileListTextColour, &uiFileListHighlightTextColour, &uiFileListHighlightBgColour,
        &uiFileListBoxHighlightFont, &uiFileListBoxOutline, &uiFileListBoxOutlineColour,
        &uiFileListBoxVScrollBgColour, &uiFileListBoxVScrollThumbColour, &uiFileListBoxVScrollTrackColour,
        &uiFileListBoxHScrollBgColour, &uiFileListBoxHScrollThumbColour, &uiFileListBoxHScrollTrackColour,
        &uiFileListOpenButtonVisible, &uiFileListFileClicked, &uiFileListFileDoubleClicked,
        &uiFileListCurrentRoot, &uiLabelBgColour, &uiLabelTextColour, &uiLabelOutline, &uiLabelOutlineColour,
        &uiLabelFitFont, &uiLabelFont, &uiLabelText, &uiLabelDisplaysAllValues, &uiLabelDisplayFormat,
        &uiLabelJustification, &uiLabelEditOnSingleClick, &uiLabelEditOnDoubleClick,
        &uiLabelEditFocusDiscardsChanges, &uiLabelChangedCbk, &uiLabelInputAllowedChars,
        &uiLabelInputMaxLength, &uiLabelInputHighlightTextColour, &uiLabelInputHighlightColour,
        &uiLCDLabelFont, &uiLCDLabelFontHeight, &uiGroupOutlineColour1, &uiGroupOutlineColour2,
        &uiGroupOutlineGradientType, &uiGroupOutlineThickness, &uiGroupOutlineRoundAngle,
        &uiGroupBackgroundColour1, &uiGroupBackgroundColour2, &uiGroupBackgroundGradientType,
        &uiGroupTextColour, &uiGroupTextPlacement, &uiGroupTextFont, &uiGroupText, &uiGroupTextMargin,
        &uiGroupBackgroundImage, &uiGroupBackgroundImageLayout, &uiGroupBackgroundImageAlpha,
        &uiToggleButtonText, &uiToggleButtonFocusOutline, &uiButtonTextColourOff, &uiButtonTextColourOn,
        &uiButtonTextFont, &uiButtonTextJustification, &uiButtonColourOff, &uiButtonColourOn,
        &uiButtonContent, &uiButtonIsToggle, &uiButtonIsMomentary, &uiButtonTrueValue, &uiButtonFalseValue,
        &uiButtonRepeat, &uiButtonRepeatRate, &uiButtonTriggerOnMouseDown, &uiButtonConnectedLeft,
        &uiButtonConnectedRight, &uiButtonConnectedTop, &uiButtonConnectedBottom, &uiImageButtonResource,
        &uiImageButtonTextColour, &uiImageButtonTextWidth, &uiImageButtonTextHeight, &uiImageButtonContent,
        &uiImageButtonImageWidth, &uiImageButtonImageHeight, &uiImageButtonTextPosition, &uiImageButtonMode,
        &uiMidiKeyboardOrientation, &uiMidiKeyboardWhiteButtonColour, &uiMidiKeyboardBlackButtonColour,
        &uiMidiKeyboardSeparatorLineColour, &uiMidiKeyboardMouseOverColour, &uiMidiKeyboardMouseDownColour,
        &uiMidiKeyboardTextLabelColour, &uiMidiKeyboardButtonBackgroundColour,
        &uiMidiKeyboardButtonArrowColour, &uiMidiKeyboardLowestVisibleKey, &uiMidiKeyboardBaseOctaveKeyPress,
        &uiMidiKeyboardOctaveFroMiddleC, &uiMidiKeyboardMapToNoteNumber, &uiTabsNumberOfTabs,
        &uiTabsOrientation, &uiTabsDepth, &uiTabsOutlineThickness, &uiTabsFrontTabOutline, &uiTabsTabOutline,
        &uiTabsIndentThickness, &uiTabsAddTab, &uiTabsRemoveTab, &uiTabsCurrentTab,
        &uiTabsOutlineGlobalColour, &uiTabsOutlineGlobalBackgroundColour, &uiTabsCurrentTabChanged,
        &uiTabsFrontTabFont, &uiTabsTabFont, &uiTabsOutlineTabColour, &uiTabsTextTabColour,
        &uiTabsFrontTabOutlineColour, &uiTabsFrontTabTextColour, &uiTabsTab, &uiTabsTabName, &uiTabsTabIndex,
        &uiTabsTabContentBackgroundColour, &uiTabsTabBackgroundColour, &uiTabsTabBackgroundImage,
        &uiTabsTabBackgroundImageLayout, &uiTabsTabBackgroundImageAlpha, &uiArrowColour,
        &uiArrowLineThickness, &uiArrowHeadWidth, &uiArrowHeadHeight, &uiArrowOrientation, &uiArrowRotation,
        &uiArrowStokeThickness, &uiCustomResizedCallback, &uiCustomPaintCallback,
        &uiCustomPaintOverChildrenCallback, &uiCustomMouseDownCallback, &uiCustomMouseUpCallback,
        &uiCustomMouseEnterCallback, &uiCustomMouseExitCallback, &uiCustomMouseDragCallback,
        &uiCustomMouseMoveCallback, &uiCustomKeyDownCallback, &uiCustomKeyStateChangedCallback,
        &uiCustomMouseDoubleClickCallback, &uiCustomMouseWheelMoveCallback, &uiCustomMouseDownGrabsFocus,
        &uiCustomWantsKeyboardFocus, &uiCustomSetText, &uiCostomGetText, &uiCustomSetValue,
        &uiCustomGetValue, &uiCustomDragAndDropTarget, &uiCustomDragAndDropContainer,
        &uiCustomDrawDragImageWhenOver, &uiCustomAllowExternalDrags, &uiCustomStartDraggingCallback,
        &uiCustomIsInterestedInDragSourceCallback, &uiCustomItemDragEnterCallback,
        &uiCustomItemDragMoveCallback, &uiCustomItemDragExitCallback, &uiCustomItemDroppedCallback,
        &uiWaveformColour, &uiWaveformBackgroundColour1, &uiWaveformBackgroundColour2,
        &uiWaveformOutlineColour, &uiWaveformOutlineThickness, &uiWaveformSourceSamplesPerThumbnailSample,
        &uiWaveFormDrawSecondsStart, &uiWaveFormDrawSecondsEnd, &uiWaveFormVeritcalZoomFactor,
        &uiWaveFormThumbnailChangedCallback, &uiWaveFormSourceChangedCallback,
        &uiWaveFormFilesDroppedCallback, &uiHyperlinkColour, &uiHyperlinkFont, &uiHyperlinkFitTextToSize,
        &uiHyperlinkTextJustification, &uiHyperlinkOpensUrl, &uiHyperlinkUrl, &uiXYSurfaceBgGradientType,
        &uiXYSurfaceBackgroundColour1, &uiXYSurfaceBackgroundColour2, &uiXYSurfaceOutlineGradientType,
        &uiXYSurfaceOutlineColour1, &uiXYSurfaceOutlineColour2, &uiXYSurfaceOutlineThickness,
        &uiXYSurfaceCornerSize, &uiXYSurfaceBgImageResource, &uiXYSurfaceBgImageLayout,
        &uiXYSurfaceBgImageAlpha, &uiXYSurfaceXTrackEnabled, &uiXYSurfaceXTrackColour,
        &uiXYSurfaceXTrackThickness, &uiXYSurfaceYTrackColour, &uiXYSurfaceYTrackThickness,
        &uiXYSurfaceModSectionLocation, &uiXYSurfaceModSectionHeight, &uiXYSurfaceInfoLabelVisible,
        &uiXYSurfaceInfoLabelLocation, &uiXYSurfaceInfoLabelColour, &uiXYSurfaceInfoLabelFont,
        &uiXYSurfaceModulatorBgGradientType, &uiXYSurfaceModulatorBgColour1, &uiXYSurfaceModulatorBgColour2,
        &uiXYSurfaceModulatorOutlineGradientType, &uiXYSurfaceModulatorOutlineColour1,
        &uiXYSurfaceModulatorOutlineColour2, &uiXYSurfaceModulatorOutlineThickness,
        &uiXYSurfaceModulatorWidth, &uiXYSurfaceModulatorHeight, &uiXYSurfaceMaxX, &uiXYSurfaceDestinationX,
        &uiXYSurfaceMaxY, &uiXYSurfaceDestinationY, &uiXYSurfaceGradientColour, &uiXYSurfaceGradientGrain,
        &uiXYSuraceXFlip, &uiXYSuraceYFlip, &uiXYSuraceShowRightClickMenu,
        &uiXYSurfaceDestinationXGroupFilter, &uiXYSurfaceDestinationYGroupFilter, &uiEnvelopeAddPoint,
        &uiEnvelopeRemovePoint, &uiEnvelopeBgGradientType, &uiEnvelopeBgColour1, &uiEnvelopeBgColour2,
        &uiEnvelopeOutlineColour, &uiEnvelopeOutlineThickness, &uiEnvelopeLineColour,
        &uiEnvelopeLineThickness, &uiEnvelopeLineFill, &uiEnvelopeLineFillColour1,
        &uiEnvelopeLineFillColour2, &uiEnvelopeLegendWidth, &uiEnvelopeLegendHeight,
        &uiEnvelopeLegendVisible, &uiEnvelopeLegendBgColour, &uiEnvelopeLegendColour, &uiEnvelopeLegendFont,
        &uiEnvelopeLegendJustification, &uiEnvelopeLegendOutlineColour, &uiEnvelopeLegendFormat,
        &uiEnvelopePoint, &uiEnvelopePointMinX, &uiEnvelopePointMaxX, &uiEnvelopePointLockY,
        &uiEnvelopePointLockX, &uiEnvelopePointMaxXValue, &uiEnvelopePointMaxYValue, &uiEnvelopePointSize,
        &uiEnvelopePointIndex, &uiEnvelopePointColour, &uiEnvelopePointCorner, &uiEnvelopePointName,
        &uiEnvelopePointPosition, &uiEnvelopePointLabelFormat, &uiEnvelopePointLabelColour,
        &uiEnvelopePointLabelFont, &uiEnvelopePointLabelBgColour, &uiEnvelopePointLabelOutlineColour,
        &uiEnvelopePointLabelVisible, &uiEnvelopePointLinkX, &uiEnvelopePointLinkY,
        &uiEnvelopePointExpressionX, &uiEnvelopePointExpressionValueX, &uiEnvelopePointExpressionY,
        &uiEnvelopePointExpressionValueY, &uiEnvelopePointValueCalculationMethod,
        &uiProgressBarForegroundColour, &uiProgressBarBackgroundColour, &uiProgressBarDisplayPercent,
        &uiSlider, &uiFixedSlider, &uiImageSlider, &uiFixedImageSlider, &uiToggleButton, &uiButton,
        &uiImageButton, &uiCombo, &uiLabel, &uiLCDLabel, &uiGroup, &uiImage, &uiCustomComponent,
        &uiMidiKeyboard, &uiEnvelope, &uiEnvelopeADSR, &uiTabs, &uiPanelEditor, &uiArrow, &uiWaveform,
        &uiHyperlink, &uiXYSurface, &uiListBox, &uiFileListBox, &uiProgressBar, &modulatorReference,
        &midiMessageVorelNumber, &midiMessageChannel, &midiMessageVorelValue, &midiMessageType,
        &midiMessageSysExFormula, &midiMessageChannelOverride, &midiMessageMultiList, &midiInChannel,
        &midiOutChannel, &midiDev, &midiDevId, &midiDevType, &midiDevState, &midiDevIndex, &midiDevHandler,
        &midiDeviceErrorState, &midiDeviceManager, &invalid, &top, &bottom, &left, &right, &bottomRight,
        &bottomLeft, &topRight, &topLeft, &over, &under, &lastBrowsedSkinDir, &lastBrowsedComponentDir,
        &luaTreeEditorState, &properties, &vorelOverrides, &uiLuaConsoleSnips, &uiLuaConsoleFiles,
        &uiLuaConsoleLastDir, &uiLuaConsoleInputRemoveAfterRun, &resources, &resource, &resourceSize,
        &resourceLoadedTime, &resourceImage, &resourceImageWidth, &resourceImageHeight,
        &resourceImagePaintMode, &resourceImageOrientation, &resourceBlob, &resourceHash, &resourceLicense,
        &resourceName, &resourceType, &resourceFile, &resourceSourceFile, &resourceData, &resourceExportList,
        &resourcePanelSnapshot, &resourceFont, &vorelEditorBounds, &vorelMaxExportedVstParameters,
        &vorelShutdownDelay, &vorelUseEditorWrapper, &vorelVersionSeparator, &vorelVersionCompressed,
        &vorelMidiMonInputBufferSize, &vorelMidiMonOutputBufferSize, &vorelLogMidiInput, &vorelLogMidiOutput,
        &vorelLogOptions, &vorelLuaDisabled, &vorelLastBrowsedResourceDir, &vorelLogToFile, &vorelLuaDebug,
        &vorelOverwriteResources, &vorelAutoSave, &vorelAutoSaveInterval, &vorelLastBrowsedFileDirectory,
        &vorelOpenWindowState, &vorelRecenetOpenedPanelFiles, &vorelPropertiesAreURLs, &vorelKeyboardMapping,
        &vorelCapabilities, &vorelLastMenuItemId, &vorelNativeAlerts, &vorelNativeFileDialogs,
        &vorelMenuItemBackgroundColour, &vorelMenuItemTextColour, &vorelMenuItemHighlightedTextColour,
        &vorelMenuItemHighlightColour, &vorelMenuItemFont, &vorelMenuItemSeparatorColour,
        &vorelMenuItemHeaderColour, &vorelMenuBarBackgroundColour1, &vorelMenuBarBackgroundColour2,
        &vorelMenuBarTextColour, &vorelMenuBarHeight, &vorelMenuBarHighlightedTextColour,
        &vorelMenuBarHighlightColour, &vorelMenuBarFont, &vorelPrivateKey, &vorelFontSizeBaseValue,
        &vorelScrollbarThickness, &vorelColourScheme, &vorelLookAndFeel, &vorelTabBarDepth, &luaMethodName,
        &luaManagerMethods, &luaMethodEditor, &luaMethodEditorFont, &luaMethodEditorBgColour,
        &luaMethodGroup, &luaMethodCode, &luaMethodSource, &luaMethodSourcePath, &luaMethodLinkedProperty,
        &luaMethod, &luaManager, &luaMethodValid, &luaModulatorValueChange, &luaModulatorComponentChange,
        &luaModulatorPropertyChanged, &luaModulatorMidiPatternChanged, &luaModulatorGetValueForMIDI,
        &luaModulatorGetValueFromMIDI, &luaPanelLoaded, &luaPanelModulatorValueChanged, &luaPanelBeforeLoad,
        &luaPanelMidiReceived, &luaPanelMidiMultiReceived, &luaPanelMidiChannelChanged,
        &luaPanelPaintBackground, &luaPanelSaved, &luaPanelResized, &luaPanelOSCReceived,
        &luaPanelProgramChanged, &luaPanelGlobalChanged, &luaPanelMenubarCustom, &luaPanelMessageHandler,
        &luaPanelFileDragDropHandler, &luaPanelFileDragEnterHandler, &luaPanelFileDragExitHandler,
        &luaPanelResourcesLoaded, &luaPanelSaveState, &luaPanelRestoreState, &luaPanelMidiSnapshotPre,
        &luaPanelMidiSnapshotPost, &luaMidiLibrarySend, &luaMidiLibraryRequest, &luaMidiLibraryProcess,
        &luaMidiLibraryConfirm, &luaMidiLibraryUndefined, &luaTransProcess, &luaTransDataUnpack,
        &luaTransDataPack, &luaTransRequest, &luaTransRequestData, &luaTransResponseData, &luaTransConfData,
        &luaTransInfo, &luaTransTimeout, &luaTransNameData, &luaVorelSaveState, &luaVorelRestoreState,
        &luaAudioProcessBlock, &midiBufferEditor, &midiBufferEditorLeft, &midiBufferEditorRight,
        &midiBufferEditorSource, &midiBufferEditorFilePath, &midiBufferEditorContent,
        &midiBufferEditorCodeEditor, &midiFilter
    };
}

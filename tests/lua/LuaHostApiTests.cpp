/*
 * Exercises the host classes exactly as a script sees them: C++ builds a small panel, then tables
 * of Lua snippets run against it and compare text. A new fixture object is made for each test, so
 * nothing a script changes carries over to the next test. Within one table the rows share a single
 * Lua state and run in order, so globals such as m, d or x set by one row are used by later ones.
 * Modulator changes come back through two Lua callbacks that append to the globals changes and
 * globals, which lets a row check what was reported and in which order.
 */
#include "lua/LuaScriptRows.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "components/VorelComponent.h"
#include "lua/VorelLuaRectangle.h"
#include "midi/VorelLoopbackMidiBackend.h"
#include "midi/VorelMIDIDeviceManager.h"

// The script face of the system's own classes, driven from Lua over one small panel: three CC
// modulators with values and a custom property, a label and a custom component.
namespace
{
    using Row = VorelTest::ScriptRow;

    // Builds the shared panel in its constructor, so a test body starts with five modulators and
    // both callbacks in place. Many expected values depend on this setup: the names, the creation
    // order, the values 64, 20 and 100, the custom indexes and the myGroup texts. Changing any of
    // them means going through the tables below.
    struct LuaHostApi : public ::testing::Test
    {
        // Creates the Lua methods first, then the modulators that refer to them, then drains the
        // message loop so that work left over from the setup does not run in the middle of a test.
        LuaHostApi()
        {
            auto& p = *f.panel;
            p.setBootstrapState (false);
            p.setRestoreState (false);
            // The text holds four zeros. The global variables test writes index 2, which lies
            // within them, and index 40, which lies beyond them.
            p.setProperty (Ids::panelGlobalVariables, "0:0:0:0", false);
            // The methods exist before the modulators name them.
            f.methods().addMethod ({}, "onChange",
                                   "function onChange(mod, value, source)\n"
                                   "  changes = (changes or '') .. mod:getName() .. '=' .. value .. '/' .. source .. ';'\n"
                                   "end", {}, juce::Uuid(), false);
            // Appends index=value; to the global globals in the same way onChange does for
            // changes. Both cope with a nil global, so a row can reset its log by assigning nil
            // before it acts.
            f.methods().addMethod ({}, "onGlobal",
                                   "function onGlobal(index, value) globals = (globals or '') .. index .. '=' .. value .. ';' end",
                                   {}, juce::Uuid(), false);
            // The last numbers are the custom indexes 0, 1 and 2, which fix the order in which
            // values are packed into and read out of memory blocks. Two modulators share the group
            // filter and one has amp, so group searches can return both several hits and a single
            // one.
            addCc ("Cutoff", 74, 64, 0, "filter");
            addCc ("Resonance", 71, 20, 1, "filter");
            addCc ("Volume", 7, 100, 2, "amp");
            // Custom index -1 keeps the label and the custom component out of the packed value
            // data: the plain encoding test expects three bytes for the three CC modulators,
            // although the panel has five modulators.
            add ("Title", Ids::uiLabel).setProperty (Ids::modulatorCustomIndex, -1, false);
            add ("Display", Ids::uiCustomComponent).setProperty (Ids::modulatorCustomIndex, -1, false);

            p.setProperty (Ids::luaPanelGlobalChanged, "onGlobal", false);
            VorelTest::runMessageLoopUntilIdle();
        }

        // Creates a modulator, gives it a component and a name, and returns it so the caller can
        // set more properties. Nothing here deletes the pointer it gets from the panel.
        VorelModulator& add (const juce::String& name, const juce::Identifier& type)
        {
            auto* m = f.panel->createNewModulator (type);

            // The component type is set only when creation did not already produce a component, so
            // an existing one is not replaced.
            if (m->getComponent() == nullptr)
                m->setComponentType (type);

            m->setProperty (Ids::name, name, false);
            return *m;
        }

        // Makes a slider with the range 0 to 127 whose message is a control change with the given
        // controller number. The range is set before the value, so values such as 100 lie inside
        // it by the time setValue runs.
        void addCc (const juce::String& name, int number, int value, int index, const juce::String& group)
        {
            auto& m = add (name, Ids::uiSlider);
            m.setProperty (Ids::modulatorMax, 127, false);
            m.setProperty (Ids::modulatorMin, 0, false);
            auto& tree = m.getMidiMessage()->getMessageTree();
            // The type is stored as an int, and scripts read it back as a number: the Resonance
            // message answers 71 for its number and 0 for its type.
            tree.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
            tree.setProperty (Ids::midiMessageVorelNumber, number, nullptr);
            m.setProperty (Ids::modulatorCustomIndex, index, false);
            m.setProperty ("myGroup", group, false);
            // The hook is named before the first setValue, so the initial value may itself be
            // logged in changes. This is why rows that check changes assign nil to it first.
            m.setProperty (Ids::luaModulatorValueChange, "onChange", false);
            m.getProcessor().setValue (value, changedByGUI);
            VorelTest::runMessageLoopUntilIdle();
        }

        // Hands the table to the shared row runner together with this test's fixture, so the
        // scripts see the panel built above.
        void runRows (const Row* rows, size_t count)     { VorelTest::runScriptRows (f, rows, count); }

        // Owns the panel, the Lua state, the scripted dialogs and the manager the tests reach
        // into. It is a member, so it is built before the constructor body uses it and lives until
        // the test ends.
        VorelTest::LuaPanelFixture f;
    };
}

// Covers the lookups that return one modulator or component, where a name that is not found or a
// component of another class gives nil and not an error, and the searches that return tables.
TEST_F (LuaHostApi, PanelConstantsLookupsAndSearches)
{
    // A row is a script to run, an expression to evaluate afterwards and the text expected from
    // it. When the expression is empty, the third text is part of the error message the script has
    // to raise. The constant is registered as InstanceSingleRestriced, and the second row pins
    // that the other spelling raises an error instead of reading as nil. The two kinds of search
    // differ in shape: getModulatorsWithProperty packs its hits, while getModulatorsWildcard keeps
    // one slot for each modulator and puts 0 where it did not match. '*E' with true ignores case,
    // so slot 1 (Cutoff) is 0, slots 2 and 3 are Resonance and Volume, and slot 5 (Display) is 0.
    const Row rows[] = {
        { "", "VorelPanel.InstanceSingleRestriced", "2" },
        { "x = VorelPanel.InstanceSingleRestricted", "", "no static 'InstanceSingleRestricted' in class 'VorelPanel'" },
        { "", "VorelPanel.InstanceSingleRestrictedEngine", "5" },
        { "", "VorelPanel.Split7Bits + VorelPanel.EncodeDSI + VorelPanel.NotifyWarning + VorelPanel.PanelFileExport", "12" },
        { "", "panel:getNumModulators()", "5" },
        { "", "panel:getModulatorByName('Volume'):getValue()", "100" },
        { "", "panel:getModulator('Volume'):getName() .. panel:getModulatorByName('Volume'):getValue()", "Volume100" },
        { "", "panel:getModulatorByName('Nothing')", "nil" },
        { "", "panel:getModulator('Nothing')", "nil" },
        { "", "panel:getModulatorByIndex(1):getName()", "Resonance" },
        { "", "panel:getModulatorByIndex(-1) ~= nil", "true" },
        { "", "panel:isRestoring() == panel:getRestoreState()", "true" },
        { "panel:setProgramState(true)", "panel:getProgramState()", "true" },
        { "panel:setProgramState(false)", "panel:getProgramState()", "false" },
        { "", "panel:getSlider('Cutoff') ~= nil and panel:getSliderComponent('Cutoff') ~= nil", "true" },
        { "", "panel:getSlider('Title')", "nil" },
        { "", "panel:getComponent('Title') ~= nil", "true" },
        { "", "panel:getLabel('Title'):getOwner():getName()", "Title" },
        { "", "panel:getCombo('Cutoff')", "nil" },
        { "", "panel:getComponent('Nothing')", "nil" },
        { "", "panel:getSlider('Cutoff'):getValue()", "64" },
        { "", "panel:getModulatorWithProperty('modulatorCustomIndex', 2):getName()", "Volume" },
        { "", "panel:getModulatorWithProperty('myGroup', 'amp'):getName()", "Volume" },
        { "t = panel:getModulatorsWithProperty('myGroup', 'filter')",
          "t[1]:getName() .. ',' .. t[2]:getName() .. ',' .. tostring(t[3])", "Cutoff,Resonance,nil" },
        { "t = panel:getModulatorsWildcard('*', false)", "#t", "5" },
        { "t = panel:getModulatorsWildcard('*E', true)",
          "tostring(t[1]) .. ',' .. t[2]:getName() .. ',' .. t[3]:getName() .. ',' .. tostring(t[5])", "0,Resonance,Volume,0" },
        { "t = panel:getModulatorsWildcard('f*', 'myGroup', false)", "t[2]:getName() .. ',' .. tostring(t[3])", "Resonance,0" },
        { "", "panel:dumpDebugData() == nil", "true" },
        { "panel:getInputComparator():foo()", "", "unregistered class" },
        { "panel:getModulatorByName(1, 2, 3)", "", "No matching overload" },
    };

    runRows (rows, std::size (rows));
}

// The panel's value hook hears every value that reaches a modulator's tree, with the modulator
// and the value, before the modulator's own method (which gets the source too); an unchanged value
// reaches neither.
TEST_F (LuaHostApi, ThePanelValueHookRunsBeforeTheModulatorMethod)
{
    f.methods().addMethod ({}, "onPanelValue",
                           "function onPanelValue(mod, value)\n"
                           "  changes = (changes or '') .. 'panel ' .. mod:getName() .. '=' .. value .. ';'\n"
                           "end", {}, juce::Uuid(), false);
    // Named only in this test, so the logs in the other tests hold the modulator method's entries
    // alone.
    f.panel->setProperty (Ids::luaPanelModulatorValueChanged, "onPanelValue", false);

    // The 5 after the slash is VorelModulator.changedByLua. The last row sets Volume to 9 and then
    // to 10 in one script and expects a single report with 10 from each hook: sets made within one
    // script are merged, and the hooks see the final value only.
    const Row rows[] = {
        { "changes = nil; panel:getModulator('Cutoff'):setValue(71, false)", "changes", "panel Cutoff=71;Cutoff=71/5;" },
        { "changes = nil; panel:getModulator('Cutoff'):setValue(71, false)", "changes", "nil" },
        { "changes = nil; panel:getModulator('Volume'):setValue(9, false); panel:getModulator('Volume'):setValue(10, false)",
          "changes", "panel Volume=10;Volume=10/5;" },
    };

    runRows (rows, std::size (rows));
}

// Checks which calls to setValue are reported to onChange, and that the various getters of a
// modulator agree with each other on its name, value and range.
TEST_F (LuaHostApi, ValuesReachTheValueChangeMethodWithTheirSource)
{
    // Setting 70 a second time logs nothing, but the form with three arguments and both flags true
    // reports 70 again although it has not changed. A call to getMidiMessage without an argument
    // means the output device's message. The modulatorIsStatic property makes getMidiMessage
    // answer nil, and the next row sets it back to 0 to show that the message returns. The numeric
    // constants are pinned because scripts may have stored them.
    const Row rows[] = {
        { "changes = nil; panel:getModulator('Cutoff'):setValue(70, false)", "changes", "Cutoff=70/5;" },
        { "changes = nil; panel:getModulator('Cutoff'):setValue(70, false)", "changes", "nil" },
        { "changes = nil; panel:getModulator('Cutoff'):setValue(70, true, true)", "changes", "Cutoff=70/5;" },
        { "changes = nil; panel:getModulator('Volume'):setModulatorValue(3, false, true, false)",
          "panel:getModulator('Volume'):getModulatorValue()", "3" },
        { "", "panel:getModulator('Volume'):getValue() == panel:getModulator('Volume'):getModulatorValue()", "true" },
        { "m = panel:getModulator('Resonance')", "m:getName() .. m:getLuaName() .. m:getModulatorName()", "ResonanceResonanceResonance" },
        { "", "m:getMaxModulatorValue() .. ',' .. m:getMinModulatorValue() .. ',' .. m:getMaxNonMapped()", "127,0,127" },
        { "", "m:getComponent():getValue()", "20" },
        { "", "m:getMidiMessage():toString() == m:getMidiMessage(VorelMIDIDeviceManager.outputDevice):toString()", "true" },
        { "", "m:getMidiMessage(VorelMIDIDeviceManager.controllerDevice) ~= nil", "true" },
        { "", "m:getMidiMessage():getNumber() .. ',' .. m:getMidiMessage():getType()", "71,0" },
        { "", "VorelModulator.changeByUnknown", "8" },
        { "x = VorelModulator.changedByUnknown", "", "no static 'changedByUnknown'" },
        { "", "VorelModulator.changedByLua", "5" },
        { "m:setPropertyInt('modulatorIsStatic', 1)", "m:getMidiMessage()", "nil" },
        { "m:setPropertyInt('modulatorIsStatic', 0)", "m:getMidiMessage() ~= nil", "true" },
        { "m:setRestoreState(true)", "m:isRestoring() and m:getRestoreState()", "true" },
        { "m:setRestoreState(false)", "m:isRestoring()", "false" },
        { "m:setValue('x', false)", "", "No matching overload" },
    };

    runRows (rows, std::size (rows));
}

// Covers the panel's numbered variables and the packing of many modulator values into one memory
// block, ordered by a property that the script names.
TEST_F (LuaHostApi, GlobalVariablesAndModulatorData)
{
    // An index outside the variables reads as 0 and does not call onGlobal. In the plain encoding
    // with one byte per value, 64, 20 and 100 become 40 14 64 in order of custom index. The
    // reverse call hands bytes 05, 06 and 07 to indexes 0, 1 and 2, and each modulator reports its
    // new value with the Lua source number 5, in that same order.
    const Row rows[] = {
        { "globals = nil; panel:setGlobalVariable(2, 9)", "panel:getGlobalVariable(2) .. ' ' .. globals", "9 2=9;" },
        { "globals = nil; panel:setGlobalVariable(40, 9)", "panel:getGlobalVariable(40) .. ' ' .. tostring(globals)", "0 nil" },
        { "d = panel:getModulatorValuesAsData('modulatorCustomIndex', VorelPanel.EncodeNormal, 1, false)", "d:toHexString(1)", "40 14 64" },
        { "d = panel:getModulatorValuesAsData('modulatorCustomIndex', VorelPanel.EncodeDSI, 2, false)", "d:toHexString(1)", "40 00 14 00 64 00 00 00" },
        { "d = panel:getModulatorValuesAsData('modulatorCustomIndex', VorelPanel.EncodeNormal, 1, 2, 1, false)", "d:toHexString(1)", "00" },
        { "changes = nil; panel:setModulatorValuesFromData(MemoryBlock('05 06 07'), 'modulatorCustomIndex', VorelPanel.EncodeNormal, 0, 1, false)",
          "panel:getModulator('Resonance'):getValue() .. ' ' .. changes", "6 Cutoff=5/5;Resonance=6/5;Volume=7/5;" },
    };

    runRows (rows, std::size (rows));
}

// Builds messages from hex text, from Lua tables in a wrapper and from memory blocks. Text that
// does not parse still gives an object; the script learns of the failure from
// getInitializationResult and not from a Lua error.
TEST_F (LuaHostApi, MidiMessagesFromTextTablesAndWrappers)
{
    // Channels count from 1 while the status byte counts from 0, so setChannel(3) turns b0 into
    // b2. An empty text is a failed initialisation, but an empty table is accepted as a valid one.
    // The result 513 is two constants joined as text, 5 for SysEx and 13 for MidiClockStart, and
    // not a sum.
    const Row rows[] = {
        { "m = VorelMidiMessage('b0 07 64')", "m:getType() .. ' ' .. m:getChannel() .. ' ' .. m:getNumber() .. ' ' .. m:getValue()", "0 1 7 100" },
        { "m:setChannel(3); m:setValue(5)", "m:toString()", "b2 07 05" },
        { "m = VorelMidiMessage('F0 41 10 F7')", "m:getType() .. ' ' .. m:getSize()", "5 4" },
        { "", "m:getData():toHexString(1) == m:getLuaData():toHexString(1) and m:getData():getSize() == m:getSize()", "true" },
        { "m = VorelMidiMessage('zz')", "m:getInitializationResult():getErrorMessage()", "Initial string is not a valid HEX data string" },
        { "m = VorelMidiMessage('')", "m:getInitializationResult():failed()", "true" },
        { "m = VorelMidiMessage(VorelLuaObjectWrapper({ 0x90, 60, 127 }))", "m:getType() .. ' ' .. m:toString()", "3 90 3c 7f" },
        { "m = VorelMidiMessage(VorelLuaObjectWrapper({}))", "m:getInitializationResult():wasOk()", "true" },
        { "m = VorelMidiMessage(VorelLuaObjectWrapper({ 1, 'x' }))", "", "" },
        { "m = VorelMidiMessage(MemoryBlock('c0 05'))", "m:getType() .. ' ' .. m:getNumber()", "7 5" },
        { "", "VorelMidiMessage.SysEx .. VorelMidiMessage.MidiClockStart", "513" },
        { "m = VorelMidiMessage()", "", "No matching" },
    };

    runRows (rows, std::size (rows));
}

// Covers the utils functions that need no dialog. The packing rows turn 8-bit data into bytes that
// fit MIDI's 7-bit data range and back again.
TEST_F (LuaHostApi, UtilitiesVersionsAndDsiPacking)
{
    // Each group of up to seven bytes is preceded by a byte that collects their top bits, the
    // first byte's in bit 0. For 81 02 83 04 85 06 87 the bits 0, 2, 4 and 6 are set, which gives
    // 1 + 4 + 16 + 64 = 85, or 55 in hex, followed by the low seven bits of each byte. Eight bytes
    // therefore need two groups and ten bytes. Unpacking a lone leading byte at the end adds
    // nothing, so nine bytes give seven. Uncapped, 20000 bytes would pack to 22858 and unpack to
    // 17500; the smaller sizes expected here pin the output limits.
    const Row rows[] = {
        { "", "utils.getVersionMajor() .. utils.getVersionMinor() .. utils.getVersionRevision()", "5623" },
        { "", "utils.getVersionString()", "5.6.23" },
        { "", "utils.getPi() == math.pi", "true" },
        { "", "utils.packDsiData(MemoryBlock('81 02 83 04 85 06 87')):toHexString(1)", "55 01 02 03 04 05 06 07" },
        { "", "utils.packDsiData(MemoryBlock('ff')):toHexString(1)", "01 7f" },
        { "", "utils.packDsiData(MemoryBlock('80 00 00 00 00 00 00 80')):toHexString(1)", "01 00 00 00 00 00 00 00 01 00" },
        { "", "utils.packDsiData(MemoryBlock()):toHexString(1)", "00" },
        { "", "utils.unpackDsiData(MemoryBlock('55 01 02 03 04 05 06 07')):toHexString(1)", "81 02 83 04 85 06 87" },
        { "", "utils.unpackDsiData(MemoryBlock('01 7f')):toHexString(1)", "ff" },
        { "", "utils.unpackDsiData(MemoryBlock('00 01 02')):getSize() .. ' ' .. utils.unpackDsiData(MemoryBlock('00 01 02 03 04 05 06 07 00')):getSize()", "2 7" },
        { "big = MemoryBlock(20000, true)", "utils.packDsiData(big):getSize()", "16530" },
        { "", "utils.unpackDsiData(big):getSize()", "16536" },
        { "", "utils.unpackDsiData(utils.packDsiData(MemoryBlock('00 7f 80 ff 10 20 30 40 50'))):toHexString(1)", "00 7f 80 ff 10 20 30 40 50" },
        { "", "utils.getMidiInputDevices():size() >= 0", "true" },
        { "utils.packDsiData(VorelLuaMemoryBlock(2, true))", "", "No matching overload" },
    };

    runRows (rows, std::size (rows));

    // Input past the limits is dropped without a word.
    f.linesOf (VorelLogLevel::LuaError);
    // Goes through the lines gathered for the Lua error level and prints the offending one on
    // failure. The 20000-byte rows above are what would produce such a message.
    for (auto& line : f.levelLines)
        EXPECT_FALSE (line.message.contains ("does not fit") || line.message.contains ("limit")) << line.message;
}

// Replaces the real dialogs with queued answers, so no window opens, and then checks both what the
// scripts received and what the dialog service was asked to show.
TEST_F (LuaHostApi, UtilitiesAskThroughTheDialogService)
{
    const auto chosen = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("patch.syx");
    // The answers are used up in call order, so the rows below must stay in step with these lists.
    // The single 0 makes questionWindow return false. The one text serves the first input window,
    // and the second finds none left, which stands for a cancelled dialog. The same goes for the
    // one file: opening gets it, and saving gets an empty path.
    f.dialogs.answers = { 0 };
    f.dialogs.texts = { "typed" };
    f.dialogs.files = { chosen };
    // Three results for the three calls that open several files: one file, two files and none. The
    // files need not exist on disk, since only their names are compared.
    f.dialogs.fileLists = { { chosen }, { chosen.getSiblingFile ("a.syx"), chosen.getSiblingFile ("b.syx") }, {} };

    // openMultipleFilesWindow fills the table the script passes in. Chosen files replace the old
    // contents, so 'old' is gone after the second call, while an empty choice leaves the table
    // alone and 'kept' survives.
    const Row rows[] = {
        { "utils.infoWindow('Title', 'Text'); utils.warnWindow('Careful', 'Text')", "1", "1" },
        { "", "utils.questionWindow('Q', 'Sure?', 'Yes', 'No')", "false" },
        { "", "utils.askForTextInputWindow('T', 'M', 'initial', 'Name', false, 'OK', 'Cancel')", "typed" },
        // Cancelled: nil, not the field's text as if the first button was pressed.
        { "", "tostring(utils.askForTextInputWindow('T', 'M', 'initial', 'Secret', true, 'Use', 'Skip'))", "nil" },
        { "", "utils.openFileWindow('Open', File(''), '*.syx', true):getFileName()", "patch.syx" },
        { "t = {}; utils:openMultipleFilesWindow('Open', File(''), '*.syx', true, t)", "t[1]:getFileName() .. tostring(t[2])", "patch.syxnil" },
        { "t = { 'old' }; utils:openMultipleFilesWindow('Open', File(''), '*.syx', true, t)",
          "t[1]:getFileName() .. ' ' .. t[2]:getFileName() .. ' ' .. tostring(t[3])", "a.syx b.syx nil" },
        { "t = { 'kept' }; utils:openMultipleFilesWindow('Open', File(''), '*.syx', true, t)", "t[1]", "kept" },
        { "", "utils.saveFileWindow('Save', File(''), '*.syx', true):getFullPathName()", "" },
    };

    runRows (rows, std::size (rows));
    // The information and the warning window both count as message, which makes two; the question
    // is the single okCancel call.
    EXPECT_EQ (2, f.dialogs.count ("message"));
    EXPECT_EQ (1, f.dialogs.count ("okCancel"));
    // An ASSERT and not an EXPECT, because the next lines index both entries and must not run if
    // one is missing.
    ASSERT_EQ (2u, f.dialogs.textInputOptions.size());
    const auto& plain = f.dialogs.textInputOptions[0];
    const auto& secret = f.dialogs.textInputOptions[1];
    // The fifth script argument decides whether the field hides its text: false for the first
    // window and true for the second. The joined texts check that the label and both buttons
    // arrive in the right order.
    EXPECT_TRUE (plain.icon == VorelDialogs::Icon::question && ! plain.password);
    EXPECT_EQ (juce::String ("Name|OK|Cancel"), plain.fieldLabel + "|" + plain.firstButtonText + "|" + plain.secondButtonText);
    EXPECT_TRUE (secret.password);
    EXPECT_EQ (juce::String ("Secret|Use|Skip"), secret.fieldLabel + "|" + secret.firstButtonText + "|" + secret.secondButtonText);
}

// Pins how the script's memory block treats values, offsets and counts outside its bounds.
// Out-of-range access is clipped, ignored or read as zero, while a negative size is an error.
TEST_F (LuaHostApi, MemoryBlockBounds)
{
    // Numbers keep their low eight bits, so 256 is stored as 00 and -1 as ff. A range that starts
    // inside the block is padded with zeros, but one that starts at -1 is all zeros. With a
    // negative offset copyFrom skips that many source bytes, giving 02 03 00 00, whereas copyTo
    // shifts the output and leaves a zero in front, giving 00 01 02. An append that meets 'x'
    // keeps the 10 before it, so the block ends in 0a. insert takes the count before the position
    // and clips both. Inserting or copying a block into itself behaves as if the source had been
    // read first, even where the two overlap.
    const Row rows[] = {
        { "b = VorelLuaMemoryBlock({ 240, 65, 256, -1 })", "b:getSize() .. ' ' .. b:toHexString(1)", "4 f0 41 00 ff" },
        { "", "b:getByte(-1) .. b:getByte(4) .. b:getByte(0)", "00240" },
        { "b:setByte(4, 1); b:setByte(-3, 1); b:setByte(1, 0x1ff)", "b:toHexString(0)", "f0ff00ff" },
        { "s = VorelLuaMemoryBlock({ 1, 2, 3 })", "s:getRange(2, 4):toHexString(1) .. '|' .. s:getRange(-1, 4):toHexString(1)", "03 00 00 00|00 00 00 00" },
        { "", "VorelLuaMemoryBlock({ 0x0a, 0xff }):toHexString(1)", "0a ff" },
        { "", "VorelLuaMemoryBlock({ 0, 65 }):toString() == ''", "true" },
        { "", "VorelLuaMemoryBlock({ 65, 1, 66, 0, 67 }):toSafeString()", "A B" },
        { "a = VorelLuaMemoryBlock(); a:append(7); a:append(VorelLuaObjectWrapper({ 8, 9 }))", "a:toHexString(1)", "07 08 09" },
        { "a:append(VorelLuaObjectWrapper({ 10, 'x' }))", "", "" },
        { "", "a:toHexString(1)", "07 08 09 0a" },
        { "a:loadFromHexString('01 02 03')", "a:toHexString(1)", "01 02 03" },
        { "d = VorelLuaMemoryBlock(4, true); d:copyFrom(s, 2, 3)", "d:toHexString(1)", "00 00 01 02" },
        { "d = VorelLuaMemoryBlock(4, true); d:copyFrom(s, 0, 99)", "d:toHexString(1)", "01 02 03 00" },
        { "d = VorelLuaMemoryBlock(4, true); d:copyFrom(s, -1, 3)", "d:toHexString(1)", "02 03 00 00" },
        { "d = VorelLuaMemoryBlock(2, true); s:copyTo(d, 1, 99)", "d:toHexString(1)", "02 03" },
        { "d = VorelLuaMemoryBlock(3, true); s:copyTo(d, -1, 3)", "d:toHexString(1)", "00 01 02" },
        { "d = VorelLuaMemoryBlock({ 9, 9 }); d:insert(s, 99, 1)", "d:toHexString(1)", "09 01 02 03 09" },
        { "d:insert(d, 5, 100)", "d:toHexString(1)", "09 01 02 03 09 09 01 02 03 09" },
        { "d:copyFrom(d, 1, 10)", "d:toHexString(0)", "09090102030909010203" },
        { "d:removeSection(2, 100)", "d:toHexString(1)", "09 09" },
        { "d:removeSection(-1, 1); d:removeSection(5, 1)", "d:toHexString(1)", "09 09" },
        { "x = VorelLuaMemoryBlock(-1, true)", "", "negative size" },
        { "x = s:getRange(0, -1)", "", "negative size" },
        { "x = VorelLuaMemoryBlock({ 1, 'x' })", "", "" },
        { "s:getData()", "", "getData" },
    };

    runRows (rows, std::size (rows));
}

// Works one number through a chain of bit operations, so each row depends on the value the
// previous one left behind.
TEST_F (LuaHostApi, BigIntegerBitsAndText)
{
    // setRange(4, 3) sets bits 4 to 6, which is 16 + 32 + 64 = 112, and clearing bit 5 leaves 80,
    // or 0050 in four hex digits. Writing 0xff into four bits keeps only 1111, giving f50 in hex;
    // shifting right by 4 leaves 245 and shifting left by 2 gives 980. Negative bits are dropped
    // one by one: setRange(-2, 3) covers -2, -1 and 0, so only bit 0 is set. The very high bit
    // 2000000 is ignored as well. A base that is not supported gives an empty text.
    const Row rows[] = {
        { "i = VorelLuaBigInteger(0)", "i:getBit(0)", "false" },
        { "i:setRange(4, 3)", "i:getBitRangeAsInt(0, 8)", "112" },
        { "i:clearRange(5, 1)", "i:getBitRangeAsInt(0, 8)", "80" },
        { "i:setBit(200, true)", "i:getBit(200) and not i:getBit(199) and not i:getBit(-1)", "true" },
        { "i:clearBit(200)", "i:toString(16, 4)", "0050" },
        { "i:setBitRangeAsInt(8, 4, 0xff)", "i:toString(2, 0)", "111101010000" },
        { "i:shiftBits(-4, 0)", "i:toString(10, 0)", "245" },
        { "i:shiftBits(2, 0)", "i:toString(10, 0)", "980" },
        { "", "i:getBitRangeAsInt(-5, 8)", "0" },
        { "i:setBit(-1, true); i:setRange(-2, 3); i:setBit(2000000, true)", "i:toString(2, 0)", "1111010101" },
        { "", "VorelLuaBigInteger(-5):toString(10, 0)", "-5" },
        { "", "VorelLuaBigInteger(5):toString(7, 0)", "" },
        { "z = VorelLuaBigInteger(0); z:shiftBits(3, 0)", "z:toString(10, 1)", "0" },
        { "i:clear()", "i:toString(10, 1) .. tostring(i:getBit(2))", "0false" },
    };

    runRows (rows, std::size (rows));
}

// Checks the integer rectangle's edges, clamping and set operations. Its toString prints x, y,
// width and height in that order.
TEST_F (LuaHostApi, RectangleArithmetic)
{
    // The rectangles are placed in the Lua state from C++, and the rows then derive others from
    // them. The second has a negative width and no height, to exercise the degenerate cases.
    luabind::globals (f.state())["r"] = VorelLuaRectangle (10, 20, 30, 40);
    luabind::globals (f.state())["odd"] = VorelLuaRectangle (0, 0, -3, 0);

    // The aspect ratio 30/40 is 0 in integer arithmetic, and a height of 0 also answers 0. Moving
    // one edge keeps the opposite one: withTop(30) leaves the bottom at 60, so the height becomes
    // 30. An edge pushed past its opposite drags it along and leaves size 0, as withRight(5) does
    // with 5 20 0 40. Negative sizes become 0. The right and bottom edges are exclusive, so x = 40
    // is not contained and rectangles that merely touch do not intersect. A union with an empty
    // rectangle gives the other one back. The with and translated calls return copies, which is
    // why translated(0, 0) is used to get one that may be changed.
    const Row rows[] = {
        { "", "r:toString()", "10 20 30 40" },
        { "", "r:getRight() .. ' ' .. r:getBottom() .. ' ' .. r:getCentreX() .. ' ' .. r:getCentreY()", "40 60 25 40" },
        { "", "r:getAspectRatio() .. ' ' .. odd:getAspectRatio() .. ' ' .. odd:getCentreX()", "0 0 -1" },
        { "", "r:withWidth(-5):toString() .. '|' .. r:withPosition(1, 2):toString()", "10 20 0 40|1 2 30 40" },
        { "", "r:withTop(30):toString() .. '|' .. r:withBottom(10):toString()", "10 30 30 30|10 10 30 0" },
        { "", "r:withLeft(0):toString() .. '|' .. r:withRight(5):toString()", "0 20 40 40|5 20 0 40" },
        { "", "r:translated(1, 1):toString() .. '|' .. r:toString()", "11 21 30 40|10 20 30 40" },
        { "c = r:translated(0, 0); c:expand(5, -30)", "c:toString()", "5 50 40 0" },
        { "c = r:translated(0, 0); c:reduce(5, 5)", "c:toString()", "15 25 20 30" },
        { "", "tostring(r:contains(10, 20)) .. tostring(r:contains(40, 20)) .. tostring(r:contains(r:withWidth(5)))", "truefalsetrue" },
        { "", "r:getIntersection(r:translated(20, 20)):toString() .. '|' .. r:getIntersection(r:translated(100, 0)):toString()", "30 40 10 20|0 0 0 0" },
        { "", "r:getUnion(r:translated(20, 20)):toString() .. '|' .. r:getUnion(odd):toString()", "10 20 50 60|10 20 30 40" },
        { "c = r:translated(0, 0)", "tostring(c:enlargeIfAdjacent(r:translated(30, 0))) .. ' ' .. c:toString()", "true 10 20 60 40" },
        { "c = r:translated(0, 0)", "tostring(c:reduceIfPartlyContainedIn(r:withX(0):withY(0):withWidth(20):withHeight(100))) .. ' ' .. c:toString()", "true 20 20 20 40" },
        { "c = r:translated(0, 0); c:setLeft(0); c:setBottom(10)", "c:toString()", "0 10 40 0" },
        { "", "tostring(r:intersects(r:translated(29, 39))) .. tostring(r:intersects(r:translated(30, 0)))", "truefalse" },
        { "x = VorelLuaRectangle()", "", "" },
    };

    runRows (rows, std::size (rows));
}

// Checks the converter's handling of a nil source, which gives zeroed output of the requested
// length, and of a negative count, which is an error.
TEST_F (LuaHostApi, AudioConverterFromScripts)
{
    const Row rows[] = {
        { "", "converter:convertToUInt8(nil, 4, 0, 0, true):toHexString(1)", "00 00 00 00" },
        { "", "VorelLuaAudioConverter() ~= nil", "true" },
        { "converter:convertToUInt8(nil, -1, 0, 0, true)", "", "negative" },
    };

    runRows (rows, std::size (rows));
}

// A script may keep a device in a variable while the device list is rebuilt. The test checks that
// such a variable still names the same device, still open, and can still close it.
TEST_F (LuaHostApi, DevicesStayUsableAcrossARefresh)
{
    // The loopback backend replaces the machine's MIDI ports, so the result does not depend on the
    // hardware present. Each added port is listed both as an output and as an input.
    auto loopback = std::make_shared<VorelLoopbackMidiBackend>();
    loopback->addPort ("Synth Out");
    loopback->addPort ("Other Out");
    f.manager.manager->getMidiDeviceManager().setBackend (loopback);

    // The text 20 is two outputs followed by zero OSC inputs. An index past the end gives the
    // placeholder name -- None, but nil when the device itself is asked for. The variable d is
    // fetched before refreshDevices and used after it, so the order of the last rows matters.
    const Row rows[] = {
        { "", "VorelMIDIDeviceManager.serialDevice .. VorelMIDIDeviceManager.opened .. VorelMIDIDeviceManager.error", "712" },
        { "", "devices:getNumDevices(VorelMIDIDeviceManager.outputDevice) .. devices:getNumDevices(VorelMIDIDeviceManager.oscInputDevice)", "20" },
        { "", "devices:getDeviceName(9, VorelMIDIDeviceManager.outputDevice)", "-- None" },
        { "", "devices:getDeviceByIndex(9, VorelMIDIDeviceManager.outputDevice)", "nil" },
        { "", "devices:getDeviceByName('Nothing', VorelMIDIDeviceManager.outputDevice, false)", "nil" },
        { "d = devices:getDeviceByName('Synth Out', VorelMIDIDeviceManager.outputDevice, true)", "d:getName() .. tostring(d:getState())", "Synth Outtrue" },
        { "", "devices:getManagedDevices(VorelMIDIDeviceManager.inputDevice):size()", "2" },
        { "devices:refreshDevices()", "d:getName() .. tostring(d:getState())", "Synth Outtrue" },
        { "d:closeDevice()", "d:getState()", "false" },
    };

    runRows (rows, std::size (rows));
}

// Checks lookup of resources by name and by index, and what their content looks like to a script,
// for one binary file and one XML file.
TEST_F (LuaHostApi, ResourcesByNameAndIndex)
{
    // Declared first so that the folder outlives the rows, one of which asks whether the
    // resource's file exists.
    VorelTest::TemporaryFolder art;
    const auto file = art.folder.getChildFile ("dump.bin");
    // The length is passed explicitly because the bytes are data and not text. They include ff,
    // which shows that values above 7f come back unchanged.
    ASSERT_TRUE (file.replaceWithData ("\x01\x02\xff", 3));
    ASSERT_TRUE (f.panel->getResourceManager().addResource (file, "dump").wasOk());
    const auto layout = art.folder.getChildFile ("layout.xml");
    ASSERT_TRUE (layout.replaceWithText ("<layout width=\"3\"><part/></layout>"));
    ASSERT_TRUE (f.panel->getResourceManager().addResource (layout, "layout").wasOk());

    // The result -10 is -1 for the missing name followed by index 0 for dump, which was added
    // first. Asking for XML from content that is not XML gives nil. asData hands out a copy: after
    // d:setByte(0, 9) the resource still answers 01 02 ff.
    const Row rows[] = {
        { "", "resources:getNumResources()", "2" },
        { "x = resources:getResource('layout'):asXml()", "x:getIntAttribute('width', 0) .. x:getFirstChildElement():getTagName()", "3part" },
        { "", "resources:getResource('dump'):asXml()", "nil" },
        { "", "resources:getResource('nothing')", "nil" },
        { "", "resources:getResourceIndex('nothing') .. resources:getResourceIndex('dump')", "-10" },
        { "", "resources:getResource(5)", "nil" },
        { "", "resources:getResourceIndex('layout') >= 0", "true" },
        { "r = resources:getResource('dump')", "r:getName() .. ' ' .. r:getTypeDescription() .. ' ' .. r:getType() .. ' ' .. r:getSize()", "dump Data 5 3" },
        { "", "resources:getResource(0):asData():toHexString(1)", "01 02 ff" },
        { "d = r:asData(); d:setByte(0, 9)", "r:asData():toHexString(1)", "01 02 ff" },
        { "", "r:getFile():existsAsFile()", "true" },
    };

    runRows (rows, std::size (rows));
}

// Covers JUCE's own MidiMessage, MidiBuffer and iterator as registered for scripts, with emphasis
// on short or odd messages and on sizes given by the script.
TEST_F (LuaHostApi, FrameworkMidiMessagesAndBuffers)
{
    // noteOn is ambiguous because a Lua number fits both of its velocity overloads, so note
    // messages are built from raw bytes here. Meta events without data answer with defaults: 4/4
    // for the time signature and 0 for the tempo. The huge denominator is stored as an exponent,
    // 1e, meaning 2 to the power 30. The iterator still delivers the event at 10 after b:clear(),
    // so it works on its own copy of the events. Adding c to itself at offset 5 gives events at 0
    // and 5, and again at offset 100 gives four with the last at 105; clear(0, 6) then removes the
    // first two.
    const Row rows[] = {
        { "", "MidiMessage.fps24 .. MidiMessage.fps30 .. MidiMessage.mmc_stop .. MidiMessage.mmc_pause", "0319" },
        { "x = MidiMessage.mmc_8", "", "no static 'mmc_8' in class 'MidiMessage'" },
        { "m = MidiMessage(0x90, 60, 100, 0)",
          "m:getNoteNumber() .. ' ' .. m:getChannel() .. ' ' .. tostring(m:isNoteOn(false)) .. ' ' .. m:getVelocity()", "60 1 true 100" },
        { "x = MidiMessage.noteOn(1, 60, 100)", "", "Ambiguous" },
        { "", "MidiMessage.controllerEvent(2, 7, 99):getRawData():toHexString(1)", "b1 07 63" },
        { "s = MidiMessage.createSysExMessage(MemoryBlock('41 10 42'))",
          "s:getRawData():toHexString(1) .. '|' .. s:getSysExData():toHexString(1) .. '|' .. s:getSysExDataSize()", "f0 41 10 42 f7|41 10 42|3" },
        { "", "MidiMessage.createSysExMessage(MemoryBlock('41 10 42'), 2):getRawData():toHexString(1)", "f0 41 10 f7" },
        { "x = MidiMessage.createSysExMessage(MemoryBlock('41'), 5)", "", "5 bytes asked of a memory block of 1" },
        { "x = MidiMessage.createSysExMessage(MemoryBlock('41'), -1)", "", "-1 bytes asked" },
        { "", "MidiMessage.programChange(1, 5):getSysExData():getSize() .. MidiMessage.programChange(1, 5):getMetaEventData():getSize()", "00" },
        { "n, d = MidiMessage.timeSignatureMetaEvent(3, 8):getTimeSignatureInfo()", "n .. '/' .. d", "3/8" },
        { "n, d = MidiMessage(0xff, 0x58, 0):getTimeSignatureInfo()", "n .. '/' .. d", "4/4" },
        { "t = MidiMessage.timeSignatureMetaEvent(4, 2147483647)", "t:getMetaEventLength() .. ' ' .. t:getMetaEventData():toHexString(1)", "4 04 1e 01 60" },
        { "", "MidiMessage.tempoMetaEvent(500000):getTempoSecondsPerQuarterNote() .. ' ' .. MidiMessage(0xff, 0x51, 0):getTempoSecondsPerQuarterNote()", "0.5 0" },
        { "", "MidiMessage.getControllerName(7) .. '|' .. MidiMessage.getGMInstrumentName(500) .. '|'", "Volume (coarse)||" },
        { "", "MidiMessage.getMidiNoteName(60, true, true, 3) .. ' ' .. MidiMessage.getMidiNoteInHertz(69, 440)", "C3 440" },
        { "", "tostring(MidiMessage.midiClock():isMidiClock()) .. MidiMessage():getRawDataSize() .. MidiMessage.getMessageLengthFromFirstByte(0xc0)", "true22" },
        { "v = VorelMidiMessage(MidiMessage.controllerEvent(1, 74, 5))", "v:getType() .. ' ' .. v:getNumber() .. ' ' .. v:getValue()", "0 74 5" },
        { "b = MidiBuffer(); b:addEvent(MidiMessage.controllerEvent(1, 7, 1), 10); b:addEvent(MidiMessage(0x90, 60, 100, 0), 5)",
          "b:getNumEvents() .. ' ' .. b:getFirstEventTime() .. ' ' .. b:getLastEventTime()", "2 5 10" },
        { "it = MidiBufferIterator(b); e = MidiMessage(); ok, pos = it:getNextEvent(e)", "tostring(ok) .. ' ' .. pos .. ' ' .. e:getNoteNumber()", "true 5 60" },
        { "b:clear(); ok, pos = it:getNextEvent(e)", "tostring(ok) .. ' ' .. pos .. ' ' .. e:getControllerNumber() .. ' ' .. b:getNumEvents()", "true 10 7 0" },
        { "", "it:getNextEvent(e)", "false" },
        { "it:setNextSamplePosition(6); ok, pos = it:getNextEvent(e)", "pos", "10" },
        { "c = MidiBuffer(MidiMessage.midiStart()); c:addEvents(c, 0, 10, 5); c:addEvents(c, 0, -1, 100)", "c:getNumEvents() .. ' ' .. c:getLastEventTime()", "4 105" },
        { "c:clear(0, 6)", "c:getNumEvents() .. ' ' .. c:getFirstEventTime()", "2 100" },
        { "c:swapWith(b)", "tostring(c:isEmpty()) .. b:getNumEvents()", "true2" },
        { "b:ensureSize(1e12)", "", "more than a MIDI buffer may hold" },
        { "b:addEvent(5, 0)", "", "No matching overload" },
    };

    runRows (rows, std::size (rows));
}

// Checks sample buffers and the conversion from raw bytes into them. Channel and sample ranges are
// tested before use, and a range outside the buffer raises an error that names it.
TEST_F (LuaHostApi, AudioBuffersAndTheConverter)
{
    // Unsigned bytes are centred on 80 hex: 00 becomes -1 and ff becomes 127/128 = 0.9921875. With
    // one input channel, channel 1 stays silent. The 16-bit data is little endian, so 00 40 is 0.5
    // and 00 c0 is -0.5, one for each channel. Buffer b then holds 0.5 * 0.5 = 0.25, and adding
    // the 0.5 once more gives 0.75. The end of a range in the messages is exclusive: start 3 and
    // length 2 reads as samples 3 to 5 of a buffer with 4.
    const Row rows[] = {
        { "a = AudioSampleBuffer(2, 4)", "a:getNumChannels() .. ' ' .. a:getNumSamples() .. ' ' .. a:getMagnitude(0, 4)", "2 4 0" },
        { "converter:convertUInt8(MemoryBlock('00 80 ff 40'), a, 4, 1, true); lo, hi = a:findMinMax(0, 0, 4)",
          "lo .. ' ' .. hi .. ' ' .. a:getMagnitude(1, 0, 4)", "-1 0.9921875 0" },
        { "converter:convertInt16(MemoryBlock('00 40 00 c0'), a, 2, 2, true)", "a:getMagnitude(1, 0, 4) .. ' ' .. a:getRMSLevel(1, 2, 2)", "0.5 0" },
        { "b = AudioSampleBuffer(1, 4); b:copyFrom(0, 0, a, 0, 0, 2); b:applyGain(0, 4, 0.5)", "b:getMagnitude(0, 0, 4)", "0.25" },
        { "b:addFrom(0, 0, a, 0, 0, 2, 1.0)", "b:getMagnitude(0, 4)", "0.75" },
        { "b:clear(0, 1, 3)", "b:getMagnitude(0, 1, 3) .. ' ' .. b:getMagnitude(0, 0, 1)", "0 0.75" },
        { "b:clear()", "b:getMagnitude(0, 4)", "0" },
        { "a:clear(2, 0, 1)", "", "channel 2 is outside the buffer's 2 channels" },
        { "a:applyGain(0, 3, 2, 0.5)", "", "samples 3 to 5 are outside the buffer's 4 samples" },
        { "a:clear(-1, 2)", "", "samples -1 to 1 are outside" },
        { "b:copyFrom(0, 0, a, 0, 2, 4)", "", "copyFrom: samples 2 to 6" },
        { "lo, hi = a:findMinMax(0, 0, 5)", "", "findMinMax" },
        { "x = AudioSampleBuffer(-1, 4)", "", "no size a buffer may have" },
        { "x = AudioSampleBuffer(64, 100000000)", "", "no size a buffer may have" },
        { "a:setSize(1, 2, true, true, false)", "a:getNumChannels() .. a:getNumSamples()", "12" },
        { "a:setSize(1, -2, true, true, false)", "", "no size a buffer may have" },
        { "a:getArrayOfChannels()", "", "" },
    };

    runRows (rows, std::size (rows));
}

// Covers the lifetime of XML elements that a script holds while the tree around them changes. An
// element stays usable as long as it exists, and one that was deleted raises a readable error.
TEST_F (LuaHostApi, XmlElementsStayValidOrSaySo)
{
    // An element added to a parent remains the same element, so the id set on k afterwards shows
    // up in x. Holding k2 keeps its document alive after x is dropped and collected. Removing with
    // false detaches the element together with its children, while true deletes it and makes c an
    // error. XmlElement(q) is a separate copy, so a new attribute on it does not appear on q.
    // Adding r to itself inserts a copy of r as it was, which avoids a cycle: the inner r holds
    // only b.
    const Row rows[] = {
        { "x = XmlElement('panel'); c = x:createNewChildElement('mod'); c:setAttribute('name', 'Cutoff'); c:setAttribute('value', 64); c:setAttribute('ratio', 0.5)",
          "x:createDocument('', true, false, 'UTF-8', 60)", "<panel><mod name=\"Cutoff\" value=\"64\" ratio=\"0.5\"/></panel>" },
        { "", "x:getChildElement(0):getIntAttribute('value', 0) .. ' ' .. tostring(x:getChildElement(5)) .. ' ' .. x:getChildByName('mod'):getStringAttribute('name')", "64 nil Cutoff" },
        { "k = XmlElement('knob'); x:addChildElement(k); k:setAttribute('id', 1)",
          "x:getNumChildElements() .. ' ' .. x:getChildByName('knob'):getIntAttribute('id', 0) .. ' ' .. tostring(x:containsChildElement(k))", "2 1 true" },
        { "x:removeChildElement(c, true); y = c:getTagName()", "", "this element was deleted or taken out of its document" },
        { "", "x:getNumChildElements() .. x:getFirstChildElement():getTagName()", "1knob" },
        { "k2 = x:getFirstChildElement(); x = nil; k = nil; collectgarbage(); collectgarbage()", "k2:getTagName() .. k2:getIntAttribute('id', 0)", "knob1" },
        { "p = XmlElement('a'); q = p:createNewChildElement('b'); q:createNewChildElement('c'); p:removeChildElement(q, false)",
          "q:getTagName() .. p:getNumChildElements() .. q:getNumChildElements() .. tostring(p:findParentElementOf(q))", "b01nil" },
        { "cp = XmlElement(q); cp:setAttribute('z', 'y')", "tostring(q:hasAttribute('z')) .. tostring(cp:isEquivalentTo(q, false))", "falsefalse" },
        { "r = XmlElement('r'); r:addChildElement(q); r:replaceChildElement(q, cp)",
          "r:getFirstChildElement():getStringAttribute('z') .. ' ' .. tostring(cp:isEquivalentTo(r:getFirstChildElement(), false))", "y true" },
        { "y = q:getTagName()", "", "was deleted" },
        { "r:addChildElement(r)", "r:createDocument('', true, false, 'UTF-8', 0)", "<r><b z=\"y\"><c/></b><r><b z=\"y\"><c/></b></r></r>" },
        { "", "XmlElement.createTextElement('hi'):getText()", "hi" },
        { "x = XmlElement('')", "", "needs a tag name" },
        { "r:setAttribute('', 1)", "", "an attribute needs a name" },
        { "", "XmlDocument('<a/>'):getLastParseError()", "" },
    };

    runRows (rows, std::size (rows));
}

// Pins the behaviour of the calls scripts make most, getModulatorByName, getName, getValue and
// setValue, on ordinary input as well as on odd names, a wrong self and missing arguments.
TEST_F (LuaHostApi, FrequentMembersAnswerAsTheRegisteredOnes)
{
    // The doubled backslashes reach Lua as decimal escapes, so \195\169 is the UTF-8 form of one
    // accented letter. A name with an embedded zero byte is not cut off at that byte, or it would
    // still fail to match for another reason; it answers nil. A wrong object or nil passed as self
    // is an overload error. The value 7.9 is cut to 7 before it is stored and reported. The
    // interleaved calls on a and b show that each value lands on its own modulator.
    const Row rows[] = {
        { "m = panel:getModulatorByName('Volume')", "m == panel:getModulator('Volume') and m:getName()", "Volume" },
        // Names beyond ASCII take the registered member's way of reading text.
        { "panel:getModulator('Cutoff'):setPropertyString('name', 'Caf\\195\\169')", "panel:getModulatorByName('Caf\\195\\169'):getName()", "Caf\xc3\xa9" },
        { "", "panel:getModulatorByName('Vol\\0ume')", "nil" },
        { "", "panel:getModulatorByName(String('Volume')):getName()", "Volume" },
        { "x = panel.getModulatorByName(m, 'Volume')", "", "No matching overload" },
        { "x = panel.getModulatorByName(nil, 'Volume')", "", "No matching overload" },
        { "changes = nil; m:setValue(7.9, false)", "m:getValue() .. ' ' .. changes", "7 Volume=7/5;" },
        { "m.setValue(panel, 1, false)", "", "No matching overload" },
        { "a = panel:getModulator('Resonance'); b = panel:getModulator('Volume'); a:setValue(1, false); b:setValue(2, false); a:setValue(3, false)",
          "a:getValue() .. ' ' .. b:getValue()", "3 2" },
        { "m:setValue(5)", "", "No matching overload" },
        { "m:setValue(5, nil)", "", "No matching overload" },
    };

    runRows (rows, std::size (rows));
}

// Modulators and the panel find their members with a direct lookup; a script's own fields on them
// must still be kept per object, shadow members on that object only, and leave methods working.
TEST_F (LuaHostApi, ScriptFieldsOnHostObjectsStayTheirOwn)
{
    // The note field is read back through a second lookup of the same modulator, so the field
    // belongs to the object and not to the variable. Replacing getName on Volume leaves Resonance
    // alone, and assigning nil uncovers the registered method again. An unknown member reads as
    // nil on an object, unlike an unknown static on a class. The sum 6 is the field 1 plus the
    // panel's five modulators.
    const Row rows[] = {
        { "m = panel:getModulator('Volume'); m.note = 'mine'", "m.note .. ' ' .. panel:getModulator('Volume').note", "mine mine" },
        { "", "panel:getModulator('Cutoff').note", "nil" },
        { "", "m:getName() .. ' ' .. m:getPropertyString('myGroup')", "Volume amp" },
        { "m.note = 'again'; m.count = 2", "m.note .. m.count", "again2" },
        { "changes = nil; m:setValue(9, false)", "m:getValue() .. ' ' .. changes", "9 Volume=9/5;" },
        { "m.getName = function() return 'own' end", "m:getName() .. ' ' .. panel:getModulator('Resonance'):getName()", "own Resonance" },
        { "m.getName = nil", "m:getName()", "Volume" },
        { "", "panel:getModulator('Resonance').noSuchMember", "nil" },
        { "panel.counter = 3", "panel.counter + 1 .. ' ' .. panel:getModulator('Cutoff'):getName()", "4 Cutoff" },
        { "x = panel:getModulatorByName('Resonance'); x.y = 1", "x.y + panel:getNumModulators()", "6" },
        { "x.y = nil", "x.y", "nil" },
    };

    runRows (rows, std::size (rows));
}

// Every typed getter, both its names, against one component of each widget class the program
// builds: the component when it is of the getter's class, nil for every other one and for a name
// that no modulator has.
TEST_F (LuaHostApi, TypedGettersFindTheirOwnWidgetClassOnly)
{
    struct Widget { const char* name; const juce::Identifier& type; };
    // One modulator for each widget type, with a name starting with w so that it cannot clash with
    // those of the fixture. A new widget class needs a row here, and one below if it has a typed
    // getter.
    const Widget widgets[] = {
        { "wSlider", Ids::uiSlider },           { "wFixedSlider", Ids::uiFixedSlider },
        { "wImageSlider", Ids::uiImageSlider }, { "wFixedImageSlider", Ids::uiFixedImageSlider },
        { "wButton", Ids::uiButton },           { "wToggleButton", Ids::uiToggleButton },
        { "wImageButton", Ids::uiImageButton }, { "wLabel", Ids::uiLabel },
        { "wLCDLabel", Ids::uiLCDLabel },       { "wCombo", Ids::uiCombo },
        { "wCustom", Ids::uiCustomComponent },  { "wListBox", Ids::uiListBox },
        { "wFileListBox", Ids::uiFileListBox }, { "wWaveform", Ids::uiWaveform },
    };

    // Pairs both names of a getter with the only widget it may return. wCustom has no entry of its
    // own, so it serves purely as a case where each getter has to answer nil.
    struct Getter { const char* longName; const char* shortName; const char* finds; };
    const Getter getters[] = {
        { "getLabelComponent", "getLabel", "wLabel" },
        { "getLCDLabelComponent", "getLCDLabel", "wLCDLabel" },
        { "getToggleButtonComponent", "getToggleButton", "wToggleButton" },
        { "getImageButtonComponent", "getImageButton", "wImageButton" },
        { "getButtonComponent", "getButton", "wButton" },
        { "getComboComponent", "getCombo", "wCombo" },
        { "getSliderComponent", "getSlider", "wSlider" },
        { "getFixedSliderComponent", "getFixedSlider", "wFixedSlider" },
        { "getFixedImageSliderComponent", "getFixedImageSlider", "wFixedImageSlider" },
        { "getImageSliderComponent", "getImageSlider", "wImageSlider" },
        { "getWaveformComponent", "getWaveform", "wWaveform" },
        { "getListBoxComponent", "getListBox", "wListBox" },
        { "getFileListBoxComponent", "getFileListBox", "wFileListBox" },
    };

    for (const auto& widget : widgets)
        add (widget.name, widget.type).setProperty (Ids::modulatorCustomIndex, -1, false);

    // Lets work queued by creating the widgets finish before the lookups start.
    VorelTest::runMessageLoopUntilIdle();

    juce::StringArray names;

    for (const auto& widget : widgets)
        names.add (widget.name);

    // A name no modulator has, so each getter is also asked for something missing.
    names.add ("Nothing");

    // Thirteen getters with two names each, against fourteen widgets and the missing name, make
    // 390 calls. Closely related classes are kept apart too: getSlider('wFixedSlider') has to give
    // nil.
    for (const auto& getter : getters)
        for (const auto* member : { getter.longName, getter.shortName })
            for (const auto& name : names)
            {
                const auto call = juce::String ("panel:") + member + "('" + name + "')";
                // The and/or form turns a nil component into the text nil, so both outcomes can be
                // compared as strings. Going through getOwner():getName() also proves that the
                // right modulator's component came back and not just one of the right class. A
                // script error ends the test, and the message shows the call.
                ASSERT_TRUE (f.run ("c = " + call + "; result = c and c:getOwner():getName() or 'nil'")) << call;
                EXPECT_EQ ((name == getter.finds ? name : juce::String ("nil")).toStdString(), f.getText ("result")) << call;
            }
}

// The mouse questions of a component, with "include children" and without it, on a component that
// no pointer is over.
TEST_F (LuaHostApi, ComponentMouseQuestionsTakeIncludeChildren)
{
    // Both forms are called because the flag is optional in C++ and a script must be able to leave
    // it out. One argument too many is still refused.
    const Row rows[] = {
        { "c = panel:getComponent('Cutoff')", "c:isMouseOver()", "false" },
        { "", "c:isMouseOver(true)", "false" },
        { "", "c:isMouseOver(false)", "false" },
        { "", "c:isMouseButtonDown()", "false" },
        { "", "c:isMouseButtonDown(true)", "false" },
        { "", "c:isMouseOverOrDragging()", "false" },
        { "", "c:isMouseOverOrDragging(true)", "false" },
        { "", "panel:getLabel('Title'):isMouseOver(true)", "false" },
        { "x = c:isMouseOver(true, true)", "", "No matching overload" },
    };

    runRows (rows, std::size (rows));
}

// getProperty, setProperty and removeProperty take the property's name as a Lua string, on the
// panel, a modulator and a component alike; a name that is no identifier sets nothing.
TEST_F (LuaHostApi, PropertiesByNameOnPanelModulatorAndComponent)
{
    // Reading an absent or removed property gives nil. The custom index comes back as a number,
    // since adding 1 to it gives 8, and the lookup by property sees the new value at once. An
    // empty name or one with a space, such as my note, is ignored without an error, but a name
    // that is not a string matches no overload. The row after removeProperty('') only checks that
    // the script and m still work.
    const Row rows[] = {
        { "panel:setProperty('myNote', 'hello', false)", "panel:getProperty('myNote')", "hello" },
        { "", "panel:getPropertyString('myNote')", "hello" },
        { "panel:removeProperty('myNote')", "panel:getProperty('myNote')", "nil" },
        { "m = panel:getModulator('Volume')", "m:getProperty('myGroup')", "amp" },
        { "m:setProperty('myGroup', 'bass', false)", "m:getPropertyString('myGroup')", "bass" },
        { "m:setProperty('modulatorCustomIndex', 7, false)", "m:getProperty('modulatorCustomIndex') + 1", "8" },
        { "", "panel:getModulatorWithProperty('modulatorCustomIndex', 7):getName()", "Volume" },
        { "c = panel:getComponent('Title')", "c:getProperty('uiType')", "uiLabel" },
        { "c:setProperty('myColour', 'ff00ff00', false)", "c:getPropertyString('myColour')", "ff00ff00" },
        { "c:removeProperty('myColour')", "c:getProperty('myColour')", "nil" },
        { "", "panel:getProperty('noSuchProperty')", "nil" },
        { "", "panel:getProperty('')", "nil" },
        { "panel:setProperty('', 1, false); panel:setProperty('my note', 1, false)", "panel:getProperty('my note')", "nil" },
        { "panel:removeProperty('')", "m:getName()", "Volume" },
        { "x = panel:getProperty(5)", "", "No matching overload" },
        { "x = m:setProperty(nil, 1, false)", "", "No matching overload" },
    };

    runRows (rows, std::size (rows));
}

// The framework members that would hand a script a raw pointer or take one are not there (the
// README names them); what stands for each is.
TEST_F (LuaHostApi, MembersThatWouldPassRawPointersAreLeftOut)
{
    // The members are read with a dot and not called, because an absent member of an object reads
    // as nil. On a class the same read raises an error, which is why readVariableLengthVal is
    // expected in an error text. The raw bytes of a message come as a memory block, and buffers
    // are copied and mixed through calls that take the other buffer itself.
    const Row rows[] = {
        { "c = Component()", "c.getWindowHandle", "nil" },
        { "f = Font(12, 0)", "tostring(f.getGlyphPositions) .. ' ' .. tostring(f:getTypeface().getGlyphPositions)", "nil nil" },
        { "g = GlyphArrangement(); g:addLineOfText(f, 'ab', 0, 0)", "g:getNumGlyphs()", "2" },
        { "b = AudioSampleBuffer(1, 8); s = AudioSampleBuffer(1, 8)",
          "tostring(b.getArrayOfChannels) .. tostring(b.getArrayOfWritePointers) .. tostring(b.addFromWithRamp) .. tostring(b.copyFromWithRamp)",
          "nilnilnilnil" },
        { "b:copyFrom(0, 0, s, 0, 0, 8); b:addFrom(0, 0, s, 0, 0, 8, 1)", "b:getMagnitude(0, 8)", "0" },
        { "x = MidiMessage.readVariableLengthVal", "", "readVariableLengthVal" },
        { "", "MidiMessage(0x90, 60, 100, 0):getRawData():toHexString(1)", "90 3c 64" },
    };

    runRows (rows, std::size (rows));
}

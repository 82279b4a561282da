/*
 * Offers stateless services for scripts: packing bytes into a seven-bit form and back, message and
 * input windows, file choosers, MIDI device names and version numbers. The two packing functions
 * mirror each other and both check the size of their output against dsiOutputLimit. The window
 * functions hand their arguments to the dialog service and turn its answer into a return value,
 * table entries or nil.
 */
#include "lua/VorelLuaUtils.h"
#include "lua/VorelLuaTableHelpers.h"
#include "core/VorelDialogs.h"

namespace
{
    // The one source of the version: the major, minor and revision getters all cut their number
    // out of this text, so it needs three parts separated by dots.
    const char* const versionText = "5.6.23";

    // Leading digits, as the C library reads an integer.
    int leadingInt (const juce::String& text)
    {
        return text.initialSectionContainingOnly ("0123456789").getIntValue();
    }

    // Keeps the order of the device list and any duplicates, so an index into the names matches
    // the index in the list that was passed in.
    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;

        for (const auto& d : devices)
            names.add (d.name);

        return names;
    }
}

// Writes groups of one header byte and up to seven data bytes. Bit n of the header holds the top
// bit of data byte n, and the data bytes keep their low seven bits: 0x81 0x02 becomes 0x01 0x01
// 0x02. Empty input still gives one zero header byte.
LMemoryBlock VorelLuaUtils::packDsiData (const juce::MemoryBlock& data)
{
    const auto* in = static_cast<const juce::uint8*> (data.getData());
    // Clamped because the loop counts in int.
    const int inSize = (int) juce::jmin (data.getSize(), (size_t) std::numeric_limits<int>::max());
    juce::MemoryBlock out;
    juce::uint8 group[8] = {};
    int inGroup = 0;
    int taken = 0;

    for (; taken < inSize; )
    {
        // A full group is written only when another byte follows, so the last group, full or not,
        // is always left for the append after the loop. Clearing it matters because the header
        // bits are set with OR and would otherwise carry over.
        if (inGroup == 7)
        {
            out.append (group, 8);
            juce::zeromem (group, sizeof (group));
            inGroup = 0;
        }

        const auto byte = in[taken++];

        if ((byte & 0x80) != 0)
            group[0] |= (juce::uint8) (1 << inGroup);

        group[1 + inGroup++] = (juce::uint8) (byte & 0x7f);

        // Input past the limit is dropped silently.
        if ((int) out.getSize() + 8 > dsiOutputLimit)
            break;
    }

    // Writes just the header and the bytes in use, so the last group may be shorter than eight.
    out.append (group, (size_t) (1 + inGroup));
    return LMemoryBlock (out);
}

// Reverses packDsiData: every eighth byte, starting with the first, is a header that yields no
// output, and each byte after it gets its top bit back. So 0x01 0x01 0x02 gives 0x81 0x02, and a
// lone header gives an empty block.
LMemoryBlock VorelLuaUtils::unpackDsiData (const juce::MemoryBlock& packed)
{
    const auto* in = static_cast<const juce::uint8*> (packed.getData());
    const size_t inSize = packed.getSize();
    juce::MemoryBlock out;
    juce::uint8 highBits = 0;
    size_t i = 0;

    for (; i < inSize; ++i)
    {
        const auto position = (int) (i % 8);

        if (position == 0)
        {
            highBits = in[i];
            continue;
        }

        auto byte = in[i];

        // Position 1 is the first data byte and belongs to header bit 0, hence the minus one.
        if ((highBits & (1 << (position - 1))) != 0)
            byte |= 0x80;

        out.append (&byte, 1);

        // Input past the limit is dropped silently.
        if ((int) out.getSize() > dsiOutputLimit)
            break;
    }

    return LMemoryBlock (out);
}

void VorelLuaUtils::warnWindow (const juce::String& title, const juce::String& message)
{
    VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, title, message);
}

void VorelLuaUtils::infoWindow (const juce::String& title, const juce::String& message)
{
    VorelDialogs::get().showMessage (VorelDialogs::Icon::info, title, message);
}

// Asking through the dialog service matters for the runaway guard, which restarts its clock while
// such a question waits for the user.
bool VorelLuaUtils::questionWindow (const juce::String& title, const juce::String& message,
                                    const juce::String& firstButton, const juce::String& secondButton)
{
    return VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, title, message, firstButton, secondButton);
}

juce::File VorelLuaUtils::openFileWindow (const juce::String& title, const juce::File& initial,
                                          const juce::String& patterns, bool)
{
    return VorelDialogs::get().chooseFileToOpen (title, initial, patterns);
}

void VorelLuaUtils::openMultipleFilesWindow (const juce::String& title, const juce::File& initial,
                                             const juce::String& patterns, bool, const luabind::object& results)
{
    const auto chosen = VorelDialogs::get().chooseFilesToOpen (title, initial, patterns);

    // The table stays untouched when nothing was chosen; a target that is not a table is noticed
    // only after the window has closed.
    if (chosen.isEmpty() || luabind::type (results) != LUA_TTABLE)
        return;

    for (int i = 0; i < chosen.size(); ++i)
    {
        const auto& file = chosen.getReference (i);
        // Files go to entries 1, 2 and so on through a protected assignment, so a failing
        // metamethod surfaces as an exception. Older entries past the last chosen file remain.
        VorelLuaBinding::setTableEntry (results, i + 1, [&file] (lua_State* L) { luabind::object (L, file).push (L); });
    }
}

juce::File VorelLuaUtils::saveFileWindow (const juce::String& title, const juce::File& initial,
                                          const juce::String& patterns, bool)
{
    return VorelDialogs::get().chooseFileToSave (title, initial, patterns);
}

juce::File VorelLuaUtils::getDirectoryWindow (const juce::String& title, const juce::File& initial)
{
    return VorelDialogs::get().chooseFolder (title, initial);
}

luabind::object VorelLuaUtils::askForTextInputWindow (lua_State* L, const juce::String& title, const juce::String& message,
                                                      const juce::String& initialText, const juce::String& fieldLabel,
                                                      bool password, const juce::String& firstButton,
                                                      const juce::String& secondButton)
{
    VorelDialogs::TextInputOptions options;
    options.icon = VorelDialogs::Icon::question;
    options.fieldLabel = fieldLabel;
    options.password = password;
    options.firstButtonText = firstButton;
    options.secondButtonText = secondButton;

    // Carries the initial text into the window and the user's text back out.
    juce::String answer (initialText);

    if (! VorelDialogs::get().askTextInput (title, message, answer, options))
    {
        // A refused window returns nil, which a script can tell apart from an empty text that was
        // confirmed. The object keeps its own reference to the value, so the stack slot can be
        // popped before returning.
        lua_pushnil (L);
        luabind::object nil (luabind::from_stack (L, -1));
        lua_pop (L, 1);
        return nil;
    }

    return luabind::object (L, answer);
}

juce::StringArray VorelLuaUtils::getMidiInputDevices()     { return namesOf (juce::MidiInput::getAvailableDevices()); }
juce::StringArray VorelLuaUtils::getMidiOutputDevices()    { return namesOf (juce::MidiOutput::getAvailableDevices()); }

int VorelLuaUtils::getVersionMajor()                       { return leadingInt (versionText); }
// The text after the first dot is "6.23", and reading stops at the next dot, which gives 6.
int VorelLuaUtils::getVersionMinor()                       { return leadingInt (juce::String (versionText).fromFirstOccurrenceOf (".", false, false)); }
// The text after the last dot is "23", which gives 23.
int VorelLuaUtils::getVersionRevision()                    { return leadingInt (juce::String (versionText).fromLastOccurrenceOf (".", false, false)); }
juce::String VorelLuaUtils::getVersionString()             { return versionText; }
double VorelLuaUtils::getPi()                              { return juce::MathConstants<double>::pi; }

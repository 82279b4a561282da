#pragma once

#include "core/VorelFramework.h"

// The fixed description of every application command: names, category, default keys, the rule that
// enables it and the state it shows as a tick. The editor evaluates the rules (VorelEditorCommands.cpp).
// Immutable data; any thread.
struct VorelCommandTable
{
    enum class Enabled
    {
        always,             // in every situation
        panel,              // a panel is active
        panelUnrestricted,  // a panel is active and the instance is not the restricted one
        plugin,             // only in the plug-in
        panelPlugin,        // a panel is active, only in the plug-in
        standalone          // only in the stand-alone program
    };

    enum class Ticked
    {
        no,
        editorProperty,     // a bool of the active panel editor's tree
        panelProperty,      // a bool of the active panel
        midiOption          // the bit (id - 0x10000) of the active panel's MIDI options
    };

    struct Key
    {
        int keyCode;
        int modifiers;
    };

    struct Command
    {
        int id;
        const char* name;
        const char* category;
        Enabled enabled;
        Ticked ticked;
        const char* tickProperty;       // for editorProperty and panelProperty
        const char* description;
        Key keys[1];                    // keyCode 0: no default key
    };

    // The row of a command; null for an id that is no command.
    static const Command* find (int commandId);

    // Every registered command, in the order of registration (0x3012 is not among them).
    static const juce::Array<int>& getRegisteredIds();
};

#pragma once

#include "lua/VorelLuaMethodManager.h"
#include "editors/lua/VorelLuaMethodEditor.h"

// Error texts for the method editor, handed from other threads to the message thread.
struct VorelLuaMethodManager::EditorOutput : public juce::AsyncUpdater
{
    explicit EditorOutput (VorelLuaMethodManager& ownerToUse) : owner (ownerToUse) {}
    ~EditorOutput() override { cancelPendingUpdate(); }

    void add (const juce::String& text)
    {
        {
            const juce::ScopedLock sl (pendingLock);
            pending.add (text);
        }

        triggerAsyncUpdate();
    }

    void handleAsyncUpdate() override
    {
        juce::StringArray texts;

        {
            const juce::ScopedLock sl (pendingLock);
            texts.swapWith (pending);
        }

        for (const auto& text : texts)
            write (owner, text);
    }

    static void write (VorelLuaMethodManager& manager, const juce::String& text)
    {
        if (auto* editor = manager.getMethodEditor())
            if (auto* area = editor->getMethodEditArea())
                area->insertOutput (text, juce::Colour (0xffff0000));
    }

    VorelLuaMethodManager& owner;
    juce::CriticalSection pendingLock;
    juce::StringArray pending;
};


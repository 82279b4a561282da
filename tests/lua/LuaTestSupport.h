#pragma once

#include "application/VorelManagerFixture.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "panel/VorelPanel.h"
#include "support/AnsweringDialogs.h"
#include "core/VorelIds.h"

namespace VorelTest
{
    // A headless manager with one panel and its script engine, the process log captured.
    struct LuaPanelFixture
    {
        explicit LuaPanelFixture (bool luaDisabled = false)
        {
            if (luaDisabled)
                manager.manager->setProperty (Ids::vorelLuaDisabled, true);

            panel = std::make_unique<VorelPanel> (*manager.manager, "Scripts");
        }

        ~LuaPanelFixture()
        {
            panel.reset();
            log.log->removeListener (&levelCapture);
        }

        VorelLuaManager& lua()                  { return *panel->getLuaManager(); }
        VorelLuaMethodManager& methods()        { return lua().getMethodManager(); }
        lua_State* state()                      { return lua().getLuaState(); }

        // Runs code in the main state; fails the test with Lua's message when it does not run.
        bool run (const juce::String& code)
        {
            const bool ok = lua().runCode (code, "test");
            EXPECT_TRUE (ok) << lua().getLastError();
            return ok;
        }

        // Runs a chunk that must fail; gives its error text.
        juce::String runError (const juce::String& code)
        {
            EXPECT_FALSE (lua().runCode (code, "test"));
            return lua().getLastError();
        }

        luabind::object global (const char* name)   { return luabind::globals (state())[name]; }

        template <typename T>
        T get (const char* name)                    { return luabind::object_cast<T> (global (name)); }

        std::string getText (const char* name)      { return luabind::object_cast<std::string> (global (name)); }

        // Lines of a level delivered by the log so far.
        juce::StringArray linesOf (VorelLogLevel level)
        {
            runMessageLoopUntilIdle();
            juce::StringArray result;

            for (auto& line : levelLines)
                if (line.level == level)
                    result.add (line.message);

            return result;
        }

        struct LevelCapture : public VorelLog::Listener
        {
            explicit LevelCapture (juce::Array<VorelLogMessage>& target) : lines (target) {}
            void messageLogged (const VorelLogMessage& message) override    { lines.add (message); }
            juce::Array<VorelLogMessage>& lines;
        };

        LogCapture log;
        juce::Array<VorelLogMessage> levelLines;
        LevelCapture levelCapture { levelLines };
        bool listening = (log.log->addListener (&levelCapture), true);
        ManagerFixture manager;
        std::unique_ptr<VorelPanel> panel;
        // Boxes that earlier tests left on their way to the message thread are delivered first.
        AnsweringDialogs& dialogs = (runMessageLoopUntilIdle(), installAnsweringDialogs());
    };
}

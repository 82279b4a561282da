// libFuzzer entry for the script API: every class and member that is registered for scripts, found
// at run time in the binding layer's class registry (so a member is fuzzed the day it is added), and
// every global function of the binding layer, called with argument tuples drawn from a table of
// hostile values and of objects of any class (also ones whose owner is gone), in a panel's own
// script state under the runaway limit. A call may give a result or a script error; a crash, a
// sanitizer report, a call that keeps its thread busy past the limit or memory past libFuzzer's bound
// fails. Each input is a sequence of calls in a panel that lives for a few hundred inputs (making
// one costs far more than the calls); a call past the limit is printed with the calls before it,
// and VOREL_FUZZ_TRACE=1 prints every call before it is made (run it on a kept input).
#include "FuzzHeadless.h"
#include "application/VorelManager.h"
#include "panel/VorelPanel.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaRunawayGuard.h"
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>
#include <fuzzer/FuzzedDataProvider.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <set>

namespace
{
    // A member to call: a function of a class's table, a constructor (the class called), or a global function.
    struct Member
    {
        std::string className;      // empty for a global function
        std::string name;           // empty for a constructor
    };

    // Members left out, each for a reason outside the program: they change files and folders of the
    // machine (the check runs as an unprivileged user as well), start other programs, or open
    // windows and wait for someone to close them. The debugger's read waits, once the method editor
    // is open, for the user to type the next command at its prompt.
    bool isLeftOut (const std::string& className, const std::string& name)
    {
        if (className == "VorelLuaDebugger" && name == "read")
            return true;

        static const std::set<std::string> fileSystem {
            "deleteFile", "deleteRecursively", "moveFileTo", "copyFileTo", "copyDirectoryTo", "replaceFileIn",
            "create", "createDirectory", "replaceWithText", "replaceWithData", "appendText", "appendData",
            "setLastModificationTime", "setLastAccessTime", "setCreationTime", "setReadOnly", "setExecutePermission",
            "moveToTrash", "createSymbolicLink", "startAsProcess", "revealToUser", "writeToFile", "saveAs",
            "createOutputStream", "writeTo", "setAsCurrentWorkingDirectory", "setFileHidden", "setFileReadOnly",
            "setFileExecutable", "launchInDefaultBrowser", "openDocument", "addToDesktop", "enterModalState" };
        static const std::set<std::string> programsAndWindows { "VorelNative", "FileChooser", "AlertWindow", "DialogWindow" };

        return fileSystem.count (name) > 0 || programsAndWindows.count (className) > 0
            || name.rfind ("save", 0) == 0 || name.rfind ("write", 0) == 0 || name.rfind ("launch", 0) == 0
            || name.rfind ("run", 0) == 0 || name.rfind ("show", 0) == 0 || name.rfind ("browse", 0) == 0;
    }

    // The standard library's global functions: fuzzed elsewhere, and some of them load files.
    bool isLibraryGlobal (const std::string& name)
    {
        static const std::set<std::string> library {
            "assert", "collectgarbage", "dofile", "error", "getfenv", "getmetatable", "ipairs", "load", "loadfile",
            "loadstring", "module", "next", "pairs", "pcall", "print", "rawequal", "rawget", "rawset", "require",
            "select", "setfenv", "setmetatable", "tonumber", "tostring", "type", "unpack", "xpcall", "gcinfo",
            "newproxy" };
        return library.count (name) > 0;
    }

    // Every member registered in the state, in an order that does not depend on addresses.
    std::vector<Member> findMembers (lua_State* L)
    {
        std::vector<Member> members;
        auto* registry = luabind::detail::class_registry::get_registry (L);

        for (const auto& [type, crep] : registry->get_classes())
        {
            if (crep == nullptr || crep->name() == nullptr || *crep->name() == 0)
                continue;

            const std::string className (crep->name());
            lua_getglobal (L, className.c_str());

            if (! lua_isnil (L, -1) && ! isLeftOut (className, {}))
                members.push_back ({ className, {} });

            lua_pop (L, 1);

            // The members of its objects, and what Class.name finds (the statics among them).
            std::set<std::string> names;

            for (int table = 0; table < 2; ++table)
            {
                if (table == 0)
                    crep->get_table (L);
                else
                    crep->get_default_table (L);

                for (lua_pushnil (L); lua_next (L, -2) != 0; lua_pop (L, 1))
                    if (lua_type (L, -2) == LUA_TSTRING && lua_isfunction (L, -1))
                        if (const std::string name (lua_tostring (L, -2)); name != "__gc" && ! isLeftOut (className, name))
                            names.insert (name);

                lua_pop (L, 1);
            }

            for (const auto& name : names)
                members.push_back ({ className, name });
        }

        lua_pushvalue (L, LUA_GLOBALSINDEX);

        for (lua_pushnil (L); lua_next (L, -2) != 0; lua_pop (L, 1))
            if (lua_type (L, -2) == LUA_TSTRING && lua_iscfunction (L, -1))
                if (const std::string name (lua_tostring (L, -2)); ! isLibraryGlobal (name) && ! isLeftOut ({}, name))
                    members.push_back ({ {}, name });

        lua_pop (L, 1);

        std::sort (members.begin(), members.end(), [] (const Member& a, const Member& b)
        {
            return std::tie (a.className, a.name) < std::tie (b.className, b.name);
        });

        return members;
    }

    juce::int64 processorMilliseconds()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (juce::int64) t.tv_sec * 1000 + t.tv_nsec / 1000000;
    }

    constexpr int poolSize = 48;

    // The calls made last, printed with a call past the limit.
    std::deque<std::string> recentCalls;

    void printRecentCalls()
    {
        std::fprintf (stderr, "ScriptApiFuzzer: the last calls made, the newest last:\n");

        for (const auto& c : recentCalls)
            std::fprintf (stderr, "  %s\n", c.c_str());
    }

    // One input's panel: its state, the objects that calls gave (the pool, kept in the registry),
    // and the calls made so far.
    class Session
    {
    public:
        Session (VorelManager& manager, const std::vector<Member>& membersToCall, bool traceCalls)
            : panel (std::make_unique<VorelPanel> (manager, "Fuzz")),
              L (panel->getLuaManager()->getLuaState()),
              members (membersToCall),
              trace (traceCalls)
        {
            lua_newtable (L);
            poolRef = luaL_ref (L, LUA_REGISTRYINDEX);

            // The objects every panel's scripts reach as globals start the pool.
            const VorelLuaStateLock::ScopedLockType sl (panel->getLuaManager()->getStateLock());
            lua_pushvalue (L, LUA_GLOBALSINDEX);

            for (lua_pushnil (L); lua_next (L, -2) != 0; lua_pop (L, 1))
                if (lua_type (L, -1) == LUA_TUSERDATA && luabind::detail::get_instance (L, -1) != nullptr)
                    addToPool (-1);

            lua_pop (L, 1);
        }

        ~Session()
        {
            luaL_unref (L, LUA_REGISTRYINDEX, poolRef);
            panel.reset();
        }

        void call (FuzzedDataProvider& input)
        {
            const auto& member = members[input.ConsumeIntegralInRange<size_t> (0, members.size() - 1)];
            const VorelLuaStateLock::ScopedLockType sl (panel->getLuaManager()->getStateLock());
            const int top = lua_gettop (L);

            if (! pushFunction (member))
            {
                lua_settop (L, top);
                return;
            }

            juce::String described = member.className + (member.name.empty() ? "" : ":" + member.name) + " (";
            int arguments = 0;

            // Members of a class take the object first: mostly one of its own class.
            if (! member.className.empty() && ! member.name.empty() && input.ConsumeIntegralInRange (0, 7) != 0)
            {
                pushObjectOf (member.className, input);
                described << "<object>";
                ++arguments;
            }

            for (int i = input.ConsumeIntegralInRange (0, 5); --i >= 0;)
            {
                described << (arguments > 0 ? ", " : "") << pushHostile (input);
                ++arguments;
            }

            described << ")";

            if (trace)
                std::fprintf (stderr, "call %s\n", described.toRawUTF8());

            recentCalls.push_back (described.toStdString());

            if (recentCalls.size() > 32)
                recentCalls.pop_front();

            const auto started = processorMilliseconds();
            const int status = lua_pcall (L, arguments, LUA_MULTRET, 0);
            const auto used = processorMilliseconds() - started;

            if (used > VorelLuaRunawayGuard::getLimitMs() + 1000)
            {
                std::fprintf (stderr, "ScriptApiFuzzer: %s kept its thread busy for %lld ms, past the limit\n",
                              described.toRawUTF8(), (long long) used);
                printRecentCalls();
                std::abort();
            }

            if (status == 0)
                for (int i = top + 1; i <= lua_gettop (L); ++i)
                    if (lua_type (L, i) == LUA_TUSERDATA && luabind::detail::get_instance (L, i) != nullptr)
                        addToPool (i);

            lua_settop (L, top);
        }

        // Lets go of an object of the pool and collects garbage: objects that hang on it (a child
        // handle of a document, say) may then refer to what is gone.
        void dropObject (FuzzedDataProvider& input)
        {
            const VorelLuaStateLock::ScopedLockType sl (panel->getLuaManager()->getStateLock());
            lua_rawgeti (L, LUA_REGISTRYINDEX, poolRef);
            const int count = (int) lua_objlen (L, -1);

            if (count > 0)
            {
                const int index = input.ConsumeIntegralInRange (1, count);
                lua_rawgeti (L, -1, count);
                lua_rawseti (L, -2, index);
                lua_pushnil (L);
                lua_rawseti (L, -2, count);
            }

            lua_pop (L, 1);
            lua_gc (L, LUA_GCCOLLECT, 0);
        }

    private:
        bool pushFunction (const Member& member)
        {
            if (member.className.empty())
            {
                lua_getglobal (L, member.name.c_str());
                return lua_isfunction (L, -1);
            }

            lua_getglobal (L, member.className.c_str());

            if (member.name.empty())
                return ! lua_isnil (L, -1);

            lua_pop (L, 1);

            for (const auto& [type, crep] : luabind::detail::class_registry::get_registry (L)->get_classes())
            {
                if (crep != nullptr && crep->name() != nullptr && member.className == crep->name())
                {
                    crep->get_table (L);
                    lua_getfield (L, -1, member.name.c_str());

                    if (! lua_isfunction (L, -1))
                    {
                        lua_pop (L, 2);
                        crep->get_default_table (L);
                        lua_getfield (L, -1, member.name.c_str());
                    }

                    lua_remove (L, -2);
                    return lua_isfunction (L, -1);
                }
            }

            return false;
        }

        static std::string classOf (lua_State* L, int index)
        {
            auto* object = luabind::detail::get_instance (L, index);
            return object != nullptr && object->crep() != nullptr && object->crep()->name() != nullptr
                     ? std::string (object->crep()->name()) : std::string();
        }

        void addToPool (int index)
        {
            if (index < 0)
                index = lua_gettop (L) + 1 + index;

            lua_rawgeti (L, LUA_REGISTRYINDEX, poolRef);
            const int count = (int) lua_objlen (L, -1);
            lua_pushvalue (L, index);
            lua_rawseti (L, -2, count < poolSize ? count + 1 : (int) (nextSlot++ % poolSize) + 1);
            lua_pop (L, 1);
        }

        // An object of the pool, of the class asked for when there is one (else of any class).
        void pushObjectOf (const std::string& className, FuzzedDataProvider& input)
        {
            lua_rawgeti (L, LUA_REGISTRYINDEX, poolRef);
            const int count = (int) lua_objlen (L, -1);
            std::vector<int> ofClass;

            for (int i = 1; i <= count; ++i)
            {
                lua_rawgeti (L, -1, i);

                if (classOf (L, -1) == className)
                    ofClass.push_back (i);

                lua_pop (L, 1);
            }

            if (! ofClass.empty())
                lua_rawgeti (L, -1, ofClass[input.ConsumeIntegralInRange<size_t> (0, ofClass.size() - 1)]);
            else if (count > 0)
                lua_rawgeti (L, -1, input.ConsumeIntegralInRange (1, count));
            else
                lua_pushnil (L);

            lua_remove (L, -2);
        }

        // One hostile argument; gives how it is shown in the trace.
        juce::String pushHostile (FuzzedDataProvider& input)
        {
            static const double numbers[] = {
                0.0, 1.0, -1.0, 2.0, 7.0, 255.0, 256.0, 65535.0, 1048576.0, (double) INT_MAX, (double) INT_MIN,
                2147483648.0, 4294967296.0, -2147483649.0, 9007199254740992.0, 1e38, -1e38, 1e300, 0.5, -0.5, 1e-30,
                std::nan (""), HUGE_VAL, -HUGE_VAL };
            constexpr int numNumbers = (int) (sizeof (numbers) / sizeof (numbers[0]));

            const int kind = input.ConsumeIntegralInRange (0, numNumbers + 14);

            if (kind < numNumbers)
            {
                lua_pushnumber (L, numbers[kind]);
                return juce::String (numbers[kind]);
            }

            switch (kind - numNumbers)
            {
                case 0:  lua_pushnil (L); return "nil";
                case 1:  lua_pushboolean (L, 1); return "true";
                case 2:  lua_pushboolean (L, 0); return "false";
                case 3:  lua_pushliteral (L, ""); return "''";
                case 4:  lua_pushliteral (L, "x"); return "'x'";
                case 5:  lua_pushliteral (L, "%s%n%d\\0 <>&\"'"); return "'%s%n...'";
                case 6:  lua_pushlstring (L, "\xff\xfe\0\xc0\x80", 5); return "'<bad UTF-8>'";
                case 7:
                {
                    const std::string huge ((size_t) 1 << 20, 'A');
                    lua_pushlstring (L, huge.data(), huge.size());
                    return "<1 MB string>";
                }
                case 8:  lua_newtable (L); return "{}";
                case 9:
                    luaL_dostring (L, "return { 1, 2, 3, x = 'y' }");
                    return "{ 1, 2, 3, x = 'y' }";
                case 10:
                    luaL_dostring (L, "return function (...) return ... end");
                    return "<function>";
                case 11:
                    luaL_dostring (L, "return function() error ('from a callback') end");
                    return "<failing function>";
                case 12:
                    lua_pushlightuserdata (L, this);
                    return "<light userdata>";
                default:
                    pushObjectOf ({}, input);
                    return "<object of any class>";
            }
        }

        std::unique_ptr<VorelPanel> panel;
        lua_State* L;
        const std::vector<Member>& members;
        const bool trace;
        int poolRef = LUA_NOREF;
        juce::uint32 nextSlot = 0;
    };

    struct ScriptApi : VorelFuzz::Headless
    {
        ScriptApi()
        {
            manager->setDefaults();
            manager->attachSubTrees();

            VorelPanel probe (*manager, "Members");
            members = findMembers (probe.getLuaManager()->getLuaState());
            std::fprintf (stderr, "ScriptApiFuzzer: %d members to call\n", (int) members.size());
        }

        std::unique_ptr<VorelManager> manager = std::make_unique<VorelManager> (nullptr, &log);
        std::vector<Member> members;
        const bool trace = juce::SystemStats::getEnvironmentVariable ("VOREL_FUZZ_TRACE", {}) == "1";

        // The panel the next input's calls go to.
        Session& session()
        {
            if (current == nullptr || ++inputs % inputsPerPanel == 0)
            {
                current.reset();
                current = std::make_unique<Session> (*manager, members, trace);
            }

            return *current;
        }

        static constexpr int inputsPerPanel = 500;
        std::unique_ptr<Session> current;
        int inputs = 0;
    };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static ScriptApi api;

    if (api.members.empty())
        return 0;

    FuzzedDataProvider input (data, size);

    auto& session = api.session();

    for (int calls = 0; calls < 24 && input.remaining_bytes() > 0; ++calls)
    {
        if (input.ConsumeIntegralInRange (0, 15) == 0)
            session.dropObject (input);
        else
            session.call (input);
    }

    // Lines logged and timers started by the calls are delivered.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    return 0;
}

#include "lua/VorelLuaManager.h"
#include "lua/framework/LStateAccess.h"
#include "lua/VorelLuaConstructorGuard.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaMultiTimer.h"
#include "lua/VorelLuaUtils.h"
#include "lua/VorelLuaAudioConverter.h"
#include "lua/VorelLuaDebugger.h"
#include "lua/VorelLuaRunawayGuard.h"
#include "lua/framework/LAudioFormatManager.h"
#include "lua/usb/VorelLuaUsb.h"
#include "lua/usb/VorelLuaUsbLog.h"
#include "lua/usb/VorelLuaUsbSetting.h"
#include "core/VorelLog.h"
#include "native/VorelNative.h"
#include "core/VorelIds.h"
#include <cstring>
#include <future>
#include <mutex>
#include <utility>

extern "C"
{
#include <lua-bitop.h>
}

namespace
{
    void openLibrary (lua_State* L, lua_CFunction opener, const char* name)
    {
        lua_pushcfunction (L, opener);
        lua_pushstring (L, name);
        lua_call (L, 1, 0);
    }

    // A panel's script must not end the program (or the host, in the plug-in): os.exit raises a
    // script error instead, reported like any other.
    int refuseExit (lua_State* L)
    {
        return luaL_error (L, "os.exit is not allowed: a panel script can't end the program");
    }

    void refuseProcessExit (lua_State* L)
    {
        lua_getglobal (L, LUA_OSLIBNAME);

        if (lua_istable (L, -1))
        {
            lua_pushcfunction (L, refuseExit);
            lua_setfield (L, -2, "exit");
        }

        lua_pop (L, 1);
    }

    void openBindingLayer (lua_State* L)
    {
        luabind::open (L);
        luabind::bind_class_info (L);

        // One setting of the binding layer for the whole process: made once, before any state runs.
        static std::once_flag handlerInstalled;
        std::call_once (handlerInstalled, [] { luabind::set_pcall_callback (&add_file_and_line); });

        VorelLuaBinding::prepareState (L);
    }

    // Registration must never take the program down: a failure is logged and the state stays usable.
    template <typename Function>
    void registerSafely (const char* what, Function&& registration)
    {
        try
        {
            registration();
        }
        catch (const std::exception& e)
        {
            VorelLog::log (juce::String ("VorelLuaManager: registration of ") + what + " failed: " + e.what(),
                           VorelLogLevel::LuaError);
        }
    }

    // What both states get whoever owns them: the global functions and the framework's classes.
    void registerOwnerFreeParts (lua_State* mainState, lua_State* utilityState)
    {
        registerSafely ("the global functions", [&]
        {
            VorelLuaManager::wrapGlobalFunctions (mainState);
            VorelLuaManager::wrapGlobalFunctions (utilityState);
        });

        registerSafely ("the framework classes", [&]
        {
            for (auto* state : { mainState, utilityState })
            {
                VorelLuaManager::wrapLuaObjectWrapper (state);
                VorelLuaManager::wrapJuceClasses (state);
            }
        });
    }

    // A main and a utility state opened and given their owner-free parts ahead of the manager that
    // takes them, on a thread of their own; nothing else sees them until the future hands them over.
    struct PreparedStates
    {
        lua_State* mainState = nullptr;
        lua_State* utilityState = nullptr;
        VorelLuaManagerOwner::HostClassRegistration hostClasses = nullptr;   // registered in the main state
    };

    // The registry's table of chunks loaded ahead: chunk name -> { code, function }.
    char chunksAheadKey;

    // Loads each method's code as the method's compile would, and keeps the loaded chunk for the first
    // run of exactly that code under that name.
    void loadChunksAhead (lua_State* L, const std::vector<VorelLuaMethodManager::UtilityMethod>& methods)
    {
        lua_pushlightuserdata (L, &chunksAheadKey);
        lua_newtable (L);

        for (const auto& method : methods)
        {
            const char* text = method.code.toRawUTF8();
            const auto size = std::strlen (text);

            if (luaL_loadbuffer (L, text, size, method.name.toRawUTF8()) != 0)
            {
                lua_pop (L, 1);     // the compile will report the error where it always did
                continue;
            }

            lua_createtable (L, 2, 0);
            lua_pushlstring (L, text, size);
            lua_rawseti (L, -2, 1);
            lua_insert (L, -2);
            lua_rawseti (L, -2, 2);
            lua_setfield (L, -2, method.name.toRawUTF8());
        }

        lua_rawset (L, LUA_REGISTRYINDEX);
    }

    // Pushes the chunk of this code, loaded ahead or now; the status of luaL_loadbuffer.
    int loadChunk (lua_State* L, const char* text, size_t size, const char* chunkName)
    {
        const int top = lua_gettop (L);
        lua_pushlightuserdata (L, &chunksAheadKey);
        lua_rawget (L, LUA_REGISTRYINDEX);              // top + 1: the table of chunks loaded ahead
        const int chunks = top + 1;

        if (lua_istable (L, chunks))
        {
            lua_getfield (L, chunks, chunkName);        // top + 2: { code, function } of this name
            const int entry = top + 2;

            if (lua_istable (L, entry))
            {
                lua_rawgeti (L, entry, 1);
                size_t aheadSize = 0;
                const char* ahead = lua_tolstring (L, -1, &aheadSize);

                if (ahead != nullptr && aheadSize == size && std::memcmp (ahead, text, size) == 0)
                {
                    // Used once: a later run of the same name loads its code anew.
                    lua_pushnil (L);
                    lua_setfield (L, chunks, chunkName);
                    lua_rawgeti (L, entry, 2);
                    lua_replace (L, chunks);
                    lua_settop (L, top + 1);
                    return 0;
                }
            }
        }

        lua_settop (L, top);
        return luaL_loadbuffer (L, text, size, chunkName);
    }

    // Message thread.
    std::future<PreparedStates>& preparedStates()
    {
        static std::future<PreparedStates> prepared;
        return prepared;
    }

    PreparedStates takePreparedStates()
    {
        auto& prepared = preparedStates();
        return prepared.valid() ? prepared.get() : PreparedStates {};
    }
}

//==============================================================================
VorelLuaManager::VorelLuaManager (VorelLuaManagerOwner& ownerToUse)
    : managerTree (Ids::luaManager),
      owner (ownerToUse)
{
    methodManager = std::make_unique<VorelLuaMethodManager> (*this);

    if (isLuaDisabled())
    {
        VorelLog::log ("VorelLuaManager::ctor, lua is disabled", VorelLogLevel::Info);
    }
    else
    {
        const auto prepared = takePreparedStates();
        const bool tookPrepared = prepared.mainState != nullptr;

        if (tookPrepared)
        {
            mainState = prepared.mainState;
            utilityState = prepared.utilityState;
        }
        else
        {
            openMainState();
            openUtilityState();
        }

        // The module "usb" (raw USB access for the panel's scripts) unless the application switches it off.
        if ((bool) owner.getScriptSettingsTree().getProperty (VorelLuaUsb::enabledSetting, true))
        {
            VorelLuaUsbLog::install();
            openLibrary (mainState, luaopen_usb, "usb");
        }

        managerTree.addListener (this);

        multiTimer = std::make_unique<VorelLuaMultiTimer> (*this);
        audioFormatManager = std::make_unique<LAudioFormatManager>();
        audioConverter = std::make_unique<VorelLuaAudioConverter>();
        utils = std::make_unique<VorelLuaUtils>();

        const VorelLuaStateLock::ScopedLockType sl (getStateLock());

        if (! tookPrepared)
            registerOwnerFreeParts (mainState, utilityState);

        if (const auto hostClasses = owner.getHostClassRegistration(); hostClasses != prepared.hostClasses)
            registerSafely ("the host classes", [&] { hostClasses (mainState); });
        registerSafely ("the global objects", [this] { createLuaGlobals (mainState); });
        VorelLuaConstructorGuard::guardConstructors (mainState);

        debugger = std::make_unique<VorelLuaDebugger> (*this);
        runawayGuard = std::make_unique<VorelLuaRunawayGuard> (stateLock, mainState);
        LStateAccess::attach (mainState, stateLock);
    }

    managerTree.appendChild (methodManager->getManagerTree(), nullptr);
}

VorelLuaManager::~VorelLuaManager()
{
    const VorelLuaStateLock::ScopedLockType sl (stateLock);

    // The methods release their compiled functions while the states are still open.
    methodManager.reset();

    if (mainState != nullptr)
    {
        utils.reset();
        audioConverter.reset();
        managerTree.removeListener (this);
        multiTimer.reset();
        audioFormatManager.reset();
        native.reset();
        runawayGuard.reset();
        VorelLuaBinding::closeState (mainState);
        mainState = nullptr;
        VorelLuaBinding::closeState (utilityState);
        utilityState = nullptr;
        debugger.reset();
        LStateAccess::detach (stateLock);
    }
}

//==============================================================================
namespace
{
    struct Library
    {
        lua_CFunction opener;
        const char* name;
    };

    lua_State* newStateWith (std::initializer_list<Library> libraries)
    {
        lua_State* L = VorelLuaBinding::newState();

        for (const auto& library : libraries)
            openLibrary (L, library.opener, library.name);

        return L;
    }

    lua_State* newMainState()
    {
        // The standard libraries, in the order and the way the library's own open-all does it.
        lua_State* L = newStateWith ({ { luaopen_base, "" }, { luaopen_package, LUA_LOADLIBNAME },
                                       { luaopen_table, LUA_TABLIBNAME }, { luaopen_io, LUA_IOLIBNAME },
                                       { luaopen_os, LUA_OSLIBNAME }, { luaopen_string, LUA_STRLIBNAME },
                                       { luaopen_math, LUA_MATHLIBNAME }, { luaopen_debug, LUA_DBLIBNAME },
                                       { luaopen_bit, "bit" } });
        refuseProcessExit (L);
        openBindingLayer (L);
        return L;
    }

    lua_State* newUtilityState()
    {
        lua_State* L = newStateWith ({ { luaopen_base, "base" }, { luaopen_table, LUA_TABLIBNAME },
                                       { luaopen_string, LUA_STRLIBNAME }, { luaopen_math, LUA_MATHLIBNAME },
                                       { luaopen_debug, LUA_DBLIBNAME }, { luaopen_package, LUA_LOADLIBNAME },
                                       { luaopen_bit, "bit" } });
        openBindingLayer (L);
        return L;
    }
}

void VorelLuaManager::openMainState()
{
    mainState = newMainState();
}

void VorelLuaManager::openUtilityState()
{
    utilityState = newUtilityState();
}

namespace
{
    PreparedStates prepareStates (VorelLuaManagerOwner::HostClassRegistration hostClasses)
    {
        // The same steps a manager takes, so that taking them changes nothing but the time they are made.
        PreparedStates states { newMainState(), newUtilityState(), hostClasses };
        registerOwnerFreeParts (states.mainState, states.utilityState);
        loadChunksAhead (states.mainState, VorelLuaMethodManager::getUtilityMethods());

        if (hostClasses != nullptr)
            registerSafely ("the host classes", [&] { hostClasses (states.mainState); });

        return states;
    }
}

void VorelLuaManager::prepareStatesAhead (VorelLuaManagerOwner::HostClassRegistration hostClasses)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto& prepared = preparedStates();

    if (! prepared.valid())
        prepared = std::async (std::launch::async, &prepareStates, hostClasses);
}

bool VorelLuaManager::hasPreparedStates()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return preparedStates().valid();
}

void VorelLuaManager::discardPreparedStates()
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto prepared = takePreparedStates();
    VorelLuaBinding::closeState (prepared.mainState);
    VorelLuaBinding::closeState (prepared.utilityState);
}

void VorelLuaManager::createLuaGlobals (lua_State* L)
{
    native = owner.createNativeObject();

    owner.setHostGlobals (L);
    VorelLuaBinding::setGlobalPointer (L, "utils", utils.get());
    VorelLuaBinding::setGlobalPointer (L, "timer", multiTimer.get());
    VorelLuaBinding::setGlobalPointer (L, "afm", audioFormatManager.get());
    VorelLuaBinding::setGlobalPointer (L, "converter", audioConverter.get());
    VorelLuaBinding::setGlobalPointer (L, "native", native.get());
}

//==============================================================================
bool VorelLuaManager::runCode (const juce::String& code, const juce::String& name)
{
    if (mainState == nullptr || isLuaDisabled())
        return false;

    const VorelLuaStateLock::ScopedLockType sl (getStateLock());

    // Typed code waits until a script paused by the debugger goes on: it would run where nothing
    // stops a runaway (a method's own chunk, which only defines, may be compiled meanwhile).
    if (name.isEmpty() && stateLock.isScriptPaused())
    {
        lastError = "ERROR: a script is paused in the debugger; continue it first";
        VorelLog::log (lastError, VorelLogLevel::LuaError);
        return false;
    }

    lua_State* L = mainState;
    const int top = lua_gettop (L);

    const char* text = code.toRawUTF8();
    const auto chunkName = name.isEmpty() ? juce::String ("_runtime") : name;

    int status = loadChunk (L, text, std::strlen (text), chunkName.toRawUTF8());

    if (status == 0)
        status = lua_pcall (L, 0, 0, 0);

    if (status == 0)
    {
        lua_settop (L, top);
        return true;
    }

    const auto message = VorelLuaBinding::valueToErrorText (L, -1);
    VorelLog::log ("ERROR: " + message, VorelLogLevel::LuaError);
    lastError = "ERROR: " + message;
    lua_settop (L, top);
    return false;
}

void VorelLuaManager::restoreState (const juce::ValueTree& savedManagerTree)
{
    if (savedManagerTree.isValid())
    {
        const auto methods = savedManagerTree.getChildWithName (Ids::luaManagerMethods);

        if (methods.isValid())
            methodManager->restoreState (methods);
    }

    methodManager->addUtilityMethods();
}

//==============================================================================
int add_file_and_line (lua_State* L)
{
    lua_Debug record;

    if (lua_getstack (L, 1, &record) == 0)
    {
        VorelLog::log ("add_file_and_line() failed at lua_getstack, unknown error occured", VorelLogLevel::LuaError);
        return 0;
    }

    lua_getinfo (L, "Sln", &record);

    // The error's text as Lua holds it (strings byte for byte, numbers in Lua's form, else nothing).
    std::string errorText;
    const int type = lua_type (L, -1);

    if (type == LUA_TSTRING || type == LUA_TNUMBER)
    {
        lua_pushvalue (L, -1);
        size_t length = 0;
        const char* data = lua_tolstring (L, -1, &length);
        errorText.assign (data, length);
        lua_pop (L, 1);
    }

    lua_pop (L, 1);

    std::string message = "\nAt line [" + std::to_string (record.currentline) + "]: " + record.short_src + "\n";

    if (record.name != nullptr)
    {
        message += std::string ("What: ") + (record.what != nullptr ? record.what : "")
                 + "\nNamewhat: " + (record.namewhat != nullptr ? record.namewhat : "")
                 + "\nName: " + record.name;
    }

    message += "\nError message: " + errorText;
    lua_pushlstring (L, message.data(), message.size());
    return 1;
}

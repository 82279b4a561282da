#pragma once

#include "lua/usb/VorelUsbBackend.h"
#include <deque>
#include <string>
#include <vector>

extern "C"
{
#include <lua.h>
#include <lauxlib.h>
}

// The object model of the script module "usb", shared by its parts: boxes, the lives of the library
// objects behind them, field tables and the result conventions. Everything here runs on the thread
// that runs the panel's scripts.
namespace VorelLuaUsbObjects
{
    // Registry names of the types, in their order of creation.
    inline constexpr const char* deviceDescriptorType = "struct libusb_device_descriptor";
    inline constexpr const char* endpointDescriptorType = "struct libusb_endpoint_descriptor";
    inline constexpr const char* interfaceDescriptorType = "struct libusb_interface_descriptor";
    inline constexpr const char* interfaceType = "struct libusb_interface";
    inline constexpr const char* configDescriptorType = "struct libusb_config_descriptor";
    inline constexpr const char* deviceType = "struct libusb_device";
    inline constexpr const char* deviceHandleType = "struct libusb_device_handle";
    inline constexpr const char* transferType = "struct libusb_transfer";
    inline constexpr const char* contextType = "libusb_context";
    // The parsed copy of a descriptor that a handle's get_descriptor received (not a script type).
    inline constexpr const char* descriptorBlockType = "vorel usb descriptor block";

    inline constexpr const char* releasedText = "context has already been deinitialized";

    enum class Kind
    {
        context, device, deviceHandle, transfer, deviceDescriptor, configDescriptor, interface,
        interfaceDescriptor, endpointDescriptor, descriptorBlock
    };

    // What a script holds: one userdata. `object` is the library object or structure (null once
    // released); `life` is the record that decides when the library object really goes (by kind);
    // `limit` is, for descriptor structures, how many elements the array below the structure
    // really has, whatever its count field says now.
    struct Box
    {
        void* object;
        void* life;
        int limit;
        Kind kind;
    };

    // A library context and what depends on it. The context is exited when the last of its
    // holders lets go: the context object (until exit or collection) and every live device and
    // handle made from it, so that none of them is released after its context.
    struct ContextLife
    {
        libusb_context* context = nullptr;
        bool isDefault = false;
        int holders = 0;
    };

    // An open library handle: closed when its object is closed or collected and no transfer on it
    // is in flight any more.
    struct HandleLife
    {
        libusb_device_handle* handle = nullptr;
        ContextLife* context = nullptr;
        int holders = 0;
        std::vector<libusb_transfer*> inFlight;
    };

    // A transfer's own record, its library user data.
    struct TransferLife
    {
        lua_State* thread = nullptr;        // a thread of the state kept for the transfer's own registry work
        int threadRef = LUA_NOREF;
        int inFlightRef = LUA_NOREF;        // the transfer object, held by the registry while in flight
        HandleLife* handle = nullptr;       // the handle it is in flight on
        HandleLife* handleToRelease = nullptr;  // completed while finalising: released after the wait
        lua_State* callback = nullptr;      // the callback coroutine, kept in the transfer's environment
        bool finalising = false;            // collected while in flight: complete it without Lua
        int callbackDepth = 0;              // callbacks of this transfer running now
        bool released = false;              // freed inside its callback: the record goes after it
    };

    // A configuration descriptor as the module keeps it: its own copy, whether it was read by the
    // library or parsed from received bytes. Scripts may write every field; the arrays, their
    // sizes and the library's extra bytes stay here.
    struct ConfigRecord
    {
        libusb_config_descriptor config {};
        std::vector<libusb_interface> interfaces;
        std::vector<std::vector<libusb_interface_descriptor>> settings;
        std::vector<std::vector<std::vector<libusb_endpoint_descriptor>>> endpoints;
        std::deque<std::string> extras;     // the extra bytes, where the structures point

        // Points every structure at its arrays; called once the vectors are complete.
        void link();
    };

    // The default context's life: one for the process, taken by the module itself while devices or
    // handles of the default context are alive. Null when it cannot be initialised.
    ContextLife* defaultContextLife();

    // True while the scripts' own init calls for the default context outnumber their exits.
    bool isDefaultContextInitialised();
    void countDefaultInit (int change);

    // Forgets the default context's counts and the module's own reference (the layer below changes).
    void forgetDefaultContext();

    void holdContext (ContextLife* life);
    void releaseContext (ContextLife* life);
    void holdHandle (HandleLife* life);
    void releaseHandle (HandleLife* life);

    VorelUsbBackend& backend();

    //==============================================================================
    // A new box of that registry name, its environment anchoring the value at anchorIndex (0: an
    // empty environment; -1 for none, a context). Leaves it on the stack.
    Box* pushBox (lua_State* L, const char* registryName, Kind kind, void* object, void* life, int anchorIndex);

    // Argument 1 of a method: a box of that type that is not empty.
    Box* checkLiveBox (lua_State* L, int index, const char* registryName);

    // A getter's or setter's argument 1 (its type is known): not empty.
    Box* liveBox (lua_State* L, int index);

    // The context argument of a context method: false for the default context while it does not
    // exist (the caller gives the error result). life may be null.
    bool resolveContext (lua_State* L, int index, libusb_context** context, ContextLife** life);

    // A __gc: the release when the box is not empty yet (a script may have released it already).
    template <void (*release) (Box*)>
    int finaliser (lua_State* L)
    {
        auto* box = static_cast<Box*> (lua_touserdata (L, 1));

        if (box != nullptr && box->object != nullptr)
            release (box);

        return 0;
    }

    int pushError (lua_State* L, int code);
    int pushResult (lua_State* L, int code);        // true, or the error result

    // A number argument, truncated toward zero (NaN gives 0, infinities the nearest end).
    long long checkInteger (lua_State* L, int index);
    long long optInteger (lua_State* L, int index, long long absent);
    long long toInteger (double value);

    // The field setters' error: "invalid value for field <name> (<expected> expected, got <type>)".
    [[noreturn]] void fieldError (lua_State* L, const char* field, const char* expected, int valueIndex);

    //==============================================================================
    enum class Width { u8, u16, u32, i32 };

    struct Field
    {
        const char* name;
        size_t offset;
        Width width;
    };

    void pushField (lua_State* L, const void* structure, const Field& field);
    void storeField (lua_State* L, void* structure, const Field& field, int valueIndex);

    // Registers name/function pairs into the table at tableIndex, each a closure over the module table.
    void registerFunctions (lua_State* L, int tableIndex, const luaL_Reg* functions);

    // The module table, the upvalue of every function.
    inline void pushModule (lua_State* L)      { lua_pushvalue (L, lua_upvalueindex (1)); }

    // The parts' registrations: each fills the methods, getters and setters of its types.
    struct TypeFunctions
    {
        const luaL_Reg* methods;
        const luaL_Reg* getters;
        const luaL_Reg* setters;
        lua_CFunction gc;
    };

    TypeFunctions deviceDescriptorFunctions();
    TypeFunctions endpointDescriptorFunctions();
    TypeFunctions interfaceDescriptorFunctions();
    TypeFunctions interfaceFunctions();
    TypeFunctions configDescriptorFunctions();
    TypeFunctions deviceFunctions();
    TypeFunctions deviceHandleFunctions();
    TypeFunctions transferFunctions();
    const luaL_Reg* contextMethods();
    lua_CFunction contextFinaliser();
    lua_CFunction descriptorBlockFinaliser();

    // Module functions of the parts.
    int initFunction (lua_State* L);
    int allocTransferFunction (lua_State* L);

    // Descriptor objects (the descriptor part): a config_descriptor box owning the record, anchoring
    // the value at anchorIndex.
    void pushConfigDescriptor (lua_State* L, ConfigRecord* record, int anchorIndex);
    ConfigRecord* copyLibraryConfig (const libusb_config_descriptor& config);

    // The object of a handle's get_descriptor for the received bytes, or false when they are too
    // few for the descriptor's structure.
    bool pushReceivedDescriptor (lua_State* L, int type, const unsigned char* bytes, int length);

    // Cancels a handle's transfers in flight and handles its context's events (a bounded wait) until
    // their callbacks have run; the handle is being closed.
    void endTransfersOf (HandleLife* life);

    // Reports an error raised by a transfer callback.
    void reportCallbackError (const char* message);
}

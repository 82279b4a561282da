/*
 * Builds the script module "usb" and the machinery its object types share: constants, metatables,
 * field access, error results and the lifetimes of contexts and handles. luaopen_usb creates the
 * module table and parks it in the registry, where registerFunctions finds it for each closure,
 * until the module is complete. A script's field access then goes through indexObject or
 * newIndexObject to a getter or setter, which can use pushField or storeField on the structure
 * behind the box. ContextLife and HandleLife count holders, and the last release closes the
 * object, the default context excepted. The namespace-level variables are process-wide and shared
 * between Lua states.
 */
#include "lua/usb/VorelLuaUsb.h"
#include "lua/usb/VorelLuaUsbObjects.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

// The module's core: boxes and their field dispatch, the conventions, the constants and the
// registration. The types' operations live in the module's other files.

using namespace VorelLuaUsbObjects;

namespace
{
    VorelLuaUsb::ErrorReporter errorReporter = nullptr;
    // Counts only what goes through countDefaultInit. The extra initialisation made by
    // defaultContextLife is not included, so scripts can see the default context as uninitialised
    // while the module still holds it.
    int defaultInits = 0;

    struct Constant
    {
        const char* name;
        int value;
    };

    // One group of constants. The two lists run in parallel: fillConstants indexes shortNames with
    // the position in members, so an entry added to one must be added to the other at the same
    // place.
    struct EnumTable
    {
        const char* table;
        std::vector<Constant> members;        // flat names
        std::vector<const char*> shortNames;  // lowercase, in the same order
    };

    const std::vector<EnumTable>& enumTables()
    {
        // Built on the first call and kept from then on, so the reference handed out stays valid
        // for later states that open the module.
        static const std::vector<EnumTable> tables {
            { "class_code",
              { { "CLASS_PER_INTERFACE", 0 }, { "CLASS_AUDIO", 1 }, { "CLASS_COMM", 2 }, { "CLASS_HID", 3 },
                { "CLASS_PTP", 6 }, { "CLASS_PRINTER", 7 }, { "CLASS_MASS_STORAGE", 8 }, { "CLASS_HUB", 9 },
                { "CLASS_DATA", 10 }, { "CLASS_WIRELESS", 224 }, { "CLASS_APPLICATION", 254 },
                { "CLASS_VENDOR_SPEC", 255 } },
              { "per_interface", "audio", "comm", "hid", "ptp", "printer", "mass_storage", "hub", "data",
                "wireless", "application", "vendor_spec" } },
            { "descriptor_type",
              { { "DT_DEVICE", 1 }, { "DT_CONFIG", 2 }, { "DT_STRING", 3 }, { "DT_INTERFACE", 4 },
                { "DT_ENDPOINT", 5 }, { "DT_HID", 33 }, { "DT_REPORT", 34 }, { "DT_PHYSICAL", 35 }, { "DT_HUB", 41 } },
              { "device", "config", "string", "interface", "endpoint", "hid", "report", "physical", "hub" } },
            { "endpoint_direction", { { "ENDPOINT_OUT", 0 }, { "ENDPOINT_IN", 128 } }, { "out", "in" } },
            { "transfer_type",
              { { "TRANSFER_TYPE_CONTROL", 0 }, { "TRANSFER_TYPE_ISOCHRONOUS", 1 }, { "TRANSFER_TYPE_BULK", 2 },
                { "TRANSFER_TYPE_INTERRUPT", 3 } },
              { "control", "isochronous", "bulk", "interrupt" } },
            { "iso_sync_type",
              { { "ISO_SYNC_TYPE_NONE", 0 }, { "ISO_SYNC_TYPE_ASYNC", 1 }, { "ISO_SYNC_TYPE_ADAPTIVE", 2 },
                { "ISO_SYNC_TYPE_SYNC", 3 } },
              { "none", "async", "adaptive", "sync" } },
            { "iso_usage_type",
              { { "ISO_USAGE_TYPE_DATA", 0 }, { "ISO_USAGE_TYPE_FEEDBACK", 1 }, { "ISO_USAGE_TYPE_IMPLICIT", 2 } },
              { "data", "feedback", "implicit" } },
            { "standard_request",
              { { "REQUEST_GET_STATUS", 0 }, { "REQUEST_CLEAR_FEATURE", 1 }, { "REQUEST_SET_FEATURE", 3 },
                { "REQUEST_SET_ADDRESS", 5 }, { "REQUEST_GET_DESCRIPTOR", 6 }, { "REQUEST_SET_DESCRIPTOR", 7 },
                { "REQUEST_GET_CONFIGURATION", 8 }, { "REQUEST_SET_CONFIGURATION", 9 },
                { "REQUEST_GET_INTERFACE", 10 }, { "REQUEST_SET_INTERFACE", 11 }, { "REQUEST_SYNCH_FRAME", 12 } },
              { "get_status", "clear_feature", "set_feature", "set_address", "get_descriptor", "set_descriptor",
                "get_configuration", "set_configuration", "get_interface", "set_interface", "synch_frame" } },
            { "request_type",
              { { "REQUEST_TYPE_STANDARD", 0 }, { "REQUEST_TYPE_CLASS", 32 }, { "REQUEST_TYPE_VENDOR", 64 },
                { "REQUEST_TYPE_RESERVED", 96 } },
              { "standard", "class", "vendor", "reserved" } },
            { "request_recipient",
              { { "RECIPIENT_DEVICE", 0 }, { "RECIPIENT_INTERFACE", 1 }, { "RECIPIENT_ENDPOINT", 2 },
                { "RECIPIENT_OTHER", 3 } },
              { "device", "interface", "endpoint", "other" } },
            { "error",
              { { "ERROR_IO", -1 }, { "ERROR_INVALID_PARAM", -2 }, { "ERROR_ACCESS", -3 }, { "ERROR_NO_DEVICE", -4 },
                { "ERROR_NOT_FOUND", -5 }, { "ERROR_BUSY", -6 }, { "ERROR_TIMEOUT", -7 }, { "ERROR_OVERFLOW", -8 },
                { "ERROR_PIPE", -9 }, { "ERROR_INTERRUPTED", -10 }, { "ERROR_NO_MEM", -11 },
                { "ERROR_NOT_SUPPORTED", -12 }, { "ERROR_OTHER", -99 } },
              { "io", "invalid_param", "access", "no_device", "not_found", "busy", "timeout", "overflow", "pipe",
                "interrupted", "no_mem", "not_supported", "other" } },
            { "transfer_status",
              { { "TRANSFER_COMPLETED", 0 }, { "TRANSFER_ERROR", 1 }, { "TRANSFER_TIMED_OUT", 2 },
                { "TRANSFER_CANCELLED", 3 }, { "TRANSFER_STALL", 4 }, { "TRANSFER_NO_DEVICE", 5 },
                { "TRANSFER_OVERFLOW", 6 } },
              { "completed", "error", "out", "cancelled", "stall", "device", "overflow" } },
        };
        return tables;
    }

    // Publishes each value under three names. CLASS_HID, for example, becomes usb.CLASS_HID,
    // usb.class_code.LIBUSB_CLASS_HID and usb.class_code.hid, all equal to 3. The module index
    // must be absolute, because the group's table lies on top of the stack while the flat names
    // are set.
    void fillConstants (lua_State* L, int module)
    {
        for (const auto& table : enumTables())
        {
            // Two names per member go into this table, so endpoint_direction with its 2 members is
            // sized for 4 entries.
            lua_createtable (L, 0, (int) table.members.size() * 2);

            for (size_t i = 0; i < table.members.size(); ++i)
            {
                const auto& member = table.members[i];
                lua_pushnumber (L, member.value);
                lua_setfield (L, module, member.name);

                const std::string fullName = std::string ("LIBUSB_") + member.name;
                lua_pushnumber (L, member.value);
                lua_setfield (L, -2, fullName.c_str());
                lua_pushnumber (L, member.value);
                lua_setfield (L, -2, table.shortNames[i]);
            }

            lua_setfield (L, module, table.table);
        }
    }

    //==============================================================================
    int indexObject (lua_State* L)
    {
        // The stack now grows from object (1) and key (2) to metatable (3), getters (4) and the
        // looked-up value (5). Raw lookups keep the search within the type's own tables.
        lua_getmetatable (L, 1);
        lua_getfield (L, -1, "getters");
        lua_pushvalue (L, 2);
        lua_rawget (L, -2);

        if (lua_isfunction (L, -1))
        {
            // A getter receives only the object. Its single result becomes the value of the field.
            lua_pushvalue (L, 1);
            lua_call (L, 1, 1);
            return 1;
        }

        // Drops the failed lookup and the getters table, which leaves the metatable on top for the
        // second search. A key that is neither getter nor method yields nil rather than an error.
        lua_pop (L, 2);
        lua_getfield (L, -1, "methods");
        lua_pushvalue (L, 2);
        lua_rawget (L, -2);
        return 1;
    }

    // Assignment reaches setters only. Unlike a read, a write to an unknown field, or to one that
    // has just a getter, raises an error.
    int newIndexObject (lua_State* L)
    {
        lua_getmetatable (L, 1);
        lua_getfield (L, -1, "setters");
        lua_pushvalue (L, 2);
        lua_rawget (L, -2);

        if (lua_isfunction (L, -1))
        {
            lua_pushvalue (L, 1);
            lua_pushvalue (L, 3);
            lua_call (L, 2, 0);
            return 0;
        }

        // The key may be of any type, so Lua's tostring turns it into text first. A script may
        // have replaced that global, hence the fallback for a result that is not a string.
        lua_getglobal (L, "tostring");
        lua_pushvalue (L, 2);
        lua_call (L, 1, 1);
        const char* key = lua_tostring (L, -1);
        lua_pushfstring (L, "no setter for field %s", key != nullptr ? key : "?");
        return lua_error (L);
    }

    int objectToString (lua_State* L)
    {
        lua_getmetatable (L, 1);
        lua_getfield (L, -1, "typename");
        lua_pushfstring (L, "%s: %p", lua_tostring (L, -1), lua_touserdata (L, 1));
        return 1;
    }

    int cpuToLe16 (lua_State* L)
    {
        // Going through the 64-bit integer makes values outside 16 bits wrap instead of converting
        // a double out of range: 65537 becomes 1 and -1 becomes 65535.
        const auto value = (uint16_t) (unsigned long long) checkInteger (L, 1);
        lua_pushnumber (L, libusb_cpu_to_le16 (value));
        return 1;
    }

    int le16ToCpu (lua_State* L)
    {
        const auto value = (uint16_t) (unsigned long long) checkInteger (L, 1);
        lua_pushnumber (L, libusb_le16_to_cpu (value));
        return 1;
    }

    // Builds the metatable that indexObject, newIndexObject and objectToString rely on, with its
    // methods, getters, setters and typename entries. The module table must be at the top of the
    // stack on entry, because the final settop cuts the stack back to it.
    void createType (lua_State* L, int module, const char* registryName, const char* typeName, const TypeFunctions& f)
    {
        luaL_newmetatable (L, registryName);
        const int meta = lua_gettop (L);

        const luaL_Reg metamethods[] = { { "__index", indexObject }, { "__newindex", newIndexObject },
                                         { "__tostring", objectToString }, { nullptr, nullptr } };
        registerFunctions (L, meta, metamethods);

        // Types without a finaliser get no __gc entry at all; their boxes own nothing that has to
        // be released by hand.
        if (f.gc != nullptr)
        {
            const luaL_Reg gc[] = { { "__gc", f.gc }, { nullptr, nullptr } };
            registerFunctions (L, meta, gc);
        }

        const std::pair<const char*, const luaL_Reg*> lists[] = { { "methods", f.methods }, { "getters", f.getters },
                                                                  { "setters", f.setters } };
        for (const auto& list : lists)
        {
            // The table is created even when the type has no such list, because the index
            // functions look keys up in it without checking that it exists.
            lua_newtable (L);

            if (list.second != nullptr)
                registerFunctions (L, lua_gettop (L), list.second);

            lua_setfield (L, meta, list.first);
        }

        lua_pushstring (L, typeName);
        lua_setfield (L, meta, "typename");
        lua_settop (L, module);
    }
}

//==============================================================================
namespace VorelLuaUsbObjects
{
    // Asked for on each use and not cached, so a call goes to whichever backend is active at that
    // moment.
    VorelUsbBackend& backend()              { return VorelUsbBackend::active(); }

    bool isDefaultContextInitialised()      { return defaultInits > 0; }
    void countDefaultInit (int change)      { defaultInits += change; }

    // The module's own reference to the default context, taken with its first object and kept for
    // the process, so that a script's balancing exit never pulls the context from under devices and
    // handles that are still alive (in this state or another panel's).
    ContextLife* defaultLife = nullptr;

    ContextLife* defaultContextLife()
    {
        auto*& life = defaultLife;

        if (life == nullptr)
        {
            // Adds an initialisation of its own to those made by scripts. On failure the pointer
            // stays null, so the next call tries again.
            if (backend().init (nullptr) != 0)
                return nullptr;

            life = new ContextLife();
            life->isDefault = true;
        }

        return life;
    }

    void forgetDefaultContext()
    {
        // Clears the bookkeeping without calling the backend's exit. The next defaultContextLife
        // call then starts over with a new initialisation and a new record.
        defaultInits = 0;
        delete std::exchange (defaultLife, nullptr);
    }

    void holdContext (ContextLife* life)    { ++life->holders; }

    void releaseContext (ContextLife* life)
    {
        // The default context's record outlives a holder count of zero, since defaultContextLife
        // hands out the same record again later.
        if (--life->holders > 0 || life->isDefault)
            return;

        backend().exit (life->context);
        delete life;
    }

    void holdHandle (HandleLife* life)      { ++life->holders; }

    void releaseHandle (HandleLife* life)
    {
        if (--life->holders > 0)
            return;

        // The order matters: libusb wants a handle closed before its context is exited, and
        // releasing the context may be what exits it. The record goes last because both calls read
        // from it.
        backend().close (life->handle);
        releaseContext (life->context);
        delete life;
    }

    //==============================================================================
    Box* pushBox (lua_State* L, const char* registryName, Kind kind, void* object, void* life, int anchorIndex)
    {
        // Relative indices are made absolute before anything is pushed: with 5 values on the
        // stack, -2 becomes 4. Exactly -1 is reserved to mean that the box gets no environment of
        // its own, so callers anchoring to the top value pass lua_gettop instead.
        if (anchorIndex < -1)
            anchorIndex = lua_gettop (L) + anchorIndex + 1;

        auto* box = static_cast<Box*> (lua_newuserdata (L, sizeof (Box)));
        // The fields are filled in before the metatable is attached, because from then on a
        // garbage collection may run the type's finaliser on the box.
        box->object = object;
        box->life = life;
        box->limit = 0;
        box->kind = kind;

        luaL_getmetatable (L, registryName);
        lua_setmetatable (L, -2);

        // The environment table keeps the anchor alive as long as the box, in slot 1. An index of
        // 0 gives the box a private but empty table, and -1 leaves the environment Lua assigned by
        // default.
        if (anchorIndex != -1)
        {
            lua_createtable (L, anchorIndex > 0 ? 1 : 0, 0);

            if (anchorIndex > 0)
            {
                lua_pushvalue (L, anchorIndex);
                lua_rawseti (L, -2, 1);
            }

            lua_setfenv (L, -2);
        }

        return box;
    }

    Box* checkLiveBox (lua_State* L, int index, const char* registryName)
    {
        // Raises an error for a value of another type; a box of the right type whose object has
        // been released gets its own message. Neither error returns, so the result is always
        // usable.
        auto* box = static_cast<Box*> (luaL_checkudata (L, index, registryName));

        if (box->object == nullptr)
            luaL_argerror (L, index, releasedText);

        return box;
    }

    Box* liveBox (lua_State* L, int index)
    {
        // Does not compare metatables, which lets one function serve boxes of several types. A
        // value that is not userdata is reported in the same way as a released object.
        auto* box = static_cast<Box*> (lua_touserdata (L, index));

        if (box == nullptr || box->object == nullptr)
            luaL_argerror (L, index, releasedText);

        return box;
    }

    bool resolveContext (lua_State* L, int index, libusb_context** context, ContextLife** life)
    {
        if (lua_isnoneornil (L, index))
        {
            // The library would take a null context it has not got; such calls stop here.
            if (! isDefaultContextInitialised())
                return false;

            *context = nullptr;

            // Callers that pass no life pointer only need the context for the call, so the
            // module's lasting reference is not taken for them.
            if (life != nullptr)
            {
                *life = defaultContextLife();

                // The module's own initialisation failed, which the caller sees as the same false
                // as an uninitialised default context.
                if (*life == nullptr)
                    return false;
            }

            return true;
        }

        auto* box = checkLiveBox (L, index, contextType);
        *context = static_cast<libusb_context*> (box->object);

        if (life != nullptr)
            *life = static_cast<ContextLife*> (box->life);

        return true;
    }

    int pushError (lua_State* L, int code)
    {
        // The failure convention for scripts is three results: nil, the error's name and its
        // number.
        lua_pushnil (L);
        lua_pushstring (L, libusb_error_name (code));
        lua_pushnumber (L, code);
        return 3;
    }

    int pushResult (lua_State* L, int code)
    {
        if (code < 0)
            return pushError (L, code);

        // Any code from 0 upwards becomes true, so a caller whose result carries a count has to
        // push that itself.
        lua_pushboolean (L, 1);
        return 1;
    }

    long long toInteger (double value)
    {
        if (std::isnan (value))
            return 0;

        // Just below 2 to the power 63 (about 9.223e18). Converting a double beyond the range of
        // long long is undefined, so larger values and the infinities are clamped here; the rest
        // are cut towards zero, -1.9 giving -1.
        constexpr double limit = 9.2e18;

        if (value >= limit)
            return (long long) limit;

        if (value <= -limit)
            return (long long) -limit;

        return (long long) value;
    }

    long long checkInteger (lua_State* L, int index)      { return toInteger (luaL_checknumber (L, index)); }

    long long optInteger (lua_State* L, int index, long long absent)
    {
        return lua_isnoneornil (L, index) ? absent : checkInteger (L, index);
    }

    void fieldError (lua_State* L, const char* field, const char* expected, int valueIndex)
    {
        lua_pushfstring (L, "invalid value for field %s (%s expected, got %s)", field, expected,
                         luaL_typename (L, valueIndex));
        lua_error (L);
        // Not reached, since lua_error leaves by a jump or an exception.
        std::abort();
    }

    void pushField (lua_State* L, const void* structure, const Field& field)
    {
        // The offset is in bytes, hence the character pointer. The wider fields are copied out
        // with memcpy, which needs neither alignment nor a matching type at that address.
        const auto* at = static_cast<const unsigned char*> (structure) + field.offset;

        switch (field.width)
        {
            case Width::u8:  lua_pushnumber (L, *at); break;
            case Width::u16: { uint16_t v; std::memcpy (&v, at, sizeof (v)); lua_pushnumber (L, v); break; }
            case Width::u32: { uint32_t v; std::memcpy (&v, at, sizeof (v)); lua_pushnumber (L, v); break; }
            case Width::i32: { int32_t v; std::memcpy (&v, at, sizeof (v)); lua_pushnumber (L, v); break; }
        }
    }

    void storeField (lua_State* L, void* structure, const Field& field, int valueIndex)
    {
        // Strings that Lua can convert to numbers pass this test as well, so "12" is stored as 12.
        if (! lua_isnumber (L, valueIndex))
            fieldError (L, field.name, "number", valueIndex);

        // Values too large for the field keep their low bits: for a one-byte field 300 is stored
        // as 44 and -1 as 255.
        const auto bits = (unsigned long long) toInteger (lua_tonumber (L, valueIndex));
        auto* at = static_cast<unsigned char*> (structure) + field.offset;

        switch (field.width)
        {
            case Width::u8:  *at = (uint8_t) bits; break;
            case Width::u16: { const auto v = (uint16_t) bits; std::memcpy (at, &v, sizeof (v)); break; }
            case Width::u32: { const auto v = (uint32_t) bits; std::memcpy (at, &v, sizeof (v)); break; }
            // Written as unsigned with the same bit pattern, so -1 is stored as 0xFFFFFFFF and
            // pushField reads it back as -1.
            case Width::i32: { const auto v = (uint32_t) bits; std::memcpy (at, &v, sizeof (v)); break; }
        }
    }

    // Each function becomes a closure with the module table as its first upvalue. This works only
    // while luaopen_usb keeps the table in the registry; afterwards the upvalue would be nil. The
    // table index must be absolute, as the closure is pushed above it.
    void registerFunctions (lua_State* L, int tableIndex, const luaL_Reg* functions)
    {
        for (; functions->name != nullptr; ++functions)
        {
            luaL_checkstack (L, 2, "too many upvalues");
            lua_getfield (L, LUA_REGISTRYINDEX, "vorel usb module");
            lua_pushcclosure (L, functions->func, 1);
            lua_setfield (L, tableIndex, functions->name);
        }
    }

    void reportCallbackError (const char* message)
    {
        if (errorReporter != nullptr)
        {
            errorReporter (message);
            return;
        }

        // The message comes without a line feed, so one is added here, while a reporter gets the
        // text as it is.
        std::fputs (message, stderr);
        std::fputc ('\n', stderr);
    }
}

void VorelLuaUsb::setCallbackErrorReporter (ErrorReporter reporter)
{
    // Passing null brings back the output to standard error.
    errorReporter = reporter;
}

//==============================================================================
extern "C" int luaopen_usb (lua_State* L)
{
    const char* name = luaL_checkstring (L, 1);
    const luaL_Reg none[] = { { nullptr, nullptr } };
    // Registering an empty list makes Lua create or find the table under this name, as a global
    // and in package.loaded. The functions follow later through registerFunctions, because
    // luaL_register would not give them the upvalue.
    luaL_register (L, name, none);
    // The table takes the place of the name, and any further arguments are dropped, so the module
    // sits at index 1 for all that follows.
    lua_replace (L, 1);
    lua_settop (L, 1);

    // The closures' upvalue, found by registerFunctions while the module is being built.
    lua_pushvalue (L, 1);
    lua_setfield (L, LUA_REGISTRYINDEX, "vorel usb module");

    fillConstants (L, 1);

    createType (L, 1, deviceDescriptorType, "device_descriptor", deviceDescriptorFunctions());
    createType (L, 1, endpointDescriptorType, "endpoint_descriptor", endpointDescriptorFunctions());
    createType (L, 1, interfaceDescriptorType, "interface_descriptor", interfaceDescriptorFunctions());
    createType (L, 1, interfaceType, "interface", interfaceFunctions());
    createType (L, 1, configDescriptorType, "config_descriptor", configDescriptorFunctions());
    createType (L, 1, deviceType, "device", deviceFunctions());
    createType (L, 1, deviceHandleType, "device_handle", deviceHandleFunctions());
    createType (L, 1, transferType, "transfer", transferFunctions());

    // Not a script type: the owner of a descriptor that a handle's get_descriptor parsed.
    luaL_newmetatable (L, descriptorBlockType);
    const luaL_Reg blockGc[] = { { "__gc", descriptorBlockFinaliser() }, { nullptr, nullptr } };
    registerFunctions (L, lua_gettop (L), blockGc);
    lua_settop (L, 1);

    // Contexts have no fields, so their __index is a plain table of methods instead of the getter
    // and setter dispatch of the other types.
    luaL_newmetatable (L, contextType);
    const luaL_Reg contextGc[] = { { "__gc", contextFinaliser() }, { nullptr, nullptr } };
    registerFunctions (L, 2, contextGc);
    lua_newtable (L);
    registerFunctions (L, 3, contextMethods());
    lua_setfield (L, 2, "__index");
    lua_settop (L, 1);

    const luaL_Reg functions[] = { { "init", initFunction }, { "alloc_transfer", allocTransferFunction },
                                   { "cpu_to_le16", cpuToLe16 }, { "le16_to_cpu", le16ToCpu },
                                   { nullptr, nullptr } };
    registerFunctions (L, 1, functions);
    // The context methods are also module functions, so a script can call them on a context object
    // or directly on the module.
    registerFunctions (L, 1, contextMethods());

    // The closures hold the table themselves by now, so the registry entry is no longer needed.
    lua_pushnil (L);
    lua_setfield (L, LUA_REGISTRYINDEX, "vorel usb module");
    return 1;
}

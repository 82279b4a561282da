/*
 * Lets scripts work an open device through its handle box: choosing configurations and interfaces,
 * reading descriptors and strings, and moving data while the script waits. A method checks the box
 * in argument 1, reads its other arguments, calls backend() and turns the result into Lua values,
 * with negative codes going to pushError. Data passes through userdata blocks on the Lua stack,
 * which the garbage collector frees even when an error leaves the method early. The box has a hold
 * on a HandleLife, which closeBox gives up after ending the handle's transfers.
 */
#include "lua/usb/VorelLuaUsb.h"
#include "lua/usb/VorelLuaUsbObjects.h"
#include <climits>
#include <cstring>

// Device handles: configuration, interfaces, descriptors and strings, and synchronous transfers.

using namespace VorelLuaUsbObjects;

namespace
{
    constexpr unsigned int descriptorTimeout = 1000;    // the library's own, for its descriptor reads

    Box* checkHandleBox (lua_State* L)      { return checkLiveBox (L, 1, deviceHandleType); }

    libusb_device_handle* checkHandle (lua_State* L)
    {
        return static_cast<libusb_device_handle*> (checkHandleBox (L)->object);
    }

    // Keeps the low 32 bits as a signed number, so -1 stays -1 and 4294967297 becomes 1. Nothing
    // is refused for its size here, unlike in checkLength.
    int checkInt (lua_State* L, int index)
    {
        return (int) (unsigned int) (unsigned long long) checkInteger (L, index);
    }

    // The byte and word readers wrap in the same way: 257 becomes 1 as a byte, 65537 becomes 1 as
    // a word. An endpoint such as 0x81 fits a byte whole, direction bit included.
    uint8_t checkByte (lua_State* L, int index)     { return (uint8_t) (unsigned long long) checkInteger (L, index); }
    uint16_t checkWord (lua_State* L, int index)    { return (uint16_t) (unsigned long long) checkInteger (L, index); }

    // A length the library can take: 0 up to the largest int.
    int checkLength (lua_State* L, int index)
    {
        // The range is tested on the wide value, before the cast to int could hide an overflow.
        // luaL_argerror does not return.
        const auto length = checkInteger (L, index);

        if (length < 0 || length > INT_MAX)
            luaL_argerror (L, index, "length out of range");

        return (int) length;
    }

    // A synchronous transfer blocks the scripts' thread, the message thread: never for ever. No
    // timeout (or 0) waits as long as a transfer may; a longer one is refused rather than cut short
    // without a word.
    unsigned int boundedTimeout (lua_State* L, int index)
    {
        const auto timeout = (uint32_t) (unsigned long long) optInteger (L, index, 0);

        if (timeout == 0)
            return VorelLuaUsb::longestSynchronousWait;

        // The timeout is formatted with %f because %d takes an int, which cannot hold values from
        // 2147483648 up.
        if (timeout > VorelLuaUsb::longestSynchronousWait)
            luaL_argerror (L, index, lua_pushfstring (L, "timeout of %f ms: a synchronous transfer may block the "
                                                         "panel for at most %d ms; use an asynchronous transfer",
                                                      (lua_Number) timeout, (int) VorelLuaUsb::longestSynchronousWait));

        return timeout;
    }

    //==============================================================================
    void closeBox (Box* box)
    {
        auto* life = static_cast<HandleLife*> (box->life);
        // Cleared before the transfers are ended, because their callbacks run in that step and may
        // reach this box; by then it must no longer offer the handle.
        box->object = nullptr;
        // Transfers still in flight end first, with their callbacks; the library handle closes after
        // them (later, if the library keeps one longer than the wait).
        endTransfersOf (life);
        releaseHandle (life);
    }

    int closeHandle (lua_State* L)
    {
        closeBox (checkHandleBox (L));
        return 0;
    }


    // The library returns the device without adding a reference, so one is taken here for the new
    // device box to give back. The context hold is taken for the same reason: releaseDevice drops
    // both. The device therefore stays usable after the handle is closed.
    int getDevice (lua_State* L)
    {
        auto* box = checkHandleBox (L);
        auto* life = static_cast<HandleLife*> (box->life);
        auto* device = backend().refDevice (backend().getDevice (life->handle));
        holdContext (life->context);
        pushBox (L, deviceType, Kind::device, device, life->context, 1);
        return 1;
    }

    int getConfiguration (lua_State* L)
    {
        int configuration = 0;
        const int result = backend().getConfiguration (checkHandle (L), &configuration);

        if (result < 0)
            return pushError (L, result);

        lua_pushnumber (L, configuration);
        return 1;
    }

    int setConfiguration (lua_State* L)
    {
        // The handle is read in a statement of its own because C++ does not fix the order in which
        // call arguments are evaluated. This way a bad argument 1 is reported before a bad
        // argument 2.
        auto* handle = checkHandle (L);
        return pushResult (L, backend().setConfiguration (handle, checkInt (L, 2)));
    }

    // One body for the four calls that take just an interface number: claim, release, and
    // detaching and attaching the kernel driver. The member pointer is a template argument, so
    // each use becomes a plain lua_CFunction for the method table.
    template <int (VorelUsbBackend::*call) (libusb_device_handle*, int)>
    int interfaceCall (lua_State* L)
    {
        auto* handle = checkHandle (L);
        return pushResult (L, (backend().*call) (handle, checkInt (L, 2)));
    }

    int setInterfaceAltSetting (lua_State* L)
    {
        auto* handle = checkHandle (L);
        const int number = checkInt (L, 2);
        return pushResult (L, backend().setInterfaceAltSetting (handle, number, checkInt (L, 3)));
    }

    int clearHalt (lua_State* L)
    {
        auto* handle = checkHandle (L);
        return pushResult (L, backend().clearHalt (handle, checkByte (L, 2)));
    }

    int resetDevice (lua_State* L)
    {
        return pushResult (L, backend().resetDevice (checkHandle (L)));
    }

    int kernelDriverActive (lua_State* L)
    {
        auto* handle = checkHandle (L);
        const int result = backend().kernelDriverActive (handle, checkInt (L, 2));

        // The library answers three ways: a negative code is an error, 0 means no driver and 1 an
        // active one. The error has to be split off first, or it would read as true.
        if (result < 0)
            return pushError (L, result);

        lua_pushboolean (L, result != 0);
        return 1;
    }

    int getStringDescriptorAscii (lua_State* L)
    {
        auto* handle = checkHandle (L);
        const auto index = checkByte (L, 2);
        const int length = checkLength (L, 3);
        // The library terminates the text even when it is given no room: one byte more.
        auto* block = static_cast<unsigned char*> (lua_newuserdata (L, (size_t) length + 1));
        const int result = backend().getStringDescriptorAscii (handle, index, block, length);

        if (result < 0)
            return pushError (L, result);

        lua_pushlstring (L, reinterpret_cast<const char*> (block), (size_t) std::min (result, length));
        return 1;
    }

    // Accepts the type as a number or as a name from the module's descriptor_type table. The test
    // is lua_type, not lua_isnumber, so the string "1" is looked up as a name and not converted.
    // The index must be positive: the pushes below would shift a negative one.
    int descriptorType (lua_State* L, int index)
    {
        if (lua_type (L, index) == LUA_TNUMBER)
            return (int) toInteger (lua_tonumber (L, index));

        if (lua_type (L, index) == LUA_TSTRING)
        {
            pushModule (L);
            lua_getfield (L, -1, "descriptor_type");

            if (lua_istable (L, -1))
            {
                lua_pushvalue (L, index);
                lua_rawget (L, -2);

                if (lua_type (L, -1) == LUA_TNUMBER)
                {
                    const int type = (int) toInteger (lua_tonumber (L, -1));
                    // Drops the value, the table and the module, leaving the stack as it was. A
                    // failed lookup need not tidy up, since it ends in an error.
                    lua_pop (L, 3);
                    return type;
                }
            }
        }

        return luaL_argerror (L, index, lua_pushfstring (L, "%s expected, got %s", "enum libusb_descriptor_type",
                                                         luaL_typename (L, index)));
    }

    // The library's standard GET_DESCRIPTOR request into a new block; the bytes received, or the
    // library's error code.
    int readDescriptor (lua_State* L, libusb_device_handle* handle, int type, uint8_t index, uint16_t language,
                        uint16_t length, unsigned char** block)
    {
        *block = static_cast<unsigned char*> (lua_newuserdata (L, length));
        // The request's value field carries the type in its high byte and the index in its low
        // byte: type 3 with index 2 gives 0x0302. The block stays on the Lua stack after this
        // returns, which keeps it alive while the caller reads from it.
        const int result = backend().controlTransfer (handle, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR,
                                                      (uint16_t) (((type & 0xff) << 8) | index), language, *block,
                                                      length, descriptorTimeout);
        return result < 0 ? result : std::min ((int) length, result);
    }

    int getDescriptor (lua_State* L)
    {
        auto* handle = checkHandle (L);
        const int type = descriptorType (L, 2);
        const auto index = checkByte (L, 3);
        unsigned char* block = nullptr;
        const int received = readDescriptor (L, handle, type, index, 0, checkWord (L, 4), &block);

        if (received < 0)
            return pushError (L, received);

        switch (type & 0xff)
        {
            case LIBUSB_DT_DEVICE: case LIBUSB_DT_CONFIG: case LIBUSB_DT_INTERFACE: case LIBUSB_DT_ENDPOINT:
                // Parsed into structures of the module's own; too few bytes for the structure are refused.
                if (! pushReceivedDescriptor (L, type & 0xff, block, received))
                    return pushError (L, LIBUSB_ERROR_IO);
                return 1;

            default:
                lua_pushlstring (L, reinterpret_cast<const char*> (block), (size_t) received);
                return 1;
        }
    }

    // Returns the descriptor's bytes as received, header included and text still in UTF-16,
    // whereas getStringDescriptorAscii has the library convert it. The language goes in the
    // request's index field, where getDescriptor sends 0.
    int getStringDescriptor (lua_State* L)
    {
        auto* handle = checkHandle (L);
        const auto index = checkByte (L, 2);
        const auto language = checkWord (L, 3);
        unsigned char* block = nullptr;
        const int received = readDescriptor (L, handle, LIBUSB_DT_STRING, index, language, checkWord (L, 4), &block);

        if (received < 0)
            return pushError (L, received);

        lua_pushlstring (L, reinterpret_cast<const char*> (block), (size_t) received);
        return 1;
    }

    int controlTransfer (lua_State* L)
    {
        auto* handle = checkHandle (L);
        const auto requestType = checkByte (L, 2);
        const auto request = checkByte (L, 3);
        const auto value = checkWord (L, 4);
        const auto index = checkWord (L, 5);
        // The top bit gives the direction, and with it the meaning of argument 6: for 0xc0 it is
        // the number of bytes to read, for 0x40 the string to send.
        const bool in = (requestType & LIBUSB_ENDPOINT_IN) != 0;
        // Read before the block is pushed, which would stand in for an absent timeout.
        const auto timeout = boundedTimeout (L, 7);

        unsigned char* block = nullptr;
        uint16_t length = 0;

        if (in)
        {
            if (lua_type (L, 6) != LUA_TNUMBER)
                return luaL_argerror (L, 6, lua_pushfstring (L, "%s expected, got %s", "number", luaL_typename (L, 6)));

            length = (uint16_t) (unsigned long long) toInteger (lua_tonumber (L, 6));
            block = static_cast<unsigned char*> (lua_newuserdata (L, length));
        }
        else
        {
            // Numbers are refused here, though Lua would turn them into text, so a length given to
            // an output request by mistake is not sent as data.
            if (lua_type (L, 6) != LUA_TSTRING)
                return luaL_argerror (L, 6, lua_pushfstring (L, "%s expected, got %s", "string", luaL_typename (L, 6)));

            size_t size = 0;
            const char* data = lua_tolstring (L, 6, &size);

            // The request's length field has 16 bits: longer data cannot be sent as one request.
            if (size > 0xffff)
                return luaL_argerror (L, 6, "data longer than 65535 bytes");

            length = (uint16_t) size;
            block = static_cast<unsigned char*> (lua_newuserdata (L, size));
            std::memcpy (block, data, size);
        }

        const int result = backend().controlTransfer (handle, requestType, request, value, index, block, length, timeout);

        if (result < 0)
            return pushError (L, result);

        if (in)
            lua_pushlstring (L, reinterpret_cast<const char*> (block), (size_t) std::min ((int) length, result));
        else
            lua_pushnumber (L, result);

        return 1;
    }

    template <bool interrupt>
    int dataTransfer (lua_State* L)
    {
        auto* handle = checkHandle (L);
        const auto endpoint = checkByte (L, 2);
        const bool in = (endpoint & LIBUSB_ENDPOINT_IN) != 0;
        // With three arguments the block pushed later would sit at index 4, so the timeout is read
        // first.
        const auto timeout = boundedTimeout (L, 4);

        unsigned char* block = nullptr;
        int length = 0;

        if (in)
        {
            length = checkLength (L, 3);
            block = static_cast<unsigned char*> (lua_newuserdata (L, (size_t) length));
        }
        else
        {
            size_t size = 0;
            // Unlike controlTransfer, this accepts a number too and sends its text: 12 goes out as
            // two bytes, the characters 1 and 2.
            const char* data = luaL_checklstring (L, 3, &size);

            if (size > INT_MAX)
                return luaL_argerror (L, 3, "length out of range");

            length = (int) size;
            block = static_cast<unsigned char*> (lua_newuserdata (L, size));
            std::memcpy (block, data, size);
        }

        int transferred = 0;
        const int result = interrupt ? backend().interruptTransfer (handle, endpoint, block, length, &transferred, timeout)
                                     : backend().bulkTransfer (handle, endpoint, block, length, &transferred, timeout);

        // A timeout is kept apart from other failures, because part of the data may already have
        // moved and would be lost to the script.
        if (result < 0 && result != LIBUSB_ERROR_TIMEOUT)
            return pushError (L, result);

        // Keeps the count within the block whatever the library reports, as the string below is
        // built from that many bytes.
        transferred = std::max (0, std::min (transferred, length));

        if (in)
            lua_pushlstring (L, reinterpret_cast<const char*> (block), (size_t) transferred);
        else
            lua_pushnumber (L, transferred);

        // The data comes first and the error values after it: if 100 of 512 bytes arrived in time,
        // the script gets a string of 100 bytes and then what pushError adds. The sum counts both.
        if (result == LIBUSB_ERROR_TIMEOUT)
            return 1 + pushError (L, result);

        return 1;
    }
}

//==============================================================================
namespace VorelLuaUsbObjects
{
    TypeFunctions deviceHandleFunctions()
    {
        static const luaL_Reg methods[] = {
            { "close", closeHandle }, { "get_device", getDevice }, { "get_configuration", getConfiguration },
            { "set_configuration", setConfiguration },
            { "claim_interface", interfaceCall<&VorelUsbBackend::claimInterface> },
            { "release_interface", interfaceCall<&VorelUsbBackend::releaseInterface> },
            { "set_interface_alt_setting", setInterfaceAltSetting }, { "clear_halt", clearHalt },
            { "reset_device", resetDevice }, { "kernel_driver_active", kernelDriverActive },
            { "detach_kernel_driver", interfaceCall<&VorelUsbBackend::detachKernelDriver> },
            { "attach_kernel_driver", interfaceCall<&VorelUsbBackend::attachKernelDriver> },
            { "get_string_descriptor_ascii", getStringDescriptorAscii }, { "get_descriptor", getDescriptor },
            { "get_string_descriptor", getStringDescriptor }, { "control_transfer", controlTransfer },
            { "bulk_transfer", dataTransfer<false> }, { "interrupt_transfer", dataTransfer<true> },
            { nullptr, nullptr }
        };
        // Collection goes through closeBox as well, so a handle the script forgets still has its
        // transfers ended before its hold is given up.
        return { methods, nullptr, nullptr, finaliser<closeBox> };
    }
}

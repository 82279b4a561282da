/*
 * Lets scripts fill, submit, cancel and free USB transfers, and run the event handling that
 * finishes them. Submitting puts a transfer in flight: its life points to the handle's life, holds
 * it, and the registry anchors the script object. Completion arrives inside event handling and
 * undoes this around a protected call of the script's callback. The transfer's Lua environment
 * keeps alive what the C side holds as bare pointers: the handle object, the buffer block and the
 * callback coroutine. So dev_handle must be set before submit, and a callback runs only while
 * something handles the context's events.
 */
#include "lua/usb/VorelLuaUsbObjects.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

// Asynchronous transfers, their callbacks (run as coroutines inside event handling) and the
// context's event-handling methods.

using namespace VorelLuaUsbObjects;

namespace
{
    // The flags by which the library would free the buffer (the module's block) or the transfer
    // (its object's) itself.
    constexpr uint8_t libraryFreeFlags = LIBUSB_TRANSFER_FREE_BUFFER | LIBUSB_TRANSFER_FREE_TRANSFER;

    // More packets than any transfer carries; a count past it is an allocation error.
    constexpr long long mostIsoPackets = 65536;

    // The position in this table is the template argument of getField and setField, so
    // transferFunctions must list the same numbers. "flags" has to stay at 0, because setField
    // masks the value for that index.
    const Field transferFields[] = {
        { "flags", offsetof (libusb_transfer, flags), Width::u8 },
        { "endpoint", offsetof (libusb_transfer, endpoint), Width::u8 },
        { "type", offsetof (libusb_transfer, type), Width::u8 },
        { "timeout", offsetof (libusb_transfer, timeout), Width::u32 },
        { "status", offsetof (libusb_transfer, status), Width::i32 },
        { "actual_length", offsetof (libusb_transfer, actual_length), Width::i32 },
    };

    libusb_transfer* transferOf (Box* box)          { return static_cast<libusb_transfer*> (box->object); }
    TransferLife* lifeOf (Box* box)                 { return static_cast<TransferLife*> (box->life); }
    // The handle pointer doubles as the in-flight mark: submitTransfer sets it and
    // completeTransfer clears it before the callback runs.
    bool isInFlight (const TransferLife* life)      { return life->handle != nullptr; }

    [[noreturn]] void refuseInFlight (lua_State* L, const char* field)
    {
        lua_pushfstring (L, "invalid value for field %s (the transfer is in flight)", field);
        lua_error (L);
        std::abort();
    }

    // Calls the script's function with the transfer and either the received bytes (IN endpoint) or
    // the count of bytes sent. The coroutine's stack holds the function at 1 and the transfer at
    // 2, as setCallback left them.
    void runCallback (lua_State* co, libusb_transfer* transfer)
    {
        // A script that resumed the coroutine itself has left it suspended or emptied: not callable.
        if (lua_status (co) != 0 || lua_gettop (co) < 2 || ! lua_checkstack (co, 4))
        {
            reportCallbackError ("the callback's coroutine was resumed by a script and cannot be called");
            return;
        }

        // Copies are pushed because the call consumes its function and arguments; slots 1 and 2
        // stay in place for the next completion of a resubmitted transfer.
        lua_pushvalue (co, 1);
        lua_pushvalue (co, 2);

        if ((transfer->endpoint & LIBUSB_ENDPOINT_IN) != 0)
        {
            // Keeps the string within the buffer whatever actual_length says: with a length of 64,
            // an actual_length of 100 gives 64 bytes and one of -1 gives none.
            const int length = std::max (0, std::min (transfer->actual_length, transfer->length));
            lua_pushlstring (co, transfer->buffer != nullptr ? reinterpret_cast<const char*> (transfer->buffer) : "",
                             transfer->buffer != nullptr ? (size_t) length : 0);
        }
        else
        {
            lua_pushnumber (co, transfer->actual_length);
        }

        // The protected call stops a script's error here, so that it does not jump out through the
        // library's event handling frames.
        if (lua_pcall (co, 2, 0, 0) != 0)
        {
            const char* message = lua_tostring (co, -1);
            reportCallbackError (message != nullptr ? message : "(error object is not a string)");
            lua_pop (co, 1);
        }
    }

    // The library's completion callback, reached from inside event handling. It takes the transfer
    // out of flight first, then runs the script's callback, and only then drops the holds that
    // submitTransfer took.
    void LIBUSB_CALL completeTransfer (libusb_transfer* transfer)
    {
        auto* life = static_cast<TransferLife*> (transfer->user_data);
        // Cleared before the callback, so that a script can free or submit the same transfer again
        // from inside it; both are refused with a busy error while the handle is set.
        auto* handle = std::exchange (life->handle, nullptr);

        if (handle != nullptr)
        {
            auto& list = handle->inFlight;
            list.erase (std::remove (list.begin(), list.end(), transfer), list.end());
        }

        if (life->finalising)
        {
            // The state is closing: no Lua any more, and no release inside the library's event
            // handling (it could exit the context); the finaliser releases the handle after it.
            life->handleToRelease = handle;
            return;
        }

        // The registry keeps the transfer (and so its coroutine) alive until its callback has run.
        const int inFlightRef = std::exchange (life->inFlightRef, LUA_NOREF);
        lua_State* thread = life->thread;

        // While this is above zero, releaseTransfer leaves the life undeleted, since this function
        // still reads it after the callback.
        ++life->callbackDepth;

        if (life->callback != nullptr)
            runCallback (life->callback, transfer);

        --life->callbackDepth;

        // The hold lasts through the callback, so a script that closes the handle there does not
        // make the library close it under the running completion.
        if (handle != nullptr)
            releaseHandle (handle);

        luaL_unref (thread, LUA_REGISTRYINDEX, inFlightRef);

        // The script freed the transfer during its callback: the library structure is already
        // gone, and the last callback to finish disposes of the record.
        if (life->released && life->callbackDepth == 0)
        {
            luaL_unref (thread, LUA_REGISTRYINDEX, life->threadRef);
            delete life;
        }
    }

    // Frees the library's transfer at once and empties the box, so later method calls find it
    // released. The buffer is not freed here: it is a Lua userdata held by the environment. The
    // caller must have checked that the transfer is not in flight.
    void releaseTransfer (lua_State* L, Box* box)
    {
        auto* life = lifeOf (box);
        backend().freeTransfer (transferOf (box));
        box->object = nullptr;

        // completeTransfer is still on the call stack and will read this life again, so deleting
        // it is left to that function.
        if (life->callbackDepth > 0)
        {
            life->released = true;
            return;
        }

        luaL_unref (L, LUA_REGISTRYINDEX, life->threadRef);
        delete life;
    }

    //==============================================================================
    int freeTransfer (lua_State* L)
    {
        auto* box = checkLiveBox (L, 1, transferType);

        // The library is still using it: free refused until its callback has run.
        if (isInFlight (lifeOf (box)))
            return pushError (L, LIBUSB_ERROR_BUSY);

        releaseTransfer (L, box);
        return 0;
    }

    // The __gc of a transfer. A transfer at rest is simply freed; one in flight is cancelled
    // first, and events are handled until completeTransfer has cleared the life's handle.
    int finaliseTransfer (lua_State* L)
    {
        auto* box = static_cast<Box*> (lua_touserdata (L, 1));

        if (box == nullptr || box->object == nullptr)
            return 0;

        auto* life = lifeOf (box);

        if (isInFlight (life))
        {
            // Only when the state closes (the registry holds a transfer in flight otherwise): end it
            // and wait a little for the library to give it back.
            life->finalising = true;
            // Read before the wait, because completion sets life->handle to null and the loop
            // still needs the context.
            auto* context = life->handle->context->context;
            backend().cancelTransfer (transferOf (box));

            // Cancelling only asks for the end; the completion comes through event handling. Forty
            // waits of up to 50,000 microseconds bound the whole at about two seconds.
            for (int attempt = 0; attempt < 40 && isInFlight (life); ++attempt)
            {
                timeval limit { 0, 50000 };
                int completed = 0;
                backend().handleEventsTimeoutCompleted (context, &limit, &completed);
            }

            if (isInFlight (life))
                return 0;   // left to the library rather than freed under it

            // Releasing may exit the context, which is possible here because the library's event
            // handling has returned.
            if (auto* handle = std::exchange (life->handleToRelease, nullptr))
                releaseHandle (handle);
        }

        backend().freeTransfer (transferOf (box));
        box->object = nullptr;

        // After the in-flight path the state is closing and its registry goes with it, so the
        // reference needs no separate release.
        if (! life->finalising)
            luaL_unref (L, LUA_REGISTRYINDEX, life->threadRef);

        delete life;
        return 0;
    }

    // Checks what the library would otherwise trip over, submits, and takes the holds only on
    // success, so a failed submit leaves the transfer at rest and free to be changed. Returns true
    // or the error result.
    int submitTransfer (lua_State* L)
    {
        auto* box = checkLiveBox (L, 1, transferType);
        auto* life = lifeOf (box);
        auto* transfer = transferOf (box);

        if (isInFlight (life))
            return pushError (L, LIBUSB_ERROR_BUSY);

        // The library needs an open handle to find its context.
        lua_getfenv (L, 1);
        lua_getfield (L, -1, "dev_handle");
        auto* handleBox = static_cast<Box*> (lua_touserdata (L, -1));
        lua_pop (L, 2);

        // Covers a transfer whose dev_handle was never set (the field is nil, so the pointer is
        // null) and a handle closed since it was set (its box is empty).
        if (handleBox == nullptr || handleBox->kind != Kind::deviceHandle || handleBox->object == nullptr
            || handleBox->object != transfer->dev_handle)
            return pushError (L, LIBUSB_ERROR_INVALID_PARAM);

        // A control transfer's buffer starts with its setup packet, whose length must fit the buffer.
        if (transfer->type == LIBUSB_TRANSFER_TYPE_CONTROL)
        {
            if (transfer->buffer == nullptr || transfer->length < (int) LIBUSB_CONTROL_SETUP_SIZE)
                return pushError (L, LIBUSB_ERROR_INVALID_PARAM);

            // The data length is the little-endian pair at bytes 6 and 7 of the setup packet.
            // Bytes 0x40 and 0x00 give 64, so with the 8 setup bytes the buffer must have at least
            // 72.
            const int dataLength = transfer->buffer[6] | (transfer->buffer[7] << 8);

            if (dataLength > transfer->length - (int) LIBUSB_CONTROL_SETUP_SIZE)
                return pushError (L, LIBUSB_ERROR_INVALID_PARAM);
        }

        // The buffer is a userdata block owned by Lua and the transfer belongs to its box; with
        // these flags the library would free them itself, and they would be freed a second time
        // later.
        transfer->flags &= (uint8_t) ~libraryFreeFlags;
        transfer->callback = completeTransfer;
        transfer->user_data = life;

        const int result = backend().submitTransfer (transfer);

        if (result < 0)
            return pushError (L, result);

        // The accepted transfer now keeps the handle's life held, is listed there for
        // endTransfersOf, and is anchored in the registry so that the collector cannot finalise it
        // while the library uses it. completeTransfer undoes all three.
        auto* handleLife = static_cast<HandleLife*> (handleBox->life);
        holdHandle (handleLife);
        handleLife->inFlight.push_back (transfer);
        life->handle = handleLife;
        lua_pushvalue (L, 1);
        life->inFlightRef = luaL_ref (L, LUA_REGISTRYINDEX);

        lua_pushboolean (L, 1);
        return 1;
    }

    int cancelTransfer (lua_State* L)
    {
        auto* box = checkLiveBox (L, 1, transferType);

        // Nothing to cancel; the library would look for the transfer's handle to find out.
        if (! isInFlight (lifeOf (box)))
            return pushError (L, LIBUSB_ERROR_NOT_FOUND);

        // Success means only that the cancel was requested. The transfer stays in flight until
        // event handling delivers its completion, and its callback still runs then.
        return pushResult (L, backend().cancelTransfer (transferOf (box)));
    }

    //==============================================================================
    template <size_t index>
    int getField (lua_State* L)
    {
        pushField (L, transferOf (liveBox (L, 1)), transferFields[index]);
        return 1;
    }

    // Numeric strings pass the check as well, because lua_isnumber accepts whatever converts to a
    // number.
    template <size_t index>
    int setField (lua_State* L)
    {
        const auto& field = transferFields[index];

        if (! lua_isnumber (L, 2))
            fieldError (L, field.name, "number", 2);

        auto* transfer = transferOf (liveBox (L, 1));
        storeField (L, transfer, field, 2);

        if (index == 0)
            transfer->flags &= (uint8_t) ~libraryFreeFlags;

        return 0;
    }

    // Reads the environment rather than the C structure, so the script gets back the very object
    // stored there, or nil when nothing was set.
    int getEnvironmentField (lua_State* L, const char* key)
    {
        lua_getfenv (L, 1);
        lua_getfield (L, -1, key);
        return 1;
    }

    int getDevHandle (lua_State* L)     { return getEnvironmentField (L, "dev_handle"); }
    // The value read is the coroutine that setCallback made, not the function the script assigned;
    // this is how a script can come to resume it.
    int getCallback (lua_State* L)      { return getEnvironmentField (L, "callback"); }

    int setDevHandle (lua_State* L)
    {
        bool isHandle = false;

        // The value's metatable is compared with the registered one, since a userdata of another
        // kind would be misread as a Box below.
        if (lua_type (L, 2) == LUA_TUSERDATA && lua_getmetatable (L, 2))
        {
            luaL_getmetatable (L, deviceHandleType);
            isHandle = lua_rawequal (L, -1, -2) != 0;
            lua_pop (L, 2);
        }

        if (! isHandle)
            fieldError (L, "dev_handle", "device_handle", 2);

        auto* box = liveBox (L, 1);

        if (isInFlight (lifeOf (box)))
            refuseInFlight (L, "dev_handle");

        auto* handleBox = liveBox (L, 2);
        // The environment anchors the handle object, so it is not collected while the transfer
        // points to its library handle; submitTransfer later compares the two.
        lua_getfenv (L, 1);
        lua_pushvalue (L, 2);
        lua_setfield (L, -2, "dev_handle");
        transferOf (box)->dev_handle = static_cast<libusb_device_handle*> (handleBox->object);
        return 0;
    }

    // Each assignment makes a new coroutine and parks the function and the transfer on its stack,
    // ready for runCallback.
    int setCallback (lua_State* L)
    {
        if (! lua_isfunction (L, 2))
            fieldError (L, "callback", "function", 2);

        // An empty box passes this test without its life being read; liveBox raises the error for
        // it further down.
        if (auto* box = static_cast<Box*> (lua_touserdata (L, 1)); box != nullptr && box->object != nullptr
                                                                   && isInFlight (lifeOf (box)))
            refuseInFlight (L, "callback");

        lua_State* co = lua_newthread (L);
        // Storing the coroutine in the environment keeps it alive; the life holds only a bare
        // pointer to it, which the collector does not see.
        lua_getfenv (L, 1);
        lua_pushvalue (L, -2);
        lua_setfield (L, -2, "callback");
        lua_pop (L, 1);

        lua_pushvalue (L, 2);
        lua_pushvalue (L, 1);
        // Moves both values in order, giving the function slot 1 and the transfer slot 2, the
        // layout runCallback relies on.
        lua_xmove (L, co, 2);

        auto* box = liveBox (L, 1);
        lifeOf (box)->callback = co;
        return 0;
    }

    // Returns a copy of the whole buffer, by its length and not by actual_length, so after a short
    // read the bytes past the received ones are included.
    int getBuffer (lua_State* L)
    {
        auto* transfer = transferOf (liveBox (L, 1));

        if (transfer->buffer == nullptr)
            lua_pushnil (L);
        else
            lua_pushlstring (L, reinterpret_cast<const char*> (transfer->buffer), (size_t) std::max (0, transfer->length));

        return 1;
    }

    // A string is copied into a new block; a number gives a zero-filled block of that size. Either
    // way the length field follows the block, so scripts do not set it themselves.
    int setBuffer (lua_State* L)
    {
        auto* box = liveBox (L, 1);

        if (isInFlight (lifeOf (box)))
            refuseInFlight (L, "buffer");

        unsigned char* block = nullptr;
        size_t size = 0;

        // Tests the exact type, because Lua would convert between the two: the string "64" is two
        // bytes of data, while the number 64 is a size.
        if (lua_type (L, 2) == LUA_TSTRING)
        {
            const char* data = lua_tolstring (L, 2, &size);

            if (size > INT_MAX)
            {
                lua_pushliteral (L, "invalid value for field buffer (length out of range)");
                return lua_error (L);
            }

            block = static_cast<unsigned char*> (lua_newuserdata (L, size));
            std::memcpy (block, data, size);
        }
        else if (lua_type (L, 2) == LUA_TNUMBER)
        {
            // Fractions are cut toward zero: 64.9 asks for 64 bytes, and -0.5 becomes 0 and passes
            // the range check.
            const auto requested = toInteger (lua_tonumber (L, 2));

            // A transfer's length is an int: a size it cannot carry is no buffer for it.
            if (requested < 0 || requested > INT_MAX)
            {
                lua_pushliteral (L, "invalid value for field buffer (length out of range)");
                return lua_error (L);
            }

            size = (size_t) requested;
            block = static_cast<unsigned char*> (lua_newuserdata (L, size));
            std::memset (block, 0, size);
        }
        else
        {
            fieldError (L, "buffer", "string or number", 2);
        }

        // The environment owns the new block, and the previous one loses its anchor. That is why a
        // transfer in flight is refused above: the library would still be using the old block.
        lua_getfenv (L, 1);
        lua_pushvalue (L, -2);
        lua_setfield (L, -2, "buffer");

        auto* transfer = transferOf (box);
        transfer->length = (int) size;
        transfer->buffer = block;
        return 0;
    }

    //==============================================================================
    int noDefaultContext (lua_State* L)     { return pushError (L, LIBUSB_ERROR_INVALID_PARAM); }
}

//==============================================================================
namespace VorelLuaUsbObjects
{
    // Takes an optional packet count, 0 by default. A count that is negative or above the limit
    // skips the allocation and ends in the same nil and message as a failed one.
    int allocTransferFunction (lua_State* L)
    {
        const auto packets = optInteger (L, 1, 0);
        libusb_transfer* transfer = nullptr;

        if (packets >= 0 && packets <= mostIsoPackets)
            transfer = backend().allocTransfer ((int) packets);

        if (transfer == nullptr)
        {
            lua_pushnil (L);
            lua_pushliteral (L, "allocation error");
            return 2;
        }

        auto* life = new TransferLife();
        // Completion is given no Lua state by the library, so each transfer keeps a thread of its
        // own. The registry reference keeps it valid even if the coroutine that called this
        // function has been collected.
        life->thread = lua_newthread (L);
        life->threadRef = luaL_ref (L, LUA_REGISTRYINDEX);
        transfer->callback = completeTransfer;
        transfer->user_data = life;
        pushBox (L, transferType, Kind::transfer, transfer, life, 0);
        return 1;
    }

    // The caller must still hold the life: each completion drops its transfer's hold, and the loop
    // goes on reading the list afterwards.
    void endTransfersOf (HandleLife* life)
    {
        if (life->inFlight.empty())
            return;

        // A copy, because completeTransfer erases entries from the live list.
        const auto inFlight = life->inFlight;

        for (auto* transfer : inFlight)
            backend().cancelTransfer (transfer);

        // Inside a callback the library handles no events again (it answers at once): the handle
        // then closes when the last callback has run.
        for (int attempt = 0; attempt < 50 && ! life->inFlight.empty(); ++attempt)
        {
            timeval limit { 0, 20000 };
            int completed = 0;
            backend().handleEventsTimeoutCompleted (life->context->context, &limit, &completed);
        }
    }

    // The arrays are static because the result carries only pointers to them, which must stay
    // valid after the return.
    TypeFunctions transferFunctions()
    {
        static const luaL_Reg methods[] = { { "free", freeTransfer }, { "submit", submitTransfer },
                                            { "cancel", cancelTransfer }, { nullptr, nullptr } };
        static const luaL_Reg getters[] = {
            { "dev_handle", getDevHandle }, { "flags", getField<0> }, { "endpoint", getField<1> },
            { "type", getField<2> }, { "timeout", getField<3> }, { "status", getField<4> },
            { "actual_length", getField<5> }, { "callback", getCallback }, { "buffer", getBuffer },
            { nullptr, nullptr }
        };
        static const luaL_Reg setters[] = {
            { "dev_handle", setDevHandle }, { "flags", setField<0> }, { "endpoint", setField<1> },
            { "type", setField<2> }, { "timeout", setField<3> }, { "status", setField<4> },
            { "actual_length", setField<5> }, { "callback", setCallback }, { "buffer", setBuffer },
            { nullptr, nullptr }
        };
        return { methods, getters, setters, finaliseTransfer };
    }

    //==============================================================================
    int handleEvents (lua_State* L)
    {
        libusb_context* context = nullptr;

        if (! resolveContext (L, 1, &context, nullptr))
            return noDefaultContext (L);

        // Callbacks of finished transfers run inside this call, so script code may free, resubmit
        // or close things before it returns.
        return pushResult (L, backend().handleEvents (context));
    }

    // Takes the timeout in seconds, with fractions, and splits it for the library: 2.25 becomes 2
    // seconds and 250,000 microseconds.
    int handleEventsTimeout (lua_State* L)
    {
        libusb_context* context = nullptr;

        if (! resolveContext (L, 1, &context, nullptr))
            return noDefaultContext (L);

        const double seconds = luaL_checknumber (L, 2);
        // Negative, NaN and infinite values all become 0, so an infinite timeout does not wait at
        // all.
        const double whole = std::isfinite (seconds) && seconds > 0 ? std::floor (seconds) : 0.0;
        const double fraction = std::isfinite (seconds) && seconds > 0 ? seconds - whole : 0.0;
        timeval limit {};
        // The cap keeps very large values within range of the seconds field: 5e9 becomes 1e9.
        limit.tv_sec = (time_t) toInteger (std::min (whole, 1.0e9));
        limit.tv_usec = (suseconds_t) toInteger (std::floor (fraction * 1000000.0));
        return pushResult (L, backend().handleEventsTimeout (context, &limit));
    }

    // The second argument is a userdata block whose first bytes serve as the library's int
    // completion flag; the library gets the block's own address, not a copy.
    int handleEventsCompleted (lua_State* L)
    {
        libusb_context* context = nullptr;

        if (! resolveContext (L, 1, &context, nullptr))
            return noDefaultContext (L);

        if (lua_type (L, 2) != LUA_TUSERDATA)
            return luaL_argerror (L, 2, lua_pushfstring (L, "%s expected, got %s", "userdata", luaL_typename (L, 2)));

        // The library reads an int there: a smaller block has none.
        if (lua_objlen (L, 2) < sizeof (int))
            return luaL_argerror (L, 2, "userdata too small for a completion flag");

        return pushResult (L, backend().handleEventsCompleted (context, static_cast<int*> (lua_touserdata (L, 2))));
    }

    int getPollfds (lua_State* L)
    {
        libusb_context* context = nullptr;

        if (! resolveContext (L, 1, &context, nullptr))
            return noDefaultContext (L);

        const auto** list = backend().getPollfds (context);

        if (list == nullptr)
        {
            lua_pushnil (L);
            return 1;
        }

        // Where the library has a list: its descriptors as { fd = ..., events = ... }.
        lua_newtable (L);

        // The library ends its list with a null pointer, while Lua arrays start at 1, so entry 0
        // goes to index 1.
        for (int i = 0; list[i] != nullptr; ++i)
        {
            lua_createtable (L, 0, 2);
            lua_pushnumber (L, list[i]->fd);
            lua_setfield (L, -2, "fd");
            lua_pushnumber (L, list[i]->events);
            lua_setfield (L, -2, "events");
            lua_rawseti (L, -2, i + 1);
        }

        // The table holds copies of the numbers, so the library's list can go now.
        backend().freePollfds (list);
        return 1;
    }

    // Returns a plain boolean, true for a nonzero answer of the library, and not the usual
    // true-or-error result.
    int pollfdsHandleTimeouts (lua_State* L)
    {
        libusb_context* context = nullptr;

        if (! resolveContext (L, 1, &context, nullptr))
            return noDefaultContext (L);

        lua_pushboolean (L, backend().pollfdsHandleTimeouts (context) != 0);
        return 1;
    }
}

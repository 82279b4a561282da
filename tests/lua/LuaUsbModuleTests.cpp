// The module "usb" in a bare Lua state without any device: its surface, its conventions, contexts,
// the default context's guards, transfers without a device and the errors of wrong arguments.
#include "lua/LuaUsbTestState.h"
#include <vector>

using LuaUsbTest::FakeState;
using LuaUsbTest::State;

namespace
{
    // The empty path attaches no device: lists are empty and opening finds nothing, yet contexts
    // and transfers can still be made. Each call gives a new state, so the count of default inits
    // starts at zero in each test.
    FakeState noDevice()    { return FakeState (std::string()); }
}

TEST (LuaUsbModule, RegistersItselfWithItsFunctionsConstantsAndEnumTables)
{
    auto s = FakeState (std::string());
    // The names are sorted because pairs visits a table in no fixed order. The counts go by Lua
    // type, so a function is in neither the constants nor the tables.
    ASSERT_EQ ("", s.run (R"(
        loaded = package.loaded.usb == usb
        local names = {}
        for k, v in pairs (usb) do
            if type (v) == 'function' then names[#names + 1] = k end
        end
        table.sort (names)
        functions = table.concat (names, ' ')
        constants, tables = 0, 0
        for k, v in pairs (usb) do
            if type (v) == 'number' then constants = constants + 1 end
            if type (v) == 'table' then tables = tables + 1 end
        end
        context = getmetatable (usb.init (true))
        contextMethods = 0
        for k, v in pairs (context.__index) do contextMethods = contextMethods + 1 end
        contextHasName = context.typename == nil and context.__tostring == nil
    )"));
    EXPECT_EQ ("", s.run ("assert (loaded and contextHasName)"));
    // The list is complete: a function added to the module or taken from it changes the joined
    // string, and the new name belongs at its alphabetical place here.
    EXPECT_EQ ("alloc_transfer cpu_to_le16 exit get_device_list get_pollfds handle_events handle_events_completed"
               " handle_events_timeout init le16_to_cpu open_device_with_vid_pid pollfds_handle_timeouts set_debug",
               s.text ("functions"));
    // These are the flat constants alone, since the loop does not enter the enum tables. The next
    // test names all 73, so the two together show that there is no further numeric field.
    EXPECT_EQ (73, s.number ("constants"));
    EXPECT_EQ (11, s.number ("tables"));
    // Nine is the thirteen module functions less init, alloc_transfer and the two conversions,
    // which need no context. Only the number is checked here, not the names.
    EXPECT_EQ (9, s.number ("contextMethods"));
}

TEST (LuaUsbModule, EveryEnumMemberHasItsFlatConstantAndBothNames)
{
    // One value is reached in three ways: as usb.CLASS_AUDIO, as usb.class_code.LIBUSB_CLASS_AUDIO
    // and as usb.class_code.audio.
    struct Member { const char* table; const char* name; const char* shortName; int value; };
    // The short name is usually the part after the enum's prefix, but two statuses keep only their
    // last word: TRANSFER_TIMED_OUT is "out" and TRANSFER_NO_DEVICE is "device", while
    // ERROR_NO_DEVICE is "no_device". Short names such as "device" and "other" occur in several
    // tables with different values, so they are looked up only within their table.
    const Member members[] = {
        { "class_code", "CLASS_PER_INTERFACE", "per_interface", 0 }, { "class_code", "CLASS_AUDIO", "audio", 1 },
        { "class_code", "CLASS_COMM", "comm", 2 }, { "class_code", "CLASS_HID", "hid", 3 },
        { "class_code", "CLASS_PTP", "ptp", 6 }, { "class_code", "CLASS_PRINTER", "printer", 7 },
        { "class_code", "CLASS_MASS_STORAGE", "mass_storage", 8 }, { "class_code", "CLASS_HUB", "hub", 9 },
        { "class_code", "CLASS_DATA", "data", 10 }, { "class_code", "CLASS_WIRELESS", "wireless", 224 },
        { "class_code", "CLASS_APPLICATION", "application", 254 }, { "class_code", "CLASS_VENDOR_SPEC", "vendor_spec", 255 },
        { "descriptor_type", "DT_DEVICE", "device", 1 }, { "descriptor_type", "DT_CONFIG", "config", 2 },
        { "descriptor_type", "DT_STRING", "string", 3 }, { "descriptor_type", "DT_INTERFACE", "interface", 4 },
        { "descriptor_type", "DT_ENDPOINT", "endpoint", 5 }, { "descriptor_type", "DT_HID", "hid", 33 },
        { "descriptor_type", "DT_REPORT", "report", 34 }, { "descriptor_type", "DT_PHYSICAL", "physical", 35 },
        { "descriptor_type", "DT_HUB", "hub", 41 },
        { "endpoint_direction", "ENDPOINT_OUT", "out", 0 }, { "endpoint_direction", "ENDPOINT_IN", "in", 128 },
        { "transfer_type", "TRANSFER_TYPE_CONTROL", "control", 0 }, { "transfer_type", "TRANSFER_TYPE_ISOCHRONOUS", "isochronous", 1 },
        { "transfer_type", "TRANSFER_TYPE_BULK", "bulk", 2 }, { "transfer_type", "TRANSFER_TYPE_INTERRUPT", "interrupt", 3 },
        { "iso_sync_type", "ISO_SYNC_TYPE_NONE", "none", 0 }, { "iso_sync_type", "ISO_SYNC_TYPE_ASYNC", "async", 1 },
        { "iso_sync_type", "ISO_SYNC_TYPE_ADAPTIVE", "adaptive", 2 }, { "iso_sync_type", "ISO_SYNC_TYPE_SYNC", "sync", 3 },
        { "iso_usage_type", "ISO_USAGE_TYPE_DATA", "data", 0 }, { "iso_usage_type", "ISO_USAGE_TYPE_FEEDBACK", "feedback", 1 },
        { "iso_usage_type", "ISO_USAGE_TYPE_IMPLICIT", "implicit", 2 },
        { "standard_request", "REQUEST_GET_STATUS", "get_status", 0 }, { "standard_request", "REQUEST_CLEAR_FEATURE", "clear_feature", 1 },
        { "standard_request", "REQUEST_SET_FEATURE", "set_feature", 3 }, { "standard_request", "REQUEST_SET_ADDRESS", "set_address", 5 },
        { "standard_request", "REQUEST_GET_DESCRIPTOR", "get_descriptor", 6 },
        { "standard_request", "REQUEST_SET_DESCRIPTOR", "set_descriptor", 7 },
        { "standard_request", "REQUEST_GET_CONFIGURATION", "get_configuration", 8 },
        { "standard_request", "REQUEST_SET_CONFIGURATION", "set_configuration", 9 },
        { "standard_request", "REQUEST_GET_INTERFACE", "get_interface", 10 },
        { "standard_request", "REQUEST_SET_INTERFACE", "set_interface", 11 },
        { "standard_request", "REQUEST_SYNCH_FRAME", "synch_frame", 12 },
        { "request_type", "REQUEST_TYPE_STANDARD", "standard", 0 }, { "request_type", "REQUEST_TYPE_CLASS", "class", 32 },
        { "request_type", "REQUEST_TYPE_VENDOR", "vendor", 64 }, { "request_type", "REQUEST_TYPE_RESERVED", "reserved", 96 },
        { "request_recipient", "RECIPIENT_DEVICE", "device", 0 }, { "request_recipient", "RECIPIENT_INTERFACE", "interface", 1 },
        { "request_recipient", "RECIPIENT_ENDPOINT", "endpoint", 2 }, { "request_recipient", "RECIPIENT_OTHER", "other", 3 },
        { "error", "ERROR_IO", "io", -1 }, { "error", "ERROR_INVALID_PARAM", "invalid_param", -2 },
        { "error", "ERROR_ACCESS", "access", -3 }, { "error", "ERROR_NO_DEVICE", "no_device", -4 },
        { "error", "ERROR_NOT_FOUND", "not_found", -5 }, { "error", "ERROR_BUSY", "busy", -6 },
        { "error", "ERROR_TIMEOUT", "timeout", -7 }, { "error", "ERROR_OVERFLOW", "overflow", -8 },
        { "error", "ERROR_PIPE", "pipe", -9 }, { "error", "ERROR_INTERRUPTED", "interrupted", -10 },
        { "error", "ERROR_NO_MEM", "no_mem", -11 }, { "error", "ERROR_NOT_SUPPORTED", "not_supported", -12 },
        { "error", "ERROR_OTHER", "other", -99 },
        { "transfer_status", "TRANSFER_COMPLETED", "completed", 0 }, { "transfer_status", "TRANSFER_ERROR", "error", 1 },
        { "transfer_status", "TRANSFER_TIMED_OUT", "out", 2 }, { "transfer_status", "TRANSFER_CANCELLED", "cancelled", 3 },
        { "transfer_status", "TRANSFER_STALL", "stall", 4 }, { "transfer_status", "TRANSFER_NO_DEVICE", "device", 5 },
        { "transfer_status", "TRANSFER_OVERFLOW", "overflow", 6 },
    };
    // A row lost or doubled in the list would weaken the test without failing it; the fixed count,
    // the same as in the test of the constants, prevents that.
    ASSERT_EQ (73u, std::size (members));

    auto s = noDevice();

    for (const auto& m : members)
    {
        // The short name is looked up in brackets because "in", a member of endpoint_direction, is
        // a keyword of Lua and would not parse after a dot. The names full and short are read from
        // the same table, flat from the module itself.
        const std::string code = std::string ("flat, full, short, size = usb.") + m.name + ", usb." + m.table + ".LIBUSB_" + m.name
                               + ", usb." + m.table + "['" + m.shortName + "']"
                               + ", 0 for _ in pairs (usb." + m.table + ") do size = size + 1 end";
        ASSERT_EQ ("", s.run (code)) << m.name;
        EXPECT_EQ (m.value, s.number ("flat")) << m.name;
        EXPECT_EQ (m.value, s.number ("full")) << m.name;
        EXPECT_EQ (m.value, s.number ("short")) << m.name;
    }

    // Each table holds its members' two names and nothing else.
    const std::pair<const char*, int> sizes[] = { { "class_code", 24 }, { "descriptor_type", 18 }, { "endpoint_direction", 4 },
                                                  { "transfer_type", 8 }, { "iso_sync_type", 8 }, { "iso_usage_type", 6 },
                                                  { "standard_request", 22 }, { "request_type", 8 },
                                                  { "request_recipient", 8 }, { "error", 26 }, { "transfer_status", 14 } };
    // Each size is twice the number of members, as in class_code with 12 members and 24 keys. The
    // sizes add up to 146, twice the 73 members, so an unexpected key in one of these tables is
    // noticed.
    for (const auto& [table, size] : sizes)
    {
        ASSERT_EQ ("", s.run (std::string ("size = 0 for _ in pairs (usb.") + table + ") do size = size + 1 end"));
        EXPECT_EQ (size, s.number ("size")) << table;
    }

    // libusb itself defines these names, but the module leaves them out. A script that compares a
    // result with usb.SUCCESS compares it with nil.
    EXPECT_EQ ("", s.run ("assert (usb.SUCCESS == nil and usb.error.LIBUSB_SUCCESS == nil and usb.CLASS_PHYSICAL == nil)"));
}

TEST (LuaUsbModule, SixteenBitConversionsTruncateAndReduce)
{
    auto s = noDevice();
    // The fraction is cut towards zero and the rest reduced modulo 65536: 65537 leaves 1, -1
    // becomes 65535 and 258.9 becomes 258. With -0.5 the cut gives 0, where rounding down would
    // give -1 and so 65535. A string that reads as a number is taken as one.
    const std::pair<const char*, double> cases[] = { { "65537", 1 }, { "-1", 65535 }, { "258.9", 258 }, { "'513'", 513 },
                                                     { "0", 0 }, { "-0.5", 0 } };

    for (const auto& [argument, expected] : cases)
    {
        // Both directions are expected to give the same value, which holds on a little-endian
        // machine. There 258 (0x0102) stays as it is, while a swap of its bytes would give 513
        // (0x0201).
        ASSERT_EQ ("", s.run (std::string ("a, b = usb.cpu_to_le16 (") + argument + "), usb.le16_to_cpu (" + argument + ")"));
        EXPECT_EQ (expected, s.number ("a")) << argument;
        EXPECT_EQ (expected, s.number ("b")) << argument;
    }

    // Not a number at all: Lua's argument error; NaN and infinity convert without undefined behaviour.
    EXPECT_NE (std::string::npos, s.run ("usb.cpu_to_le16 ('x')").find ("(number expected, got string)"));
    // For infinity only the return without an error is checked, as its result is left open; NaN
    // must give 0.
    EXPECT_EQ ("", s.run ("n = usb.cpu_to_le16 (0/0) m = usb.cpu_to_le16 (1/0)"));
    EXPECT_EQ (0, s.number ("n"));
}

TEST (LuaUsbModule, InitAndExitOfTheDefaultContextAndOfContextObjects)
{
    auto s = noDevice();
    // The default context is counted: no argument, false and nil each add one init, so three exits
    // are accepted and the fourth gets the error result. Only true makes a context object, which
    // has a life of its own and is still usable after the default context is gone.
    ASSERT_EQ ("", s.run (R"(
        a = tostring (usb.init ())
        b = tostring (usb.init (false))
        c = type (usb.init (nil))
        ctx = usb.init (true)
        kind = type (ctx)
        printed = tostring (ctx):match ('^userdata: ') ~= nil
        n1 = select ('#', usb.exit ())
        n2 = select ('#', usb.exit ())
        n3 = select ('#', usb.exit ())
        -- one exit too many: the default context no longer exists
        r1, r2, r3 = usb.exit ()
        n4 = select ('#', ctx:exit ())
        ok, second = pcall (ctx.exit, ctx)
        ok2, method = pcall (function () return ctx:get_device_list () end)
    )"));
    EXPECT_EQ ("true", s.text ("a"));
    EXPECT_EQ ("true", s.text ("b"));
    EXPECT_EQ ("boolean", s.text ("c"));
    EXPECT_EQ ("userdata", s.text ("kind"));
    EXPECT_EQ ("", s.run ("assert (printed)"));
    // A successful exit returns no value at all, not true or nil; select ('#') tells these apart
    // where an assignment could not.
    EXPECT_EQ (0, s.number ("n1"));
    EXPECT_EQ (0, s.number ("n2"));
    EXPECT_EQ (0, s.number ("n3"));
    // Misuse of the default context comes back as nil, the name of the error and its code, so a
    // script can go on.
    EXPECT_EQ ("<nil>", s.text ("r1"));
    EXPECT_EQ ("LIBUSB_ERROR_INVALID_PARAM", s.text ("r2"));
    EXPECT_EQ (-2, s.number ("r3"));
    EXPECT_EQ (0, s.number ("n4"));
    // Misuse of a context object raises a Lua error instead. Looking up ctx.exit still works after
    // the exit; it is the call that fails.
    EXPECT_NE (std::string::npos, s.text ("second").find ("(context has already been deinitialized)"));
    EXPECT_NE (std::string::npos, s.text ("method").find ("context has already been deinitialized"));
    // The refused fourth exit must not have been counted, or the number of inits would no longer
    // be 0.
    EXPECT_EQ (0, s.layer.defaultContextInits());
    EXPECT_EQ (0, s.layer.liveContexts());
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbModule, CallsNamingTheDefaultContextBeforeInitOrAfterItsExitGiveTheErrorResult)
{
    // The default context is named by leaving the argument out or by nil. The transfer given to
    // handle_events_completed stands for the completion flag: some userdata of sufficient size is
    // needed there to get past the check of arguments.
    const char* calls[] = {
        "usb.get_device_list ()", "usb.get_device_list (nil)", "usb.open_device_with_vid_pid (nil, 0x1209, 1)",
        "usb.set_debug (nil, 3)", "usb.handle_events ()", "usb.handle_events_timeout (nil, 0.01)",
        "usb.handle_events_completed (nil, usb.alloc_transfer ())", "usb.get_pollfds ()", "usb.pollfds_handle_timeouts ()",
        "usb.exit ()",
    };

    // "before" is a state that never had a default context, "after" one whose context was given up
    // again. Both must behave alike.
    for (const char* when : { "before", "after" })
    {
        auto s = noDevice();

        if (std::string (when) == "after")
        {
            // Two inits and two exits bring the count back to zero, so the test also covers a
            // context that was held more than once.
            ASSERT_EQ ("", s.run ("usb.init () usb.init () usb.exit () usb.exit ()"));
        }

        for (const char* call : calls)
        {
            // The call runs twice, once to count its results and once to read them. That is
            // possible because a refused call changes nothing. The count is needed since a, b and
            // c alone would not show a fourth value.
            ASSERT_EQ ("", s.run (std::string ("n = select ('#', ") + call + ") a, b, c = " + call)) << call;
            EXPECT_EQ (3, s.number ("n")) << call << " " << when;
            EXPECT_EQ ("<nil>", s.text ("a")) << call;
            EXPECT_EQ ("LIBUSB_ERROR_INVALID_PARAM", s.text ("b")) << call;
            EXPECT_EQ (-2, s.number ("c")) << call;
        }

        // None of them reached the library, which would have crashed on the null context.
        EXPECT_EQ ("", s.violations()) << when;
    }
}

TEST (LuaUsbModule, WithoutDevicesTheListIsEmptyAndOpeningGivesOneNil)
{
    auto s = noDevice();
    // Finding no device is not an error here: opening gives a single nil, without the name and
    // code that a failed call adds. A script can tell the two apart by the second value. The time
    // limit of 0 keeps the events call from waiting.
    ASSERT_EQ ("", s.run (R"(
        usb.init ()
        list = usb.get_device_list ()
        viaModule = #list
        ctx = usb.init (true)
        viaContext = #ctx:get_device_list ()
        opened = select ('#', ctx:open_device_with_vid_pid (0x1209, 0x0001))
        value = ctx:open_device_with_vid_pid (0x1209, 0x0001)
        openedDefault = select ('#', usb.open_device_with_vid_pid (nil, 0x1209, 0x0001))
        events = usb.handle_events_timeout (nil, 0)
        polls = usb.get_pollfds ()
        timeouts = usb.pollfds_handle_timeouts ()
        ctx:exit ()
        usb.exit ()
    )"));
    EXPECT_EQ (0, s.number ("viaModule"));
    EXPECT_EQ (0, s.number ("viaContext"));
    EXPECT_EQ (1, s.number ("opened"));
    EXPECT_EQ ("<nil>", s.text ("value"));
    EXPECT_EQ (1, s.number ("openedDefault"));
    // Handling events with nothing pending still counts as success and gives true. The missing
    // poll descriptors give nil, not an empty table, so a script must test the result before it
    // walks through it.
    EXPECT_EQ ("", s.run ("assert (events == true and polls == nil and timeouts == false)"));
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbModule, AFreshTransferItsFieldsAndTheirSetters)
{
    auto s = noDevice();
    // Traced through the setters: endpoint 0x181 is 385 and keeps its low 8 bits, 129; status -3.7
    // is cut to -3; actual_length 2^32 + 5 keeps its low 32 bits, 5; flags 255 loses the bits 2
    // and 4, which leaves 249. A number assigned to buffer is a length and gives that many zero
    // bytes, a string gives its own bytes, and each assignment replaces the buffer before it.
    ASSERT_EQ ("", s.run (R"(
        t = usb.alloc_transfer ()
        fresh = table.concat ({ t.flags, t.endpoint, t.type, t.timeout, t.status, t.actual_length }, ',')
        nothing = t.buffer == nil and t.dev_handle == nil and t.callback == nil and t.length == nil
        printed = tostring (t):match ('^transfer: ') ~= nil
        t.endpoint = 0x181   t.type = '2'   t.timeout = '250'   t.status = -3.7   t.actual_length = 2^32 + 5
        t.flags = 255
        set = table.concat ({ t.flags, t.endpoint, t.type, t.timeout, t.status, t.actual_length }, ',')
        t.buffer = 4
        zeros = t.buffer
        t.buffer = 'abc'
        abc = t.buffer
        t.buffer = 12
        twelve = #t.buffer
        t.callback = function () end
        callback = type (t.callback)
        iso = usb.alloc_transfer (3)
        isoFields = iso.type + iso.flags
    )"));
    EXPECT_EQ ("0,0,0,0,0,0", s.text ("fresh"));
    // There is no length to read even later on: the size of a transfer is that of its buffer, and
    // a script asks for #t.buffer.
    EXPECT_EQ ("", s.run ("assert (nothing and printed)"));
    // Low bits at each field's width; the flags by which libusb frees memory never stay set.
    EXPECT_EQ ("249,129,2,250,-3,5", s.text ("set"));
    // The string is built by count because a literal of zero bytes would end at its first one and
    // compare as empty.
    EXPECT_EQ (std::string (4, '\0'), s.text ("zeros"));
    EXPECT_EQ ("abc", s.text ("abc"));
    EXPECT_EQ (12, s.number ("twelve"));
    // The function is not handed back as it was set: reading the field gives a coroutine, so a
    // script cannot compare it with its own function.
    EXPECT_EQ ("thread", s.text ("callback"));
    // Asking for isochronous packets does not set the type, which stays 0 (control); the script
    // has to set it. The sum stands for both fields, as neither can be negative.
    EXPECT_EQ (0, s.number ("isoFields"));
}

TEST (LuaUsbModule, FieldSetterErrorsAndUnknownFields)
{
    struct Case { const char* code; const char* error; };
    // The messages are compared whole, so they carry no chunk name or line in front. A value of
    // the wrong type is told apart from one of the right type out of range, as with the buffer of
    // length -1. Another userdata is no device handle: the transfer itself is refused in
    // dev_handle.
    const Case cases[] = {
        { "t.timeout = 'x'", "invalid value for field timeout (number expected, got string)" },
        { "t.flags = {}", "invalid value for field flags (number expected, got table)" },
        { "t.endpoint = nil", "invalid value for field endpoint (number expected, got nil)" },
        { "t.status = true", "invalid value for field status (number expected, got boolean)" },
        { "t.buffer = true", "invalid value for field buffer (string or number expected, got boolean)" },
        { "t.buffer = -1", "invalid value for field buffer (length out of range)" },
        { "t.callback = 5", "invalid value for field callback (function expected, got number)" },
        { "t.dev_handle = t", "invalid value for field dev_handle (device_handle expected, got userdata)" },
        { "t.dev_handle = 'h'", "invalid value for field dev_handle (device_handle expected, got string)" },
        { "t.length = 3", "no setter for field length" },
        { "t[1] = 3", "no setter for field 1" },
    };

    auto s = noDevice();
    ASSERT_EQ ("", s.run ("t = usb.alloc_transfer ()"));

    for (const auto& c : cases)
    {
        // An assignment is a statement and cannot be given to pcall directly, hence the function
        // around it.
        ASSERT_EQ ("", s.run (std::string ("ok, message = pcall (function () ") + c.code + " end)"));
        EXPECT_EQ (c.error, s.text ("message")) << c.code;
    }

    // Reading and writing differ: an unknown field reads as nil, while setting it raises an error.
    // A misspelt name is therefore noticed only when it is written.
    EXPECT_EQ ("", s.run ("assert (t.nonsense == nil and t[1] == nil)"));
}

TEST (LuaUsbModule, FreeAndCancelWithoutADevice)
{
    auto s = noDevice();
    // The transfer is cancelled before it was ever submitted, then submitted without a handle,
    // then freed with a buffer and a callback still set. The accesses after the free go through
    // pcall because they raise errors, and t still refers to the freed object.
    ASSERT_EQ ("", s.run (R"(
        t = usb.alloc_transfer ()
        c1, c2, c3 = t:cancel ()
        s1, s2, s3 = t:submit ()
        t.buffer = 'abc'
        t.callback = function () end
        n = select ('#', t:free ())
        keptCallback = type (t.callback)
        keptHandle = t.dev_handle
        ok1, afterFree = pcall (function () return t.timeout end)
        ok2, bufferAfterFree = pcall (function () return t.buffer end)
        ok3, freeAgain = pcall (t.free, t)
        ok4, setAfterFree = pcall (function () t.timeout = 1 end)
        collectgarbage ()
    )"));
    // There is nothing in flight to cancel, so the call gives an error result and does not raise.
    EXPECT_EQ ("LIBUSB_ERROR_NOT_FOUND", s.text ("c2"));
    EXPECT_EQ (-5, s.number ("c3"));
    // No handle: refused before the library, which would dereference the missing handle.
    EXPECT_EQ ("LIBUSB_ERROR_INVALID_PARAM", s.text ("s2"));
    EXPECT_EQ (0, s.number ("n"));
    // The callback outlives the free and can still be read, unlike timeout and buffer, which raise
    // an error below. The handle is nil because none was set.
    EXPECT_EQ ("thread", s.text ("keptCallback"));
    EXPECT_EQ ("<nil>", s.text ("keptHandle"));

    // A freed transfer gives the same wording as a context after its exit, so this message does
    // not tell which kind of object was meant. The loop looks for the common part only.
    for (const char* message : { "afterFree", "bufferAfterFree", "freeAgain", "setAfterFree" })
        EXPECT_NE (std::string::npos, s.text (message).find ("context has already been deinitialized")) << message;

    EXPECT_EQ (0, s.layer.liveTransfers());
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbModule, AllocationErrorsOfTransfers)
{
    auto s = noDevice();

    // The counts are Lua expressions: a negative one, one far too large, and 2^31, which is
    // 2147483648 and the first that a signed 32-bit int cannot hold. Converted without a check it
    // could turn into another number of packets.
    for (const char* count : { "-1", "1e12", "2^31" })
    {
        ASSERT_EQ ("", s.run (std::string ("n = select ('#', usb.alloc_transfer (") + count + ")) a, b = usb.alloc_transfer (" + count + ")"));
        // This failure has a form of its own: nil and a text, without the code that the error
        // results of other calls carry as third value.
        EXPECT_EQ (2, s.number ("n")) << count;
        EXPECT_EQ ("<nil>", s.text ("a")) << count;
        EXPECT_EQ ("allocation error", s.text ("b")) << count;
    }
}

TEST (LuaUsbModule, WrongTypesGiveLuasArgumentErrors)
{
    struct Case { const char* code; const char* error; };
    // Without a device there is no device, handle or configuration object to call a method on, so
    // those methods are taken from their metatables in the registry and given a wrong object. A
    // missing argument is reported as "no value", a given nil as "nil". The userdata of newproxy
    // has no bytes, so writing a completion flag into it would go past its end.
    const Case cases[] = {
        { "usb.exit (5)", "(libusb_context expected, got number)" },
        { "usb.get_device_list ({})", "(libusb_context expected, got table)" },
        { "usb.get_device_list (usb.alloc_transfer ())", "(libusb_context expected, got userdata)" },
        { "ctx:open_device_with_vid_pid ('x', 1)", "(number expected, got string)" },
        { "ctx:open_device_with_vid_pid (1)", "(number expected, got no value)" },
        { "ctx:set_debug ()", "(number expected, got no value)" },
        { "ctx:handle_events_timeout ('soon')", "(number expected, got string)" },
        { "ctx:handle_events_completed (3)", "(userdata expected, got number)" },
        { "ctx:handle_events_completed ()", "(userdata expected, got no value)" },
        { "ctx:handle_events_completed (newproxy ())", "(userdata too small for a completion flag)" },
        { "usb.alloc_transfer ('many')", "(number expected, got string)" },
        { "t.free (ctx)", "(struct libusb_transfer expected, got userdata)" },
        { "t.submit (5)", "(struct libusb_transfer expected, got number)" },
        { "t.cancel ()", "(struct libusb_transfer expected, got no value)" },
        { "getmetatable (t).methods.free ('t')", "(struct libusb_transfer expected, got string)" },
        { "debug.getregistry ()['struct libusb_device'].methods.open (t)",
          "(struct libusb_device expected, got userdata)" },
        { "debug.getregistry ()['struct libusb_device_handle'].methods.claim_interface (t, 0)",
          "(struct libusb_device_handle expected, got userdata)" },
        { "debug.getregistry ()['struct libusb_config_descriptor'].methods.free_config_descriptor (nil)",
          "(struct libusb_config_descriptor expected, got nil)" },
        { "usb.cpu_to_le16 ()", "(number expected, got no value)" },
    };

    auto s = noDevice();
    // All cases share one context and one transfer. A refused call must leave both as they were,
    // or the later cases would fail with another message.
    ASSERT_EQ ("", s.run ("ctx = usb.init (true) t = usb.alloc_transfer ()"));

    for (const auto& c : cases)
    {
        ASSERT_EQ ("", s.run (std::string ("ok, message = pcall (function () ") + c.code + " end)"));
        EXPECT_EQ ("", s.run ("assert (not ok)")) << c.code;
        // The argument's number and the function's name are not compared; the check is only that
        // it is an argument error and that it names the expected and the given type.
        EXPECT_NE (std::string::npos, s.text ("message").find ("bad argument #")) << c.code;
        EXPECT_NE (std::string::npos, s.text ("message").find (c.error)) << c.code << "\n  got: " << s.text ("message");
    }

    // The context can still be exited, so none of the refused calls has ended it on the way.
    EXPECT_EQ ("", s.run ("ctx:exit ()"));
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbModule, TheLibraryItselfInitialisesListsAndFindsNoDeviceOfIdZero)
{
    // libusb as the program uses it; vendor and product 0 belong to no device.
    State s;
    // If init fails, ctx is nil and name holds the error. The condition lets the script end
    // normally then, and the assertion below reports that name instead of an error about indexing
    // nil.
    ASSERT_EQ ("", s.run (R"(
        ctx, name = usb.init (true)
        if ctx then
            listed = type (ctx:get_device_list ())
            opened = select ('#', ctx:open_device_with_vid_pid (0, 0))
            ctx:exit ()
        end
    )"));
    // A value that is not a string or number is shown as its type in angle brackets, here a
    // context object.
    ASSERT_EQ ("<userdata>", s.text ("ctx")) << s.text ("name");
    // Only the type is checked, since how many devices are listed depends on the machine.
    EXPECT_EQ ("table", s.text ("listed"));
    EXPECT_EQ (1, s.number ("opened"));
}

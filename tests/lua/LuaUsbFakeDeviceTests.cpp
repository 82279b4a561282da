// The module "usb" against a stand-in USB MIDI adapter (the MIDI class definition's example
// device, replayed from its recorded descriptors): descriptor objects with every field, handles,
// synchronous and asynchronous transfers, and the lifetimes of objects that depend on others.
#include "lua/LuaUsbTestState.h"
#include <chrono>
#include <string>
#include <vector>

using LuaUsbTest::FakeState;

namespace
{
    // Script helpers: the device of a fresh context, and every field of a descriptor as text.
    const char* helpers = R"(
        function hex (s)
            if s == nil then return 'nil' end
            return (s:gsub ('.', function (c) return string.format ('%02x', c:byte ()) end))
        end
        function dumpEndpoint (e)
            return string.format ('endpoint %d %d %02x %02x %d %d %d %d extra=%s', e.bLength, e.bDescriptorType,
                                  e.bEndpointAddress, e.bmAttributes, e.wMaxPacketSize, e.bInterval, e.bRefresh,
                                  e.bSynchAddress, hex (e.extra))
        end
        function dumpSetting (s)
            local lines = { string.format ('setting %d %d %d %d %d %d %d %d %d extra=%s', s.bLength, s.bDescriptorType,
                                           s.bInterfaceNumber, s.bAlternateSetting, s.bNumEndpoints, s.bInterfaceClass,
                                           s.bInterfaceSubClass, s.bInterfaceProtocol, s.iInterface, hex (s.extra)) }
            for _, e in ipairs (s.endpoint) do lines[#lines + 1] = dumpEndpoint (e) end
            return table.concat (lines, '\n')
        end
        function dumpConfig (c)
            local lines = { string.format ('config %d %d %d %d %d %d %02x %d extra=%s', c.bLength, c.bDescriptorType,
                                           c.wTotalLength, c.bNumInterfaces, c.bConfigurationValue, c.iConfiguration,
                                           c.bmAttributes, c.MaxPower, hex (c.extra)) }
            for _, i in ipairs (c.interface) do
                lines[#lines + 1] = 'interface ' .. i.num_altsetting
                for _, s in ipairs (i.altsetting) do lines[#lines + 1] = dumpSetting (s) end
            end
            return table.concat (lines, '\n')
        end
        function dumpDevice (d)
            return string.format ('device %d %d %04x %d %d %d %d %04x %04x %04x %d %d %d %d', d.bLength, d.bDescriptorType,
                                  d.bcdUSB, d.bDeviceClass, d.bDeviceSubClass, d.bDeviceProtocol, d.bMaxPacketSize0,
                                  d.idVendor, d.idProduct, d.bcdDevice, d.iManufacturer, d.iProduct, d.iSerialNumber,
                                  d.bNumConfigurations)
        end
        -- A bulk transfer on the handle h; the MIDI event packet "note" (cable 0, code index 9: note
        -- on, channel 1, middle C, velocity 127).
        note = '\9\144\60\127'
        function bulk (endpoint, buffer, callback, timeout)
            local t = usb.alloc_transfer ()
            t.dev_handle = h   t.endpoint = endpoint   t.type = usb.TRANSFER_TYPE_BULK   t.buffer = buffer
            t.timeout = timeout or 0
            if callback then t.callback = callback end
            return t
        end
        ctx = usb.init (true)
        dev = ctx:get_device_list ()[1]
        h = dev:open ()
    )";

    // The example adapter as the MIDI class definition (appendix B) describes it, field by field.
    const char* adapterDevice = "device 18 1 0110 0 0 0 8 1209 0001 0100 1 2 0 1";
    // The total length of 101 is the sum of the parts listed here: 9 for the configuration, 9 + 9
    // for the first setting and its extra bytes, 9 + 37 for the second, and 9 + 5 for each of the
    // two endpoints. A change to any part has to keep this sum. A descriptor without extra bytes
    // reads as nil, not as an empty string.
    const char* adapterConfig =
        "config 9 2 101 2 1 0 80 10 extra=nil\n"
        "interface 1\n"
        "setting 9 4 0 0 0 1 1 0 0 extra=092401000109000101\n"
        "interface 1\n"
        "setting 9 4 1 0 2 1 3 0 0 extra=0724010001410006240201010006240202020009240301030102010009240302040101010"
        "0\n"
        "endpoint 9 5 01 02 64 0 0 0 extra=0525010101\n"
        "endpoint 9 5 81 02 64 0 0 0 extra=0525010103";

    // The state that most tests start from: the helpers have run, so the script globals ctx, dev
    // and h hold a context of its own, its first device and an open handle.
    struct Started : FakeState
    {
        Started()
        {
            const auto error = run (helpers);
            // run gives the error text, empty on success. An ASSERT cannot be used in a
            // constructor, so a failure here is recorded and the test body still runs.
            EXPECT_EQ ("", error);
        }
    };
}

TEST (LuaUsbFakeDevice, TheDeviceListHoldsTheAdapterWithItsBusAddressAndPacketSizes)
{
    Started s;
    // Each call of get_device_list makes new device objects, so the same adapter prints
    // differently when it comes from a second list.
    ASSERT_EQ ("", s.run (R"(
        count = #ctx:get_device_list ()
        printed = tostring (dev):match ('^device: ') ~= nil and tostring (dev) ~= tostring (ctx:get_device_list ()[1])
        bus, address = dev:get_bus_number (), dev:get_device_address ()
        out, inSize, iso = dev:get_max_packet_size (0x01), dev:get_max_packet_size (0x81), dev:get_max_iso_packet_size (0x81)
        a, b, c = dev:get_max_packet_size (0x02)
    )"));
    EXPECT_EQ (1, s.number ("count"));
    EXPECT_EQ ("", s.run ("assert (printed)"));
    EXPECT_EQ (1, s.number ("bus"));
    EXPECT_EQ (5, s.number ("address"));
    EXPECT_EQ (64, s.number ("out"));
    EXPECT_EQ (64, s.number ("inSize"));
    EXPECT_EQ (64, s.number ("iso"));
    // Endpoint 0x02 does not exist on the adapter. A failed library call returns nil, the error's
    // name and its number instead of raising, so b is the name and c the number; many tests below
    // read errors this way.
    EXPECT_EQ ("LIBUSB_ERROR_NOT_FOUND", s.text ("b"));
    EXPECT_EQ (-5, s.number ("c"));
}

TEST (LuaUsbFakeDevice, EveryFieldOfTheDeviceAndConfigurationDescriptors)
{
    Started s;

    // The library's parsed descriptors, read through each of the device's getters, and the same
    // descriptors as the handle receives them on the wire, parsed by the module.
    const std::pair<const char*, const char*> configReads[] = {
        { "active", "dev:get_active_config_descriptor ()" }, { "by index", "dev:get_config_descriptor (0)" },
        { "by value", "dev:get_config_descriptor_by_value (1)" }, { "received by number", "h:get_descriptor (2, 0, 256)" },
        { "received by name", "h:get_descriptor ('config', 0, 256)" },
        { "received by full name", "h:get_descriptor ('LIBUSB_DT_CONFIG', 0, 256)" },
    };

    for (const auto& [what, read] : configReads)
    {
        // The requests through the handle ask for 256 bytes while the device has 101; the short
        // answer is accepted and has to parse to the same text as the library's own descriptor.
        ASSERT_EQ ("", s.run (std::string ("text = dumpConfig (") + read + ")")) << what;
        EXPECT_EQ (adapterConfig, s.text ("text")) << what;
    }

    for (const char* read : { "dev:get_device_descriptor ()", "h:get_descriptor (1, 0, 18)", "h:get_descriptor ('device', 0, 64)" })
    {
        // The last read asks for 64 bytes by the short name of the type and still gets the 18 that
        // a device descriptor has.
        ASSERT_EQ ("", s.run (std::string ("text = dumpDevice (") + read + ")")) << read;
        EXPECT_EQ (adapterDevice, s.text ("text")) << read;
    }

    // Reading a field that holds an array builds new objects on each read, so two reads of
    // c.interface are equal neither as lists nor in their elements. Scripts cannot rely on
    // comparing them.
    ASSERT_EQ ("", s.run (R"(
        c = dev:get_active_config_descriptor ()
        first, second = c.interface, c.interface
        different = first ~= second and first[1] ~= second[1] and tostring (first[1]) ~= tostring (second[1])
        a, b, e = dev:get_config_descriptor_by_value (2)
        x, y, z = dev:get_config_descriptor (1)
    )"));
    EXPECT_EQ ("", s.run ("assert (different)"));
    EXPECT_EQ ("LIBUSB_ERROR_NOT_FOUND", s.text ("b"));
    // The only configuration has the value 1 and the index 0, so the value 2 and the index 1 both
    // miss and give the same error.
    EXPECT_EQ (-5, s.number ("e"));
    EXPECT_EQ (-5, s.number ("z"));
}

TEST (LuaUsbFakeDevice, DescriptorFieldsAreWrittenAtTheirWidthsAndExtraTakesStringsAndNumbers)
{
    Started s;
    // The writes go to the script's copy of the device descriptor, while the views below a
    // configuration all write to one shared structure. The test reads both back through a new
    // path: again comes from a new device descriptor, size from a new chain of views.
    ASSERT_EQ ("", s.run (R"(
        d = dev:get_device_descriptor ()
        d.bcdUSB = 74565   d.bLength = 300   d.idVendor = '4660'
        widths = table.concat ({ d.bcdUSB, d.bLength, d.idVendor }, ',')
        again = dev:get_device_descriptor ().idVendor
        c = dev:get_active_config_descriptor ()
        e = c.interface[2].altsetting[1].endpoint[1]
        e.extra = 'ab'    ab = e.extra
        e.extra = 12      twelve = e.extra
        c.extra = 'cfg'   cfg = c.extra
        e.wMaxPacketSize = 65536 + 8
        size = c.interface[2].altsetting[1].endpoint[1].wMaxPacketSize
        ok1, noEndpointSetter = pcall (function () c.interface[2].altsetting[1].endpoint = {} end)
        ok2, noInterfaceSetter = pcall (function () c.interface = {} end)
        ok3, noAltSetter = pcall (function () c.interface[1].altsetting = 1 end)
        ok4, extraType = pcall (function () e.extra = {} end)
        ok5, numberType = pcall (function () c.MaxPower = 'lots' end)
    )"));
    // Numbers are cut to the width of the field: 74565 is 0x12345 and leaves 0x2345 = 9029 in 16
    // bits, 300 leaves 300 - 256 = 44 in 8 bits. The string '4660' is taken as a number.
    EXPECT_EQ ("9029,44,4660", s.text ("widths"));
    // A descriptor fetched afterwards still has the device's own vendor id, so the write did not
    // reach the device.
    EXPECT_EQ (0x1209, s.number ("again"));
    EXPECT_EQ ("ab", s.text ("ab"));
    EXPECT_EQ ("12", s.text ("twelve"));
    EXPECT_EQ ("cfg", s.text ("cfg"));
    // 65536 + 8 loses its upper bits in the 16-bit field. The value is read through new views,
    // which shows that they look at the same structure as e.
    EXPECT_EQ (8, s.number ("size"));
    // Fields that hold arrays can be read but not replaced; the assignment raises and names the
    // field.
    EXPECT_EQ ("no setter for field endpoint", s.text ("noEndpointSetter"));
    EXPECT_EQ ("no setter for field interface", s.text ("noInterfaceSetter"));
    EXPECT_EQ ("no setter for field altsetting", s.text ("noAltSetter"));
    EXPECT_EQ ("invalid value for field extra (string expected, got table)", s.text ("extraType"));
    // A string is accepted for a number field only when it converts, as '4660' did above; 'lots'
    // does not.
    EXPECT_EQ ("invalid value for field MaxPower (number expected, got string)", s.text ("numberType"));
}

TEST (LuaUsbFakeDevice, CountFieldsAndExtraOfLibraryDescriptorsNeverReachPastTheirArrays)
{
    Started s;
    // The count fields can be written by scripts but do not decide how far an array is read. The
    // extra fields are overwritten just before the descriptor is freed, so the release meets a
    // structure that scripts have changed.
    ASSERT_EQ ("", s.run (R"(
        c = dev:get_active_config_descriptor ()
        c.bNumInterfaces = 200
        interfaces = #c.interface
        i = c.interface[2]
        i.num_altsetting = 50
        settings = #i.altsetting
        alt = i.altsetting[1]
        alt.bNumEndpoints = 99
        endpoints = #alt.endpoint
        i.num_altsetting = -4
        none = #i.altsetting
        alt.extra = 'script bytes'
        c.extra = 'more'
        alt.endpoint[2].extra = 'x'
        c:free_config_descriptor ()
        collectgarbage ()
        c2 = dev:get_active_config_descriptor ()
        c2.interface[1].altsetting[1].extra = string.rep ('y', 3)
        collectgarbage ()
        -- the object that wrote it is gone; another over the same structure still reads it
        shared = c2.interface[1].altsetting[1].extra
        c2 = nil
        collectgarbage ()
    )"));
    // The counts written were 200, 50 and 99; the lists keep to the real sizes of 2 interfaces, 1
    // setting and 2 endpoints.
    EXPECT_EQ (2, s.number ("interfaces"));
    EXPECT_EQ (1, s.number ("settings"));
    EXPECT_EQ (2, s.number ("endpoints"));
    // A negative count gives an empty list.
    EXPECT_EQ (0, s.number ("none"));
    // The bytes belong to the shared structure and not to the view that wrote them: that view was
    // collected before this read.
    EXPECT_EQ ("yyy", s.text ("shared"));
    // The library's own copies went at once; nothing of the scripts' strings was handed to its release.
    EXPECT_EQ (0, s.layer.liveConfigDescriptors());
    // The views i and alt are still held by script globals here, yet the first descriptor is
    // already released; a view does not delay an explicit free.
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbFakeDevice, ViewsOfAFreedConfigurationDescriptorRaiseInsteadOfReadingFreedMemory)
{
    Started s;
    // The views are taken before the free and used after it. The pattern cuts each message down to
    // the part from its first bracket, so the position and function name in front do not matter.
    ASSERT_EQ ("", s.run (R"(
        c = dev:get_active_config_descriptor ()
        i = c.interface[2]
        alt = i.altsetting[1]
        e = alt.endpoint[1]
        n = select ('#', c:free_config_descriptor ())
        results = {}
        for _, read in ipairs ({ function () return c.bLength end, function () return i.num_altsetting end,
                                 function () return alt.bInterfaceClass end, function () return e.bEndpointAddress end,
                                 function () return e.extra end, function () return alt.endpoint end,
                                 function () e.extra = 'x' end, function () c:free_config_descriptor () end }) do
            local ok, message = pcall (read)
            results[#results + 1] = tostring (ok) .. ' ' .. tostring (message):gsub ('^.-%(', '(')
        end
        text = table.concat (results, '\n')
        c, i, alt, e = nil
        collectgarbage ()
    )"));
    // A successful free returns no value at all, not even nil.
    EXPECT_EQ (0, s.number ("n"));
    std::string expected;

    // One line for each of the eight functions in the script's list: six reads, one write and a
    // second free. A function added there needs this count raised.
    for (int i = 0; i < 8; ++i)
        expected += std::string (i > 0 ? "\n" : "") + "false (context has already been deinitialized)";

    EXPECT_EQ (expected, s.text ("text"));
}

TEST (LuaUsbFakeDevice, ReceivedDescriptorsShorterThanTheirStructureAreRefused)
{
    Started s;
    const char* reads[] = { "h:get_descriptor (1, 0, 8)", "h:get_descriptor (2, 0, 4)", "h:get_descriptor ('device', 0, 17)" };

    for (const char* read : reads)
    {
        // The call runs twice, once to count its results and once to keep them.
        ASSERT_EQ ("", s.run (std::string ("n = select ('#', ") + read + ") a, b, c = " + read)) << read;
        // The lengths 8, 4 and 17 are below the 18 bytes of a device descriptor or the 9 of a
        // configuration header. The script gets nil, the name and the number, never a partly
        // filled object.
        EXPECT_EQ (3, s.number ("n")) << read;
        EXPECT_EQ ("LIBUSB_ERROR_IO", s.text ("b")) << read;
    }

    // A configuration cut short after its first interfaces: what arrived, nothing beyond.
    ASSERT_EQ ("", s.run ("c = h:get_descriptor (2, 0, 40) count = #c.interface total = c.wTotalLength"));
    // The first 40 bytes hold the configuration (9), the first setting with its extra bytes (18)
    // and the second setting (9), which is 36, and then 4 bytes of the next descriptor. Both
    // interfaces are therefore present.
    EXPECT_EQ (2, s.number ("count"));
    // The total length is the field as the device sent it, so it still says 101 although only 40
    // bytes arrived.
    EXPECT_EQ (101, s.number ("total"));

    ASSERT_EQ ("", s.run ("ok, message = pcall (h.get_descriptor, h, 'nonsense', 0, 18)"));
    // A type name that is not known is a wrong argument and raises, unlike a failed transfer,
    // which returns nil and the error.
    EXPECT_NE (std::string::npos, s.text ("message").find ("(enum libusb_descriptor_type expected, got string)"));
    ASSERT_EQ ("", s.run ("ok, message = pcall (h.get_descriptor, h, {}, 0, 18)"));
    EXPECT_NE (std::string::npos, s.text ("message").find ("(enum libusb_descriptor_type expected, got table)"));
}

TEST (LuaUsbFakeDevice, StringsThroughTheHandle)
{
    Started s;
    ASSERT_EQ ("", s.run (R"(
        manufacturer = h:get_string_descriptor_ascii (1, 255)
        product = h:get_string_descriptor_ascii (2, 255)
        cut = h:get_string_descriptor_ascii (2, 4)
        a, zeroName, zeroCode = h:get_string_descriptor_ascii (0, 255)
        languages = hex (h:get_string_descriptor (0, 0, 255))
        raw = hex (h:get_descriptor (3, 1, 255))
        rawString = hex (h:get_string_descriptor (1, 0x0409, 255))
    )"));
    EXPECT_EQ ("Mirovo Test", s.text ("manufacturer"));
    EXPECT_EQ ("USB MIDI Adapter", s.text ("product"));
    // The length of 4 counts the terminating zero, which leaves room for three characters.
    EXPECT_EQ ("USB", s.text ("cut"));
    // Index 0 holds the table of languages and no text, so the ASCII getter refuses it; the raw
    // getter below reads the table.
    EXPECT_EQ ("LIBUSB_ERROR_INVALID_PARAM", s.text ("zeroName"));
    EXPECT_EQ (-2, s.number ("zeroCode"));
    // Length 4, type 3, then the language 0x0409 with its low byte first.
    EXPECT_EQ ("04030904", s.text ("languages"));
    // The first byte counts the whole descriptor: 2 bytes of header and 11 characters of 2 bytes
    // each make 24, or 0x18.
    EXPECT_EQ ("1803" "4d0069007200" "6f0076006f00" "2000" "5400650073007400", s.text ("rawString"));
    EXPECT_EQ ("<nil>" == s.text ("raw") ? "" : s.text ("raw"), s.text ("raw"));
}

TEST (LuaUsbFakeDevice, HandleMethodsConfigureTheAdapter)
{
    Started s;
    // Each call adds one line with its first two results, so a success reads as its value and nil,
    // a failure as nil and the error's name. The order matters: interface 1 is claimed before its
    // setting is chosen, and the second release fails because the first one already gave it back.
    ASSERT_EQ ("", s.run (R"(
        results = {}
        local function note (a, b) results[#results + 1] = tostring (a) .. ' ' .. tostring (b) end
        note (h:get_configuration ())
        note (h:set_configuration (1))
        note (h:set_configuration (7))
        note (h:claim_interface (1))
        note (h:claim_interface (5))
        note (h:set_interface_alt_setting (1, 0))
        note (h:set_interface_alt_setting (1, 3))
        note (h:clear_halt (0x81))
        note (h:kernel_driver_active (1))
        note (h:detach_kernel_driver (1))
        note (h:attach_kernel_driver (1))
        note (h:release_interface (1))
        note (h:release_interface (1))
        note (h:reset_device ())
        text = table.concat (results, '\n')
        d = h:get_device ()
        same = d:get_device_descriptor ().idProduct
        d:unref_device ()
        stillOpen = h:get_configuration ()
        n = select ('#', h:close ())
        ok, closed = pcall (h.claim_interface, h, 0)
        ok2, typeError = pcall (h.claim_interface, dev, 0)
        h = nil
        collectgarbage ()
    )"));
    // One entry for each call of note, in order. The failures are the configuration 7, the
    // interface 5, the alternate setting 3, the kernel driver that is not there to detach, and the
    // second release.
    EXPECT_EQ ("1 nil\ntrue nil\nnil LIBUSB_ERROR_PIPE\ntrue nil\nnil LIBUSB_ERROR_NOT_FOUND\ntrue nil\n"
               "nil LIBUSB_ERROR_NOT_FOUND\ntrue nil\nfalse nil\nnil LIBUSB_ERROR_NOT_FOUND\ntrue nil\ntrue nil\n"
               "nil LIBUSB_ERROR_NOT_FOUND\ntrue nil", s.text ("text"));
    EXPECT_EQ (1, s.number ("same"));
    // Dropping the device object taken from the handle does not take the device away from the
    // handle, which still answers.
    EXPECT_EQ (1, s.number ("stillOpen"));
    EXPECT_EQ (0, s.number ("n"));
    // A closed handle raises on use; it does not return an error like a failed library call.
    EXPECT_NE (std::string::npos, s.text ("closed").find ("(context has already been deinitialized)"));
    // A device passed in place of a handle is refused by its type before anything is called.
    EXPECT_NE (std::string::npos, s.text ("typeError").find ("(struct libusb_device_handle expected, got userdata)"));
    EXPECT_EQ (0, s.layer.openHandles());
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbFakeDevice, SynchronousControlTransfers)
{
    Started s;
    // The top bit of the first argument gives the direction. With it set the last data argument is
    // the number of bytes to read and the result is the data; without it the argument is the
    // string to send and the result is the count sent.
    ASSERT_EQ ("", s.run (R"(
        descriptor = hex (h:control_transfer (128, 6, 256, 0, 18))
        status = hex (h:control_transfer (0x80, usb.REQUEST_GET_STATUS, 0, 0, 2, 500))
        sent = h:control_transfer (0, 9, 1, 0, '')
        a, stall, code = h:control_transfer (0x40, 1, 0, 0, 'vendor data')
        ok1, inString = pcall (h.control_transfer, h, 128, 6, 256, 0, '18')
        ok2, outNumber = pcall (h.control_transfer, h, 0, 9, 1, 0, 5)
        ok3, tooLong = pcall (h.control_transfer, h, 0, 9, 1, 0, string.rep ('x', 65536))
    )"));
    EXPECT_EQ ("1201100100000008091201000001010200" "01", s.text ("descriptor"));
    EXPECT_EQ ("0000", s.text ("status"));
    // Sending no data is a success with the count 0, which differs from nil, the mark of a
    // failure.
    EXPECT_EQ (0, s.number ("sent"));
    // The device does not know this vendor request and stalls, which arrives as a pipe error.
    EXPECT_EQ ("LIBUSB_ERROR_PIPE", s.text ("stall"));
    EXPECT_EQ (-9, s.number ("code"));
    // The handle is passed explicitly through pcall and counts as argument 1, so the length is
    // number 6. The string '18' is refused although it would convert to a number.
    EXPECT_NE (std::string::npos, s.text ("inString").find ("bad argument #6"));
    EXPECT_NE (std::string::npos, s.text ("inString").find ("(number expected, got string)"));
    EXPECT_NE (std::string::npos, s.text ("outNumber").find ("(string expected, got number)"));
    // The request's length field has 16 bits: longer data is refused, never cut or overrun.
    EXPECT_NE (std::string::npos, s.text ("tooLong").find ("(data longer than 65535 bytes)"));
}

// No timeout waits as long as a synchronous transfer may; a longer one is refused with a text that
// says why, and the transfer does not start.
TEST (LuaUsbFakeDevice, SynchronousTransfersNeverWaitWithoutABound)
{
    // The limit is taken from the module, so the cases on both sides of it move along when it
    // changes.
    const auto cap = VorelLuaUsb::longestSynchronousWait;
    struct Case { std::string timeout; unsigned int expected; };
    // The timeout is the text put after the arguments of each call. Left out, nil and 0 all become
    // the limit; the limit itself is still accepted and one more is not. An expected value of 0
    // marks the calls that must be refused.
    const Case cases[] = { { "", cap }, { ", nil", cap }, { ", 0", cap }, { ", 250", 250 },
                           { ", " + std::to_string (cap), cap }, { ", " + std::to_string (cap + 1), 0 },
                           { ", 2^32 - 1", 0 } };
    Started s;

    for (const auto& c : cases)
    {
        for (const auto* call : { "h:bulk_transfer (0x01, note", "h:control_transfer (0x80, 0, 0, 0, 2",
                                  "h:interrupt_transfer (0x01, 'x'" })
        {
            // Without this the timeout of the previous call would still be there, and a refused
            // call could not be told from one that started.
            s.layer.forgetLastTimeout();
            const auto error = s.run (std::string (call) + c.timeout + ")");

            if (c.expected != 0)
            {
                // Only a raised error would show here; the results of the transfer are dropped.
                // What counts is the timeout that reached the layer below.
                ASSERT_EQ ("", error) << call << c.timeout;
                EXPECT_EQ (c.expected, s.layer.lastTimeout()) << call << c.timeout;
            }
            else
            {
                EXPECT_NE (std::string::npos, error.find ("for at most " + std::to_string (cap) + " ms; use an asynchronous transfer"))
                    << call << c.timeout << ": " << error;
                EXPECT_EQ (0u, s.layer.lastTimeout()) << call << c.timeout << ": not started";
            }
        }
    }
}

TEST (LuaUsbFakeDevice, SynchronousBulkTransfersThroughTheMidiCable)
{
    Started s;
    // The adapter sends back what it receives, so each write prepares the next read. The 64-byte
    // read after big empties the device, which leaves the single note as the packet that the
    // 2-byte read meets.
    ASSERT_EQ ("", s.run ("sent = h:bulk_transfer (0x01, note, 100)"
                          " received = hex (h:bulk_transfer (0x81, 64, 100))"
                          " big = h:bulk_transfer (0x01, string.rep (note, 16))"
                          " n = select ('#', h:bulk_transfer (0x81, 64))"
                          " h:bulk_transfer (0x01, note)"
                          " small, overflowName = h:bulk_transfer (0x81, 2)"
                          " ok, negative = pcall (h.bulk_transfer, h, 0x81, -1)"));
    EXPECT_EQ (4, s.number ("sent"));
    EXPECT_EQ ("09903c7f", s.text ("received"));
    // 16 copies of the 4-byte note fill one packet of 64 bytes.
    EXPECT_EQ (64, s.number ("big"));
    // A successful read returns the data alone, with nothing after it.
    EXPECT_EQ (1, s.number ("n"));
    // The device's next packet holds 4 bytes: more than the 2 asked for.
    EXPECT_EQ ("LIBUSB_ERROR_OVERFLOW", s.text ("overflowName"));
    // A negative length raises and is not passed on as a size.
    EXPECT_NE (std::string::npos, s.text ("negative").find ("(length out of range)"));

    const auto started = std::chrono::steady_clock::now();
    // Nothing is left to read, so both reads run into their timeouts, 100 ms and 50 ms.
    ASSERT_EQ ("", s.run ("n = select ('#', h:bulk_transfer (0x81, 64, 100)) data, none, name, code = h:bulk_transfer (0x81, 64, 50)"));
    const auto waited = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - started).count();
    // A timeout gives four results: the data that arrived before it, here an empty string, and
    // then nil, the name and the number. Other failures have no data in front.
    EXPECT_EQ (4, s.number ("n"));
    EXPECT_EQ ("", s.text ("data"));
    EXPECT_EQ ("<nil>", s.text ("none"));
    EXPECT_EQ ("LIBUSB_ERROR_TIMEOUT", s.text ("name"));
    EXPECT_EQ (-7, s.number ("code"));
    // Both timeouts add up to 150 ms; a smaller time would mean that a read came back early.
    EXPECT_GE (waited, 150.0);

    ASSERT_EQ ("", s.run ("a, b, c = h:interrupt_transfer (0x81, 8, 10)"));
    // The endpoint is a bulk endpoint, so an interrupt transfer on it is refused.
    EXPECT_EQ ("LIBUSB_ERROR_INVALID_PARAM", s.text ("b"));
    EXPECT_EQ (std::string (s.layer.sentPackets().begin(), s.layer.sentPackets().end()).substr (0, 4), "\x09\x90\x3c\x7f");
}

TEST (LuaUsbFakeDevice, AsynchronousTransfersCallBackWithTheTransferAndItsData)
{
    Started s;
    // The read is submitted first and has nothing to receive until the write has gone through the
    // device, so its callback comes second. The write is set up by hand to cover the constant from
    // the table usb.transfer_type and a transfer whose timeout was never set.
    ASSERT_EQ ("", s.run (R"(
        calls = {}
        local function onDone (transfer, data)
            calls[#calls + 1] = string.format ('%s %s %d %d %s', tostring (transfer == tIn or transfer == tOut),
                                               type (data) == 'string' and hex (data) or tostring (data),
                                               transfer.status, transfer.actual_length, type (coroutine.running ()))
        end
        tIn = bulk (0x81, 64, onDone, 1000)
        tOut = usb.alloc_transfer ()
        tOut.dev_handle = h  tOut.endpoint = 0x01  tOut.type = usb.transfer_type.bulk
        tOut.buffer = note   tOut.callback = onDone
        submittedIn = tIn:submit ()
        b1, busy = tIn:submit ()
        submittedOut = tOut:submit ()
        usb.handle_events_timeout (ctx, 0.5)
        usb.handle_events_timeout (ctx, 0.5)
        text = table.concat (calls, '\n')
        sameHandle = tIn.dev_handle == h
    )"));
    EXPECT_EQ ("", s.run ("assert (submittedIn == true and submittedOut == true and sameHandle)"));
    // Submitting a transfer that is already in flight returns an error and leaves the first
    // submission as it was.
    EXPECT_EQ ("LIBUSB_ERROR_BUSY", s.text ("busy"));
    // The second argument depends on the direction: the number of bytes sent for the write, the
    // received bytes for the read. The leading true says that the callback got the script's own
    // transfer object, and thread that it runs in a coroutine.
    EXPECT_EQ ("true 4 0 4 thread\ntrue 09903c7f 0 4 thread", s.text ("text"));
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbFakeDevice, AsynchronousControlTransferWithTheScriptsSetupPacket)
{
    Started s;
    // The script builds the 8 bytes of the setup packet itself and adds 18 zero bytes as room for
    // the answer. The two 16-bit halves go in low byte first: 0x0100 becomes 0 and 1. In the
    // callback the buffer still begins with the setup packet, so the data starts at byte 9.
    ASSERT_EQ ("", s.run (R"(
        local le = function (v) v = usb.cpu_to_le16 (v) return string.char (v % 256, math.floor (v / 256)) end
        t = usb.alloc_transfer ()
        t.dev_handle = h   t.type = usb.TRANSFER_TYPE_CONTROL   t.endpoint = 0
        t.buffer = string.char (0x80, 6) .. le (0x0100) .. le (0) .. le (18) .. string.rep ('\0', 18)
        t.callback = function (transfer, length) got = length status = transfer.status data = hex (transfer.buffer:sub (9)) end
        t:submit ()
        ctx:handle_events_timeout (1)
        short = usb.alloc_transfer ()
        short.dev_handle = h   short.type = 0   short.buffer = string.char (0x80, 6, 0, 1, 0, 0, 64, 0)
        s1, tooShort = short:submit ()
        tiny = usb.alloc_transfer ()
        tiny.dev_handle = h   tiny.type = 0   tiny.buffer = 4
        s2, noSetup = tiny:submit ()
    )"));
    // The length counts only the data, not the 8 bytes in front of it.
    EXPECT_EQ (18, s.number ("got"));
    EXPECT_EQ (0, s.number ("status"));
    EXPECT_EQ ("120110010000000809120100000101020001", s.text ("data"));
    // A setup packet asking for more than its buffer holds, or no room for the packet at all.
    EXPECT_EQ ("LIBUSB_ERROR_INVALID_PARAM", s.text ("tooShort"));
    // A number as the buffer asks for that many bytes of room; 4 cannot hold the 8 bytes of a
    // setup packet.
    EXPECT_EQ ("LIBUSB_ERROR_INVALID_PARAM", s.text ("noSetup"));
}

namespace
{
    // The reporter is a plain function without any state, so the messages are collected in a
    // variable of the file.
    std::vector<std::string> reported;
    void collect (const char* message)      { reported.push_back (message); }
}

TEST (LuaUsbFakeDevice, CallbackErrorsReachTheReporterAndTheNextCompletionCallsAgain)
{
    Started s;
    // The list outlives a single test, so it is emptied before the reporter is set.
    reported.clear();
    VorelLuaUsb::setCallbackErrorReporter (collect);
    // The first run submits the transfer again before it fails, so the second completion shows
    // that an error does not disable the callback. The second run raises a table. Reading
    // t.callback gives the coroutine in which the callback runs, and resuming it from the script
    // uses up the point at which the next completion would have continued.
    ASSERT_EQ ("", s.run (R"(
        runs = 0
        t = bulk (0x01, note, function (transfer, sent)
            runs = runs + 1
            if runs == 1 then transfer:submit () error ('first run fails') end
            if runs == 2 then error ({}) end
        end)
        t:submit ()
        ctx:handle_events_timeout (0.2)
        ctx:handle_events_timeout (0.2)
        -- a script that resumes the coroutine itself breaks it: the next completion says so
        coroutine.resume (t.callback)
        t:submit ()
        ctx:handle_events_timeout (0.2)
    )"));
    VorelLuaUsb::setCallbackErrorReporter (nullptr);
    // The third completion only reports; the function is not entered again.
    EXPECT_EQ (2, s.number ("runs"));
    ASSERT_EQ (3u, reported.size());
    EXPECT_NE (std::string::npos, reported[0].find ("first run fails"));
    // An error value that is not a string is reported by a fixed text.
    EXPECT_EQ ("(error object is not a string)", reported[1]);
    EXPECT_EQ ("the callback's coroutine was resumed by a script and cannot be called", reported[2]);
}

TEST (LuaUsbFakeDevice, ATransferInFlightStaysAliveWhenTheScriptDropsIt)
{
    Started s;
    // Each transfer is a local of its loop pass, so after the loop no script variable refers to
    // it. The collections before the events would free transfers that nothing else kept alive;
    // those after the events have to free all three.
    ASSERT_EQ ("", s.run (R"(
        done = {}
        for i = 1, 3 do
            local t = bulk (0x01, note, function (transfer, sent) done[#done + 1] = sent .. ' ' .. transfer.flags end)
            t.flags = 2 + 4
            t:submit ()
        end
        collectgarbage () collectgarbage ()
        ctx:handle_events_timeout (0.2)
        text = table.concat (done, ',')
        collectgarbage () collectgarbage ()
    )"));
    // The flags by which libusb would free the module's buffer and transfer never reach it.
    EXPECT_EQ ("4 0,4 0,4 0", s.text ("text"));
    // Once its callback has run, a dropped transfer is no longer kept and can be collected.
    EXPECT_EQ (0, s.layer.liveTransfers());
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbFakeDevice, FreeInFlightIsRefusedAndCancelEndsTheTransferThroughItsCallback)
{
    Started s;
    // While the transfer waits, free returns an error, but a write to its buffer, handle or
    // callback raises, as field errors do. cancel only asks for the end: the status is set when
    // events are handled and the callback runs.
    ASSERT_EQ ("", s.run (R"(
        t = bulk (0x81, 64, function (transfer) status = transfer.status end)
        t:submit ()
        f1, busy = t:free ()
        ok1, newBuffer = pcall (function () t.buffer = 8 end)
        ok2, newHandle = pcall (function () t.dev_handle = h end)
        ok3, newCallback = pcall (function () t.callback = print end)
        cancelled = t:cancel ()
        ctx:handle_events_timeout (0.2)
        c1, notInFlight = t:cancel ()
        freed = select ('#', t:free ())
    )"));
    EXPECT_EQ ("LIBUSB_ERROR_BUSY", s.text ("busy"));
    EXPECT_EQ ("invalid value for field buffer (the transfer is in flight)", s.text ("newBuffer"));
    EXPECT_EQ ("invalid value for field dev_handle (the transfer is in flight)", s.text ("newHandle"));
    EXPECT_EQ ("invalid value for field callback (the transfer is in flight)", s.text ("newCallback"));
    EXPECT_EQ ("", s.run ("assert (cancelled == true)"));
    // 3 is libusb's status for a cancelled transfer.
    EXPECT_EQ (3, s.number ("status"));
    // After the callback the transfer is no longer in flight, so there is nothing left to cancel,
    // and free now succeeds.
    EXPECT_EQ ("LIBUSB_ERROR_NOT_FOUND", s.text ("notInFlight"));
    EXPECT_EQ (0, s.number ("freed"));
    EXPECT_EQ (0, s.layer.liveTransfers());
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbFakeDevice, ATransferFreedInsideItsOwnCallback)
{
    Started s;
    // The script's only reference is dropped before the events, so the callback frees the transfer
    // through its own argument while the module is still busy with that completion.
    ASSERT_EQ ("", s.run (R"(
        t = bulk (0x01, note, function (transfer) transfer:free () freedInside = true end)
        t:submit ()
        t = nil
        ctx:handle_events_timeout (0.2)
        collectgarbage ()
    )"));
    EXPECT_EQ ("", s.run ("assert (freedInside)"));
    // The transfer is released once; a second release by the collection would show among the
    // violations.
    EXPECT_EQ (0, s.layer.liveTransfers());
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbFakeDevice, ClosingAHandleOrExitingAContextWithLiveDependents)
{
    Started s;
    // The close comes with a read in flight, and the exit with a device and a second handle still
    // in use. statusAtClose is taken directly after the close, without any event handling by the
    // script.
    ASSERT_EQ ("", s.run (R"(
        t = bulk (0x81, 64, function (transfer) status = transfer.status end)
        t:submit ()
        h:close ()
        statusAtClose = status
        s1, closedHandle = t:submit ()
        h2 = dev:open ()
        ctx:exit ()
        ok, exited = pcall (ctx.get_device_list, ctx)
        descriptor = dev:get_device_descriptor ().idVendor
        stillOpen = h2:get_configuration ()
    )"));
    // The close cancelled the transfer and let its callback run before the library handle closed.
    EXPECT_EQ (3, s.number ("statusAtClose"));
    // The transfer outlives its handle, but submitting it returns an error.
    EXPECT_EQ ("LIBUSB_ERROR_INVALID_PARAM", s.text ("closedHandle"));
    EXPECT_EQ (1, s.number ("stillOpen"));
    // Only h2 is still open; the exit of the context does not close it.
    EXPECT_EQ (1, s.layer.openHandles());
    EXPECT_EQ ("", s.violations());
    // exit ends the script's use of the context object, while the library's context stays for the
    // device and the handle that depend on it.
    EXPECT_EQ (1, s.layer.liveContexts());

    // The library context goes with the last of its objects, never before them.
    ASSERT_EQ ("", s.run ("t = nil dev = nil h = nil h2 = nil collectgarbage () collectgarbage ()"));
    EXPECT_EQ (0, s.layer.liveContexts());
    EXPECT_EQ (0, s.layer.deviceReferences());
    EXPECT_EQ (0, s.layer.openHandles());
    EXPECT_EQ (0x1209, s.number ("descriptor"));
    EXPECT_NE (std::string::npos, s.text ("exited").find ("(context has already been deinitialized)"));
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbFakeDevice, DevicesOfTheDefaultContextOutliveItsBalancingExit)
{
    Started s;
    // Called without an argument, init opens the default context, separate from ctx, and the nil
    // passed to open_device_with_vid_pid selects it. The device and the handle are taken before
    // the exit and used after it.
    ASSERT_EQ ("", s.run (R"(
        usb.init ()
        d = usb.get_device_list ()[1]
        dh = usb.open_device_with_vid_pid (nil, 0x1209, 0x0001)
        missing = select ('#', usb.open_device_with_vid_pid (nil, 0x1209, 0x0002))
        usb.exit ()
        a, refused = usb.get_device_list ()
        still = d:get_device_descriptor ().idProduct
        stillOpen = dh:get_configuration ()
        d, dh = nil
        collectgarbage () collectgarbage ()
    )"));
    // No match is not an error: the result is a single nil without a name or number.
    EXPECT_EQ (1, s.number ("missing"));
    // After the exit that balances the init, the default context refuses new calls with an error
    // result; an exited context object raises instead.
    EXPECT_EQ ("LIBUSB_ERROR_INVALID_PARAM", s.text ("refused"));
    EXPECT_EQ (1, s.number ("still"));
    EXPECT_EQ (1, s.number ("stillOpen"));
    EXPECT_EQ ("", s.violations());
}

// A device of a list anchors the call's context (nil for the default one), not the list: the list
// goes once nothing but one of its devices is kept.
TEST (LuaUsbFakeDevice, AKeptDeviceDoesNotKeepItsList)
{
    Started s;
    // The table holds its values weakly, so it does not keep the lists itself and its entries turn
    // nil when they are collected. The comparisons are stored as text because the checks below
    // read them with text.
    ASSERT_EQ ("", s.run (R"(
        usb.init ()
        local watch = setmetatable ({}, { __mode = 'v' })
        watch.default = usb.get_device_list ()
        watch.ofContext = ctx:get_device_list ()
        keptOfDefault, keptOfContext = watch.default[1], watch.ofContext[1]
        collectgarbage () collectgarbage ()
        defaultListGone, contextListGone = tostring (watch.default == nil), tostring (watch.ofContext == nil)
        usable = tostring (keptOfDefault:get_bus_number () == keptOfContext:get_bus_number ())
        keptOfDefault, keptOfContext = nil
        collectgarbage () collectgarbage ()
        usb.exit ()
    )"));
    EXPECT_EQ ("true", s.text ("defaultListGone"));
    EXPECT_EQ ("true", s.text ("contextListGone"));
    // Both devices still answer after their lists are gone, and they name the same bus.
    EXPECT_EQ ("true", s.text ("usable"));
    EXPECT_EQ ("", s.violations());
}

TEST (LuaUsbFakeDevice, ClosingTheStateWithATransferInFlightEndsItFirst)
{
    auto s = std::make_unique<Started>();
    // With t set to nil the transfer is kept only because it is in flight, so closing the state
    // has to end it.
    ASSERT_EQ ("", s->run (R"(
        t = bulk (0x81, 64, function () error ('not called while the state closes') end)
        t:submit ()
        t = nil
    )"));
    // The layer outlives the script state, so its counts can still be read after the close.
    s->close();
    EXPECT_EQ (0, s->layer.liveTransfers());
    EXPECT_EQ (0, s->layer.openHandles());
    // The release has to go from the transfer to its handle and then to the context; a wrong order
    // would appear among the violations.
    EXPECT_EQ (0, s->layer.liveContexts());
    EXPECT_EQ ("", s->violations());
}

TEST (LuaUsbFakeDevice, EventHandlingMethods)
{
    Started s;
    const auto started = std::chrono::steady_clock::now();
    // The timeout is given in seconds: with nothing pending, 0.25 waits about 250 ms.
    ASSERT_EQ ("", s.run (R"(
        waited = ctx:handle_events_timeout (0.25)
    )"));
    const auto waited = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - started).count();
    // The lower bound leaves 10 ms for the precision of the clocks; the upper one is wide, so a
    // busy machine does not fail the test.
    EXPECT_GE (waited, 240.0);
    EXPECT_LT (waited, 1000.0);

    // The transfer is ready to complete, but the set flag makes the first call return at once;
    // before keeps what the callback had done by then, which is nothing. The plain handle_events
    // call afterwards delivers the completion.
    ASSERT_EQ ("", s.run (R"(
        t = bulk (0x01, note, function () called = true end)
        t:submit ()
        flag = usb.alloc_transfer ()   -- a block whose first int is not 0: handles nothing
        early = ctx:handle_events_completed (flag)
        before = called
        events = ctx:handle_events ()
        polls = ctx:get_pollfds ()
        timeouts = ctx:pollfds_handle_timeouts ()
    )"));
    // The adapter's context offers no descriptors to poll, which reads as nil, and false is the
    // plain result of the timeout call, not an error.
    EXPECT_EQ ("", s.run ("assert (early == true and before == nil and events == true and called and polls == nil"
                          " and timeouts == false)"));
}

// The module "usb" with libusb and a real device, named by VOREL_USB_DEVICE="VVVV:PPPP" (vendor and
// product id in hexadecimal). The suite is run on request only (its name keeps it out of ctest and of the
// sanitizer check): without the variable, or with a device that is missing, it fails.
#include "lua/LuaUsbTestState.h"
#include <cstdlib>

TEST (LuaUsbHardware, TheNamedDeviceOpensAndDescribesItself)
{
    const char* named = std::getenv ("VOREL_USB_DEVICE");

    ASSERT_TRUE (named != nullptr && *named != 0) << "set VOREL_USB_DEVICE=VVVV:PPPP to run the module against that device";

    unsigned vendor = 0, product = 0;
    ASSERT_EQ (2, std::sscanf (named, "%x:%x", &vendor, &product)) << "VOREL_USB_DEVICE is not VVVV:PPPP: " << named;

    LuaUsbTest::State s;
    ASSERT_EQ ("", s.run ("vendor, product = " + std::to_string (vendor) + ", " + std::to_string (product) + R"(
        ctx = assert (usb.init (true))
        h = ctx:open_device_with_vid_pid (vendor, product)
        found = h ~= nil
        if found then
            d = h:get_device ():get_device_descriptor ()
            ids = d.idVendor == vendor and d.idProduct == product
            received = h:get_descriptor ('device', 0, 18)
            sameIds = received.idVendor == vendor and received.idProduct == product
            raw = #h:control_transfer (128, 6, 256, 0, 18, 1000)
            c = h:get_device ():get_active_config_descriptor ()
            interfaces = c and #c.interface or -1
            configured = c and c.bNumInterfaces or -2
            h:close ()
        end
        ctx:exit ()
    )"));
    ASSERT_EQ ("", s.run ("assert (found, 'the device named by VOREL_USB_DEVICE is not attached or cannot be opened')"));
    EXPECT_EQ ("", s.run ("assert (ids and sameIds)"));
    EXPECT_EQ (18, s.number ("raw"));
    EXPECT_EQ (s.number ("configured"), s.number ("interfaces"));
}

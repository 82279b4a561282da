/*
 * Picks the device layer that the script module calls and carries the default layer's calls to
 * libusb. active() hands out the replacement while one is set, otherwise the single forwarding
 * object; setActive() swaps the pointer and then makes the module drop what it recorded about the
 * default context. The forwarders keep no state and check no arguments. Apart from setDebug, which
 * drops a result code, they return what libusb returns, so its error codes, null results and
 * ownership rules reach the caller.
 */
#include "lua/usb/VorelUsbLibusbBackend.h"
#include "lua/usb/VorelLuaUsbObjects.h"

namespace
{
    // Borrowed, not owned: whoever sets it must keep the object alive until another layer, or
    // nullptr, has been set.
    VorelUsbBackend* replacement = nullptr;
}

VorelUsbBackend& VorelUsbBackend::active()
{
    // Built on the first call, even if a replacement is set by then, and kept until the program
    // ends, so the returned reference stays valid.
    static VorelUsbLibusbBackend library;
    return replacement != nullptr ? *replacement : library;
}

void VorelUsbBackend::setActive (VorelUsbBackend* newReplacement)
{
    replacement = newReplacement;
    // Inits counted against the previous layer say nothing about the new one, so the record is
    // dropped on every switch, even when the same layer is set again.
    VorelLuaUsbObjects::forgetDefaultContext();
}

// A null context pointer means libusb's default context, which libusb counts: each successful init
// needs its own exit.
int VorelUsbLibusbBackend::init (libusb_context** c)                  { return libusb_init (c); }
void VorelUsbLibusbBackend::exit (libusb_context* c)                  { libusb_exit (c); }

void VorelUsbLibusbBackend::setDebug (libusb_context* c, int level)
{
    // The library's own name for it is deprecated; the option is the same setting.
    libusb_set_option (c, LIBUSB_OPTION_LOG_LEVEL, level);
}

ssize_t VorelUsbLibusbBackend::getDeviceList (libusb_context* c, libusb_device*** l) { return libusb_get_device_list (c, l); }
void VorelUsbLibusbBackend::freeDeviceList (libusb_device** l, int u) { libusb_free_device_list (l, u); }
libusb_device* VorelUsbLibusbBackend::refDevice (libusb_device* d)    { return libusb_ref_device (d); }
void VorelUsbLibusbBackend::unrefDevice (libusb_device* d)            { libusb_unref_device (d); }
uint8_t VorelUsbLibusbBackend::getBusNumber (libusb_device* d)        { return libusb_get_bus_number (d); }
uint8_t VorelUsbLibusbBackend::getDeviceAddress (libusb_device* d)    { return libusb_get_device_address (d); }
// Gives the endpoint's raw wMaxPacketSize field or a negative error code, so test the sign before
// using it as a size.
int VorelUsbLibusbBackend::getMaxPacketSize (libusb_device* d, unsigned char e)    { return libusb_get_max_packet_size (d, e); }
// Counts the extra transactions of a microframe, unlike the call above. A high-speed isochronous
// endpoint with the field 0x1400 gives 3 * 1024 = 3072 here, but 5120 there.
int VorelUsbLibusbBackend::getMaxIsoPacketSize (libusb_device* d, unsigned char e) { return libusb_get_max_iso_packet_size (d, e); }

int VorelUsbLibusbBackend::getDeviceDescriptor (libusb_device* d, libusb_device_descriptor* x) { return libusb_get_device_descriptor (d, x); }
int VorelUsbLibusbBackend::getActiveConfigDescriptor (libusb_device* d, libusb_config_descriptor** c) { return libusb_get_active_config_descriptor (d, c); }
// The index is a position from 0 up to the device's number of configurations; it is not the value
// that setConfiguration takes.
int VorelUsbLibusbBackend::getConfigDescriptor (libusb_device* d, uint8_t i, libusb_config_descriptor** c) { return libusb_get_config_descriptor (d, i, c); }
// Looks for the configuration's own bConfigurationValue, the number that getConfiguration reports
// and setConfiguration takes.
int VorelUsbLibusbBackend::getConfigDescriptorByValue (libusb_device* d, uint8_t v, libusb_config_descriptor** c) { return libusb_get_config_descriptor_by_value (d, v, c); }
void VorelUsbLibusbBackend::freeConfigDescriptor (libusb_config_descriptor* c) { libusb_free_config_descriptor (c); }

int VorelUsbLibusbBackend::open (libusb_device* d, libusb_device_handle** h) { return libusb_open (d, h); }
// Failure is a null handle with no error code, so a missing device and one that could not be
// opened look the same to the caller.
libusb_device_handle* VorelUsbLibusbBackend::openDeviceWithVidPid (libusb_context* c, uint16_t v, uint16_t p) { return libusb_open_device_with_vid_pid (c, v, p); }
void VorelUsbLibusbBackend::close (libusb_device_handle* h)           { libusb_close (h); }
libusb_device* VorelUsbLibusbBackend::getDevice (libusb_device_handle* h) { return libusb_get_device (h); }
int VorelUsbLibusbBackend::getConfiguration (libusb_device_handle* h, int* c) { return libusb_get_configuration (h, c); }
int VorelUsbLibusbBackend::setConfiguration (libusb_device_handle* h, int c)  { return libusb_set_configuration (h, c); }
int VorelUsbLibusbBackend::claimInterface (libusb_device_handle* h, int i)    { return libusb_claim_interface (h, i); }
int VorelUsbLibusbBackend::releaseInterface (libusb_device_handle* h, int i)  { return libusb_release_interface (h, i); }
int VorelUsbLibusbBackend::setInterfaceAltSetting (libusb_device_handle* h, int i, int a) { return libusb_set_interface_alt_setting (h, i, a); }
int VorelUsbLibusbBackend::clearHalt (libusb_device_handle* h, unsigned char e) { return libusb_clear_halt (h, e); }
// If the device comes back changed, libusb answers LIBUSB_ERROR_NOT_FOUND; the handle is then dead
// and must be closed and the device found again.
int VorelUsbLibusbBackend::resetDevice (libusb_device_handle* h)              { return libusb_reset_device (h); }
// Three outcomes: 1 for an active driver, 0 for none, negative for an error. A plain truth test
// would take an error for an active driver.
int VorelUsbLibusbBackend::kernelDriverActive (libusb_device_handle* h, int i) { return libusb_kernel_driver_active (h, i); }
int VorelUsbLibusbBackend::detachKernelDriver (libusb_device_handle* h, int i) { return libusb_detach_kernel_driver (h, i); }
int VorelUsbLibusbBackend::attachKernelDriver (libusb_device_handle* h, int i) { return libusb_attach_kernel_driver (h, i); }
int VorelUsbLibusbBackend::getStringDescriptorAscii (libusb_device_handle* h, uint8_t i, unsigned char* d, int l) { return libusb_get_string_descriptor_ascii (h, i, d, l); }

int VorelUsbLibusbBackend::controlTransfer (libusb_device_handle* h, uint8_t rt, uint8_t r, uint16_t v, uint16_t i,
                                            unsigned char* d, uint16_t l, unsigned int t)
{
    return libusb_control_transfer (h, rt, r, v, i, d, l, t);
}

int VorelUsbLibusbBackend::bulkTransfer (libusb_device_handle* h, unsigned char e, unsigned char* d, int l, int* n, unsigned int t)
{
    // The result is only a status; the byte count arrives in n. After a timeout n can still be
    // above 0, and those bytes were really moved.
    return libusb_bulk_transfer (h, e, d, l, n, t);
}

int VorelUsbLibusbBackend::interruptTransfer (libusb_device_handle* h, unsigned char e, unsigned char* d, int l, int* n, unsigned int t)
{
    return libusb_interrupt_transfer (h, e, d, l, n, t);
}

libusb_transfer* VorelUsbLibusbBackend::allocTransfer (int n)         { return libusb_alloc_transfer (n); }
void VorelUsbLibusbBackend::freeTransfer (libusb_transfer* t)         { libusb_free_transfer (t); }
// Returns as soon as the transfer is queued. Its outcome comes later through the transfer's
// callback, which runs inside one of the event calls below.
int VorelUsbLibusbBackend::submitTransfer (libusb_transfer* t)        { return libusb_submit_transfer (t); }
int VorelUsbLibusbBackend::cancelTransfer (libusb_transfer* t)        { return libusb_cancel_transfer (t); }

int VorelUsbLibusbBackend::handleEvents (libusb_context* c)           { return libusb_handle_events (c); }
int VorelUsbLibusbBackend::handleEventsTimeout (libusb_context* c, timeval* l) { return libusb_handle_events_timeout (c, l); }
int VorelUsbLibusbBackend::handleEventsTimeoutCompleted (libusb_context* c, timeval* l, int* d) { return libusb_handle_events_timeout_completed (c, l, d); }
int VorelUsbLibusbBackend::handleEventsCompleted (libusb_context* c, int* d) { return libusb_handle_events_completed (c, d); }
const libusb_pollfd** VorelUsbLibusbBackend::getPollfds (libusb_context* c) { return libusb_get_pollfds (c); }
void VorelUsbLibusbBackend::freePollfds (const libusb_pollfd** p)     { libusb_free_pollfds (p); }
int VorelUsbLibusbBackend::pollfdsHandleTimeouts (libusb_context* c)  { return libusb_pollfds_handle_timeouts (c); }

/*
 * Declares the layer that puts libusb behind the module's interface. The calls form pairs that the
 * caller must keep: init with exit, a device list with its free call, open with close, a claimed
 * interface with its release, and an allocated transfer with its free call. Asynchronous transfers
 * also need one of the event calls to run, because libusb reports their completion from there. The
 * class has no data members, so one object can serve every context and handle.
 */
#pragma once

#include "lua/usb/VorelUsbBackend.h"

// The module's library calls as libusb makes them: each forwards to the libusb function of its name.
class VorelUsbLibusbBackend final : public VorelUsbBackend
{
public:
    int init (libusb_context** context) override;
    void exit (libusb_context* context) override;
    void setDebug (libusb_context* context, int level) override;

    ssize_t getDeviceList (libusb_context* context, libusb_device*** list) override;
    // A nonzero unrefDevices also drops the reference that the list holds on each device. A device
    // kept for longer needs its own refDevice before this call.
    void freeDeviceList (libusb_device** list, int unrefDevices) override;
    libusb_device* refDevice (libusb_device* device) override;
    void unrefDevice (libusb_device* device) override;
    uint8_t getBusNumber (libusb_device* device) override;
    uint8_t getDeviceAddress (libusb_device* device) override;
    int getMaxPacketSize (libusb_device* device, unsigned char endpoint) override;
    int getMaxIsoPacketSize (libusb_device* device, unsigned char endpoint) override;

    int getDeviceDescriptor (libusb_device* device, libusb_device_descriptor* descriptor) override;
    int getActiveConfigDescriptor (libusb_device* device, libusb_config_descriptor** config) override;
    int getConfigDescriptor (libusb_device* device, uint8_t index, libusb_config_descriptor** config) override;
    int getConfigDescriptorByValue (libusb_device* device, uint8_t value, libusb_config_descriptor** config) override;
    // Takes back a descriptor from any of the three calls above. Call it only after one that
    // succeeded, since a failed call yields no descriptor.
    void freeConfigDescriptor (libusb_config_descriptor* config) override;

    int open (libusb_device* device, libusb_device_handle** handle) override;
    libusb_device_handle* openDeviceWithVidPid (libusb_context* context, uint16_t vendorId, uint16_t productId) override;
    void close (libusb_device_handle* handle) override;
    // Adds no reference: the device is sure to last only as long as the handle, unless the caller
    // refs it.
    libusb_device* getDevice (libusb_device_handle* handle) override;
    int getConfiguration (libusb_device_handle* handle, int* configuration) override;
    int setConfiguration (libusb_device_handle* handle, int configuration) override;
    int claimInterface (libusb_device_handle* handle, int interfaceNumber) override;
    int releaseInterface (libusb_device_handle* handle, int interfaceNumber) override;
    int setInterfaceAltSetting (libusb_device_handle* handle, int interfaceNumber, int alternateSetting) override;
    int clearHalt (libusb_device_handle* handle, unsigned char endpoint) override;
    int resetDevice (libusb_device_handle* handle) override;
    int kernelDriverActive (libusb_device_handle* handle, int interfaceNumber) override;
    int detachKernelDriver (libusb_device_handle* handle, int interfaceNumber) override;
    int attachKernelDriver (libusb_device_handle* handle, int interfaceNumber) override;
    int getStringDescriptorAscii (libusb_device_handle* handle, uint8_t index, unsigned char* data, int length) override;

    // The result is the number of bytes moved, or a negative error code, unlike the two calls
    // below, which report the count through a pointer. A timeout of 0 waits without limit in all
    // three.
    int controlTransfer (libusb_device_handle* handle, uint8_t requestType, uint8_t request, uint16_t value,
                         uint16_t index, unsigned char* data, uint16_t length, unsigned int timeout) override;
    int bulkTransfer (libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                      int* transferred, unsigned int timeout) override;
    int interruptTransfer (libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                           int* transferred, unsigned int timeout) override;

    // isoPackets is 0 for any transfer that is not isochronous. The result is null when allocation
    // fails.
    libusb_transfer* allocTransfer (int isoPackets) override;
    void freeTransfer (libusb_transfer* transfer) override;
    int submitTransfer (libusb_transfer* transfer) override;
    // Only asks for the cancellation. The transfer still belongs to libusb until its callback has
    // run, so free it after that and not straight after this call.
    int cancelTransfer (libusb_transfer* transfer) override;

    int handleEvents (libusb_context* context) override;
    int handleEventsTimeout (libusb_context* context, timeval* limit) override;
    // The wait ends early once *completed is nonzero, so a caller waiting for one transfer does
    // not sleep on after another thread has handled it.
    int handleEventsTimeoutCompleted (libusb_context* context, timeval* limit, int* completed) override;
    int handleEventsCompleted (libusb_context* context, int* completed) override;
    const libusb_pollfd** getPollfds (libusb_context* context) override;
    void freePollfds (const libusb_pollfd** pollfds) override;
    int pollfdsHandleTimeouts (libusb_context* context) override;
};

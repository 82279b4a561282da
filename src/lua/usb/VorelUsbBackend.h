#pragma once

#include <libusb.h>
#include <sys/types.h>

// The library calls that the script module "usb" makes, as one interface: the program uses libusb
// itself (VorelUsbLibusbBackend); tests put a stand-in device layer in its place. Every call has
// libusb's own signature and meaning. Thread: the one that runs the panel's scripts.
class VorelUsbBackend
{
public:
    virtual ~VorelUsbBackend() = default;

    // The layer that the module uses now: a replacement given to setActive, else libusb.
    static VorelUsbBackend& active();

    // Makes the module use another layer (nullptr: libusb again), with its own count of the default
    // context's inits. For tests; no object of the module may be alive across the change.
    static void setActive (VorelUsbBackend* replacement);

    virtual int init (libusb_context** context) = 0;
    virtual void exit (libusb_context* context) = 0;
    virtual void setDebug (libusb_context* context, int level) = 0;

    virtual ssize_t getDeviceList (libusb_context* context, libusb_device*** list) = 0;
    virtual void freeDeviceList (libusb_device** list, int unrefDevices) = 0;
    virtual libusb_device* refDevice (libusb_device* device) = 0;
    virtual void unrefDevice (libusb_device* device) = 0;
    virtual uint8_t getBusNumber (libusb_device* device) = 0;
    virtual uint8_t getDeviceAddress (libusb_device* device) = 0;
    virtual int getMaxPacketSize (libusb_device* device, unsigned char endpoint) = 0;
    virtual int getMaxIsoPacketSize (libusb_device* device, unsigned char endpoint) = 0;

    virtual int getDeviceDescriptor (libusb_device* device, libusb_device_descriptor* descriptor) = 0;
    virtual int getActiveConfigDescriptor (libusb_device* device, libusb_config_descriptor** config) = 0;
    virtual int getConfigDescriptor (libusb_device* device, uint8_t index, libusb_config_descriptor** config) = 0;
    virtual int getConfigDescriptorByValue (libusb_device* device, uint8_t value, libusb_config_descriptor** config) = 0;
    virtual void freeConfigDescriptor (libusb_config_descriptor* config) = 0;

    virtual int open (libusb_device* device, libusb_device_handle** handle) = 0;
    virtual libusb_device_handle* openDeviceWithVidPid (libusb_context* context, uint16_t vendorId, uint16_t productId) = 0;
    virtual void close (libusb_device_handle* handle) = 0;
    virtual libusb_device* getDevice (libusb_device_handle* handle) = 0;
    virtual int getConfiguration (libusb_device_handle* handle, int* configuration) = 0;
    virtual int setConfiguration (libusb_device_handle* handle, int configuration) = 0;
    virtual int claimInterface (libusb_device_handle* handle, int interfaceNumber) = 0;
    virtual int releaseInterface (libusb_device_handle* handle, int interfaceNumber) = 0;
    virtual int setInterfaceAltSetting (libusb_device_handle* handle, int interfaceNumber, int alternateSetting) = 0;
    virtual int clearHalt (libusb_device_handle* handle, unsigned char endpoint) = 0;
    virtual int resetDevice (libusb_device_handle* handle) = 0;
    virtual int kernelDriverActive (libusb_device_handle* handle, int interfaceNumber) = 0;
    virtual int detachKernelDriver (libusb_device_handle* handle, int interfaceNumber) = 0;
    virtual int attachKernelDriver (libusb_device_handle* handle, int interfaceNumber) = 0;
    virtual int getStringDescriptorAscii (libusb_device_handle* handle, uint8_t index, unsigned char* data, int length) = 0;

    virtual int controlTransfer (libusb_device_handle* handle, uint8_t requestType, uint8_t request, uint16_t value,
                                 uint16_t index, unsigned char* data, uint16_t length, unsigned int timeout) = 0;
    virtual int bulkTransfer (libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                              int* transferred, unsigned int timeout) = 0;
    virtual int interruptTransfer (libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                                   int* transferred, unsigned int timeout) = 0;

    virtual libusb_transfer* allocTransfer (int isoPackets) = 0;
    virtual void freeTransfer (libusb_transfer* transfer) = 0;
    virtual int submitTransfer (libusb_transfer* transfer) = 0;
    virtual int cancelTransfer (libusb_transfer* transfer) = 0;

    virtual int handleEvents (libusb_context* context) = 0;
    virtual int handleEventsTimeout (libusb_context* context, timeval* limit) = 0;
    virtual int handleEventsTimeoutCompleted (libusb_context* context, timeval* limit, int* completed) = 0;
    virtual int handleEventsCompleted (libusb_context* context, int* completed) = 0;
    virtual const libusb_pollfd** getPollfds (libusb_context* context) = 0;
    virtual void freePollfds (const libusb_pollfd** pollfds) = 0;
    virtual int pollfdsHandleTimeouts (libusb_context* context) = 0;
};

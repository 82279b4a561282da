#pragma once

#include "lua/usb/VorelUsbBackend.h"
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

// A stand-in for libusb with one device attached (or none): a class-compliant USB MIDI adapter
// whose descriptors are read from a recorded file, answering the standard requests of a USB 2.0
// device and those of the MIDI class definition. A cable joins its MIDI OUT to its MIDI IN,
// so the event packets sent to its bulk OUT endpoint come back from its bulk IN endpoint. Where
// libusb would crash or free memory (a null context it has not got, a transfer without a handle,
// the flags that make it free buffers and transfers), the layer does the same kind of harm where
// a sanitizer sees it, or notes a violation that the tests check. One thread.
class LuaUsbFakeLayer final : public VorelUsbBackend
{
public:
    // Reads the descriptors of the attached device from the file; an empty path attaches none.
    explicit LuaUsbFakeLayer (const std::string& descriptorFile);
    ~LuaUsbFakeLayer() override;

    // What reached the layer that libusb would not have survived, one line each.
    const std::vector<std::string>& getViolations() const  { return violations; }

    // Counts of what is still allocated or held, for the tests of releases.
    int liveConfigDescriptors() const           { return configsAllocated; }
    int liveTransfers() const                   { return (int) transfers.size(); }
    int openHandles() const                     { return (int) handles.size(); }
    int deviceReferences() const;
    int liveContexts() const                    { return (int) contexts.size(); }
    int defaultContextInits() const             { return defaultInits; }

    // The MIDI bytes that reached the device's MIDI OUT jack, as event packets.
    const std::vector<unsigned char>& sentPackets() const  { return sent; }

    // Makes the device send these bytes on its bulk IN endpoint (as if they came in on its MIDI IN).
    void receive (const std::vector<unsigned char>& packets);

    static std::vector<unsigned char> readSection (const std::string& file, const std::string& section);

    //==============================================================================
    int init (libusb_context** context) override;
    void exit (libusb_context* context) override;
    void setDebug (libusb_context* context, int level) override;

    ssize_t getDeviceList (libusb_context* context, libusb_device*** list) override;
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
    void freeConfigDescriptor (libusb_config_descriptor* config) override;

    int open (libusb_device* device, libusb_device_handle** handle) override;
    libusb_device_handle* openDeviceWithVidPid (libusb_context* context, uint16_t vendorId, uint16_t productId) override;
    void close (libusb_device_handle* handle) override;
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

    int controlTransfer (libusb_device_handle* handle, uint8_t requestType, uint8_t request, uint16_t value,
                         uint16_t index, unsigned char* data, uint16_t length, unsigned int timeout) override;
    int bulkTransfer (libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                      int* transferred, unsigned int timeout) override;
    int interruptTransfer (libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                           int* transferred, unsigned int timeout) override;

    libusb_transfer* allocTransfer (int isoPackets) override;
    void freeTransfer (libusb_transfer* transfer) override;
    int submitTransfer (libusb_transfer* transfer) override;
    int cancelTransfer (libusb_transfer* transfer) override;

    int handleEvents (libusb_context* context) override;
    int handleEventsTimeout (libusb_context* context, timeval* limit) override;
    int handleEventsTimeoutCompleted (libusb_context* context, timeval* limit, int* completed) override;
    int handleEventsCompleted (libusb_context* context, int* completed) override;
    const libusb_pollfd** getPollfds (libusb_context* context) override;
    void freePollfds (const libusb_pollfd** pollfds) override;
    int pollfdsHandleTimeouts (libusb_context* context) override;

    // The timeout of the last synchronous transfer, in milliseconds, as the layer was given it.
    unsigned int lastTimeout() const            { return lastTimeoutMs; }
    void forgetLastTimeout()                    { lastTimeoutMs = 0; }

private:
    // The one physical device.
    struct Device
    {
        bool attached = false;
        std::vector<unsigned char> deviceDescriptor, configDescriptor;
        std::map<int, std::vector<unsigned char>> strings;
        int configuration = 1;
    };

    // libusb's object for the device, one per context (the default context's under null).
    struct DeviceObject
    {
        libusb_context* context = nullptr;
        int references = 0;
    };

    struct Handle
    {
        libusb_context* context = nullptr;
        std::set<int> claimed;
    };

    struct Pending
    {
        libusb_transfer* transfer;
        double deadline;
        bool cancelled = false;
    };

    bool checkContext (libusb_context* context, const char* call);
    DeviceObject* checkDevice (libusb_device* d, const char* call);
    Handle* checkHandle (libusb_device_handle* h, const char* call);
    void violation (const std::string& what)    { violations.push_back (what); }

    int standardRequest (uint8_t requestType, uint8_t request, uint16_t value, uint16_t index, unsigned char* data,
                         uint16_t length);
    int endpointPacketSize (unsigned char endpoint) const;
    int takeIn (unsigned char* data, int length, int* transferred);
    int completeReady (bool waitForOne, double until);
    libusb_config_descriptor* parseConfig() const;

    Device device;
    std::set<libusb_context*> contexts;
    std::map<libusb_context*, DeviceObject> deviceObjects;
    int defaultInits = 0;
    std::map<libusb_device_handle*, Handle> handles;
    std::set<libusb_transfer*> transfers;
    std::deque<Pending> pending;
    std::deque<unsigned char> inQueue;
    std::vector<unsigned char> sent;
    mutable int configsAllocated = 0;
    std::vector<std::string> violations;
    unsigned int lastTimeoutMs = 0;

    LuaUsbFakeLayer (const LuaUsbFakeLayer&) = delete;
    LuaUsbFakeLayer& operator= (const LuaUsbFakeLayer&) = delete;
};

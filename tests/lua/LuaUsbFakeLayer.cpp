/*
 * Plays the part of libusb for one USB device kept in memory, with descriptors read from a text
 * file, so that code calling libusb can run without hardware. Bytes written to endpoint 0x01 are
 * recorded in sent and looped into inQueue, from which endpoint 0x81 reads. Contexts, device
 * objects, handles and transfers are tracked in containers, and a call with a stale one is
 * reported through violation. Asynchronous transfers wait in pending from submitTransfer until a
 * handleEvents call runs completeReady, which fills in the result and calls the callback. A
 * context must be initialised first, and handles closed and devices unreferenced before exit.
 */
#include "lua/LuaUsbFakeLayer.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
    // Milliseconds with a fraction from the steady clock, so a change of the wall clock can't move
    // the deadlines computed from it.
    double nowMs()
    {
        using namespace std::chrono;
        return duration<double, std::milli> (steady_clock::now().time_since_epoch()).count();
    }

    constexpr int fullSpeedBulkPacket = 64;     // wMaxPacketSize of both bulk endpoints
    constexpr double eventsLimitMs = 60000.0;   // libusb's own limit of handle_events

    // Uses malloc because freeConfigDescriptor releases the copy with free. parseConfig calls it
    // only when there is at least one byte to copy.
    unsigned char* copyBytes (const unsigned char* from, size_t size)
    {
        auto* to = static_cast<unsigned char*> (std::malloc (size));
        std::memcpy (to, from, size);
        return to;
    }
}

LuaUsbFakeLayer::LuaUsbFakeLayer (const std::string& file)
{
    // An empty file name reads nothing and leaves the device fields at their defaults.
    if (file.empty())
        return;

    device.attached = true;
    device.deviceDescriptor = readSection (file, "device");
    device.configDescriptor = readSection (file, "config");

    // A section that is missing or empty gets no entry in strings, which makes standardRequest
    // stall for that index instead of answering with an empty descriptor. String 0 is the list of
    // languages, not a text.
    for (int i = 0; i < 8; ++i)
        if (auto bytes = readSection (file, "string " + std::to_string (i)); ! bytes.empty())
            device.strings[i] = bytes;
}

LuaUsbFakeLayer::~LuaUsbFakeLayer()
{
    // What is released must match how it was made: transfers come from calloc, while contexts and
    // handles are single chars made with new and cast, so they are cast back before delete.
    for (auto* t : transfers)
        std::free (t);

    for (auto* c : contexts)
        delete reinterpret_cast<char*> (c);

    for (auto& h : handles)
        delete reinterpret_cast<char*> (h.first);
}

// Collects the hex bytes under a heading such as [device]. Words are separated by white space, #
// starts a comment, and "12 01" gives the bytes 0x12 and 0x01. A heading that occurs twice adds to
// the same result, and a file that can't be opened gives an empty vector. A word that doesn't
// start as a hex number makes stoul throw.
std::vector<unsigned char> LuaUsbFakeLayer::readSection (const std::string& file, const std::string& section)
{
    std::ifstream in (file);
    std::vector<unsigned char> bytes;
    std::string line;
    bool inSection = false;

    while (std::getline (in, line))
    {
        // Without a # find returns npos, and substr then keeps the whole line.
        line = line.substr (0, line.find ('#'));

        if (auto open = line.find ('['); open != std::string::npos)
        {
            // For "[string 2]" the brackets are at 0 and 9, so 8 characters from position 1 are
            // compared: "string 2". The match is exact, and a heading with another name ends the
            // section.
            inSection = line.substr (open + 1, line.find (']') - open - 1) == section;
            continue;
        }

        if (! inSection)
            continue;

        std::istringstream words (line);
        std::string word;

        while (words >> word)
            bytes.push_back ((unsigned char) std::stoul (word, nullptr, 16));
    }

    return bytes;
}

// Sums the references over the device objects of all contexts, so 0 after a test means that
// nothing is still held. Objects removed by exit no longer count.
int LuaUsbFakeLayer::deviceReferences() const
{
    int total = 0;

    for (const auto& d : deviceObjects)
        total += d.second.references;

    return total;
}

// Queues bytes as if they had arrived at the device's MIDI IN. The borders between calls are not
// kept: two calls with 3 bytes each are later read as one packet of 6.
void LuaUsbFakeLayer::receive (const std::vector<unsigned char>& packets)
{
    inQueue.insert (inQueue.end(), packets.begin(), packets.end());
}

//==============================================================================
bool LuaUsbFakeLayer::checkContext (libusb_context* context, const char* call)
{
    // A null context means libusb's default one, which exists as long as init (nullptr) was called
    // more often than exit (nullptr). Other pointers must be in contexts.
    if (context == nullptr ? defaultInits > 0 : contexts.count (context) > 0)
        return true;

    violation (std::string (call) + (context == nullptr ? ": the default context does not exist (libusb crashes)"
                                                        : ": the context was exited"));
    return false;
}

// A libusb_device pointer is really the address of an entry in deviceObjects, so entries must not
// move while such a pointer is in use. The search compares addresses and doesn't dereference d,
// which lets it judge a stale pointer too. An entry with 0 references stays in the map but counts
// as freed.
LuaUsbFakeLayer::DeviceObject* LuaUsbFakeLayer::checkDevice (libusb_device* d, const char* call)
{
    for (auto& entry : deviceObjects)
        if (reinterpret_cast<libusb_device*> (&entry.second) == d && entry.second.references > 0)
            return &entry.second;

    violation (std::string (call) + ": a device without references (freed by libusb)");
    return nullptr;
}

// The result points into handles and is valid only until close erases the entry.
LuaUsbFakeLayer::Handle* LuaUsbFakeLayer::checkHandle (libusb_device_handle* h, const char* call)
{
    auto found = handles.find (h);

    if (found != handles.end())
        return &found->second;

    violation (std::string (call) + ": a closed handle");
    return nullptr;
}

int LuaUsbFakeLayer::init (libusb_context** context)
{
    if (context == nullptr)
    {
        // The default context is counted, not created: two calls here need two calls of exit
        // before it is gone.
        ++defaultInits;
        return 0;
    }

    *context = reinterpret_cast<libusb_context*> (new char());
    // The allocated char only provides a unique address; being in this set is what makes the
    // context valid.
    contexts.insert (*context);
    return 0;
}

void LuaUsbFakeLayer::exit (libusb_context* context)
{
    if (! checkContext (context, "libusb_exit"))
        return;

    // The count goes down only for the default context, as the null test comes first. After two
    // inits the first exit leaves 1 and returns here, and the second goes on to the teardown.
    if (context == nullptr && --defaultInits > 0)
        return;

    // libusb frees the context's devices and handles with it, whoever still holds them.
    if (auto d = deviceObjects.find (context); d != deviceObjects.end() && d->second.references > 0)
        violation ("libusb_exit: devices of the context are still referenced");

    for (const auto& h : handles)
        if (h.second.context == context)
            violation ("libusb_exit: a handle of the context is still open");

    // From here on checkDevice finds no entry for the device pointers of this context, so their
    // later use is reported.
    deviceObjects.erase (context);

    if (context != nullptr)
    {
        contexts.erase (context);
        delete reinterpret_cast<char*> (context);
    }
}

void LuaUsbFakeLayer::setDebug (libusb_context* context, int)
{
    checkContext (context, "libusb_set_debug");
}

ssize_t LuaUsbFakeLayer::getDeviceList (libusb_context* context, libusb_device*** list)
{
    if (! checkContext (context, "libusb_get_device_list"))
        return LIBUSB_ERROR_OTHER;

    // The list has one entry more than there are devices. calloc leaves it null, and
    // freeDeviceList relies on that null to find the end.
    const int count = device.attached ? 1 : 0;
    *list = static_cast<libusb_device**> (std::calloc ((size_t) count + 1, sizeof (libusb_device*)));

    if (count > 0)
    {
        // The first listing in a context creates its device object; later listings return the same
        // pointer with one more reference. The caller gives that reference back through
        // freeDeviceList or unrefDevice.
        auto& object = deviceObjects[context];
        object.context = context;
        ++object.references;
        (*list)[0] = reinterpret_cast<libusb_device*> (&object);
    }

    return count;
}

void LuaUsbFakeLayer::freeDeviceList (libusb_device** list, int unrefDevices)
{
    // With unrefDevices at 0 only the array is freed, and the caller keeps the references. A null
    // list is accepted.
    for (int i = 0; list != nullptr && list[i] != nullptr; ++i)
        if (unrefDevices)
            unrefDevice (list[i]);

    std::free (list);
}

libusb_device* LuaUsbFakeLayer::refDevice (libusb_device* d)
{
    if (auto* object = checkDevice (d, "libusb_ref_device"))
        ++object->references;

    return d;
}

// At 0 references the object stays in the map, so that checkDevice can report a later use instead
// of reading freed memory.
void LuaUsbFakeLayer::unrefDevice (libusb_device* d)
{
    if (auto* object = checkDevice (d, "libusb_unref_device"))
        --object->references;
}

// Bus 1 and address 5 are fixed and are returned even after checkDevice has reported a violation.
uint8_t LuaUsbFakeLayer::getBusNumber (libusb_device* d)        { checkDevice (d, "libusb_get_bus_number"); return 1; }
uint8_t LuaUsbFakeLayer::getDeviceAddress (libusb_device* d)    { checkDevice (d, "libusb_get_device_address"); return 5; }

// An endpoint the device lacks gives a negative error code, so callers test the sign. Control
// endpoint 0 isn't known here either, which is why submitTransfer leaves control transfers out of
// this check.
int LuaUsbFakeLayer::endpointPacketSize (unsigned char endpoint) const
{
    return endpoint == 0x01 || endpoint == 0x81 ? fullSpeedBulkPacket : LIBUSB_ERROR_NOT_FOUND;
}

int LuaUsbFakeLayer::getMaxPacketSize (libusb_device* d, unsigned char endpoint)
{
    checkDevice (d, "libusb_get_max_packet_size");
    return endpointPacketSize (endpoint);
}

int LuaUsbFakeLayer::getMaxIsoPacketSize (libusb_device* d, unsigned char endpoint)
{
    checkDevice (d, "libusb_get_max_iso_packet_size");
    return endpointPacketSize (endpoint);
}

//==============================================================================
int LuaUsbFakeLayer::getDeviceDescriptor (libusb_device* d, libusb_device_descriptor* x)
{
    if (checkDevice (d, "libusb_get_device_descriptor") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // The section must hold the full 18 bytes of a device descriptor. Fields of two bytes are
    // little-endian: 0x09 followed by 0x04 gives 0x0409.
    const auto& b = device.deviceDescriptor;
    x->bLength = b[0]; x->bDescriptorType = b[1]; x->bcdUSB = (uint16_t) (b[2] | b[3] << 8);
    x->bDeviceClass = b[4]; x->bDeviceSubClass = b[5]; x->bDeviceProtocol = b[6]; x->bMaxPacketSize0 = b[7];
    x->idVendor = (uint16_t) (b[8] | b[9] << 8); x->idProduct = (uint16_t) (b[10] | b[11] << 8);
    x->bcdDevice = (uint16_t) (b[12] | b[13] << 8); x->iManufacturer = b[14]; x->iProduct = b[15];
    x->iSerialNumber = b[16]; x->bNumConfigurations = b[17];
    return 0;
}

// As libusb parses a configuration: one allocation per array, class-specific descriptors as the
// extra bytes of the interface or endpoint they follow.
libusb_config_descriptor* LuaUsbFakeLayer::parseConfig() const
{
    // Walks the raw bytes once, with at as the offset of the next descriptor. The section must be
    // well formed: nothing here checks the lengths against the end of the data before a descriptor
    // is read, and each length must be above 0 for the walk to advance.
    const auto& b = device.configDescriptor;
    // calloc matters here and below: an extra pointer that is not set stays null, and
    // freeConfigDescriptor can pass it to free.
    auto* c = static_cast<libusb_config_descriptor*> (std::calloc (1, sizeof (libusb_config_descriptor)));
    c->bLength = b[0]; c->bDescriptorType = b[1]; c->wTotalLength = (uint16_t) (b[2] | b[3] << 8);
    c->bNumInterfaces = b[4]; c->bConfigurationValue = b[5]; c->iConfiguration = b[6]; c->bmAttributes = b[7];
    c->MaxPower = b[8];

    auto* interfaces = static_cast<libusb_interface*> (std::calloc (c->bNumInterfaces, sizeof (libusb_interface)));
    c->interface = interfaces;
    // Starts behind the configuration header, at offset 9 for the usual header of 9 bytes.
    size_t at = b[0];

    for (int i = 0; i < c->bNumInterfaces; ++i)
    {
        // One alternate setting per interface on this device.
        auto* alt = static_cast<libusb_interface_descriptor*> (std::calloc (1, sizeof (libusb_interface_descriptor)));
        interfaces[i].altsetting = alt;
        interfaces[i].num_altsetting = 1;
        const unsigned char* d = &b[at];
        alt->bLength = d[0]; alt->bDescriptorType = d[1]; alt->bInterfaceNumber = d[2]; alt->bAlternateSetting = d[3];
        alt->bNumEndpoints = d[4]; alt->bInterfaceClass = d[5]; alt->bInterfaceSubClass = d[6];
        alt->bInterfaceProtocol = d[7]; alt->iInterface = d[8];
        at += d[0];

        const size_t extraStart = at;

        // Skips descriptors by their own length until the next endpoint or interface begins. With
        // at at 18 and one class-specific descriptor of 9 bytes, the loop stops at 27 and extra
        // gets those 9 bytes.
        while (at < b.size() && b[at + 1] != LIBUSB_DT_ENDPOINT && b[at + 1] != LIBUSB_DT_INTERFACE)
            at += b[at];

        if (at > extraStart)
        {
            alt->extra = copyBytes (&b[extraStart], at - extraStart);
            alt->extra_length = (int) (at - extraStart);
        }

        // One element more than needed avoids a calloc of zero elements. An interface without
        // endpoints gives the block back and reports a null pointer.
        auto* endpoints = static_cast<libusb_endpoint_descriptor*> (std::calloc (alt->bNumEndpoints + 1u,
                                                                               sizeof (libusb_endpoint_descriptor)));
        alt->endpoint = alt->bNumEndpoints > 0 ? endpoints : nullptr;

        if (alt->bNumEndpoints == 0)
            std::free (endpoints);

        for (int e = 0; e < alt->bNumEndpoints; ++e)
        {
            auto& ep = endpoints[e];
            const unsigned char* x = &b[at];
            ep.bLength = x[0]; ep.bDescriptorType = x[1]; ep.bEndpointAddress = x[2]; ep.bmAttributes = x[3];
            ep.wMaxPacketSize = (uint16_t) (x[4] | x[5] << 8); ep.bInterval = x[6];

            // Endpoint descriptors of audio devices have 9 bytes, the common ones 7. For the short
            // form these two fields stay 0, as reading x[7] would run into the next descriptor.
            if (x[0] >= 9)
            {
                ep.bRefresh = x[7];
                ep.bSynchAddress = x[8];
            }

            at += x[0];
            const size_t start = at;

            // The same walk as for the interface, but what follows an endpoint belongs to that
            // endpoint's extra bytes.
            while (at < b.size() && b[at + 1] != LIBUSB_DT_ENDPOINT && b[at + 1] != LIBUSB_DT_INTERFACE)
                at += b[at];

            if (at > start)
            {
                ep.extra = copyBytes (&b[start], at - start);
                ep.extra_length = (int) (at - start);
            }
        }
    }

    // Goes up here and down in freeConfigDescriptor, so a value other than 0 at the end shows a
    // configuration that was not freed.
    ++configsAllocated;
    return c;
}

int LuaUsbFakeLayer::getActiveConfigDescriptor (libusb_device* d, libusb_config_descriptor** config)
{
    if (checkDevice (d, "libusb_get_active_config_descriptor") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // Configuration 0 is the unconfigured state, which a SET_CONFIGURATION request with value 0
    // brings about. On success the caller owns the result and must pass it to
    // freeConfigDescriptor.
    if (device.configuration == 0)
        return LIBUSB_ERROR_NOT_FOUND;

    *config = parseConfig();
    return 0;
}

int LuaUsbFakeLayer::getConfigDescriptor (libusb_device* d, uint8_t index, libusb_config_descriptor** config)
{
    if (checkDevice (d, "libusb_get_config_descriptor") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // Byte 17 is bNumConfigurations, so with 1 only index 0 is accepted.
    if (index >= device.deviceDescriptor[17])
        return LIBUSB_ERROR_NOT_FOUND;

    *config = parseConfig();
    return 0;
}

int LuaUsbFakeLayer::getConfigDescriptorByValue (libusb_device* d, uint8_t value, libusb_config_descriptor** config)
{
    if (checkDevice (d, "libusb_get_config_descriptor_by_value") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // Byte 5 is bConfigurationValue, the number the device gives its configuration. It isn't the
    // index that getConfigDescriptor takes.
    if (value != device.configDescriptor[5])
        return LIBUSB_ERROR_NOT_FOUND;

    *config = parseConfig();
    return 0;
}

// Mirrors the allocations of parseConfig from the inside out: the extra bytes of the endpoints go
// before the endpoint array that points to them, and the interfaces before the configuration. The
// casts are needed because libusb declares these pointers const.
void LuaUsbFakeLayer::freeConfigDescriptor (libusb_config_descriptor* c)
{
    if (c == nullptr)
        return;

    for (int i = 0; i < c->bNumInterfaces; ++i)
    {
        auto& interface = c->interface[i];

        for (int j = 0; j < interface.num_altsetting; ++j)
        {
            auto& alt = const_cast<libusb_interface_descriptor&> (interface.altsetting[j]);

            for (int e = 0; e < alt.bNumEndpoints; ++e)
                std::free (const_cast<unsigned char*> (alt.endpoint[e].extra));

            std::free (const_cast<libusb_endpoint_descriptor*> (alt.endpoint));
            std::free (const_cast<unsigned char*> (alt.extra));
        }

        std::free (const_cast<libusb_interface_descriptor*> (interface.altsetting));
    }

    std::free (const_cast<libusb_interface*> (c->interface));
    std::free (const_cast<unsigned char*> (c->extra));
    std::free (c);
    --configsAllocated;
}

//==============================================================================
int LuaUsbFakeLayer::open (libusb_device* d, libusb_device_handle** handle)
{
    auto* object = checkDevice (d, "libusb_open");

    if (object == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // The handle holds its own reference until close, so the caller may free the device list right
    // after opening.
    ++object->references;
    *handle = reinterpret_cast<libusb_device_handle*> (new char());
    // Records the context because close and getDevice find the device object through it.
    handles[*handle].context = object->context;
    return 0;
}

libusb_device_handle* LuaUsbFakeLayer::openDeviceWithVidPid (libusb_context* context, uint16_t vendor, uint16_t product)
{
    if (! checkContext (context, "libusb_open_device_with_vid_pid") || ! device.attached)
        return nullptr;

    const auto& b = device.deviceDescriptor;

    // Both IDs are little-endian in the descriptor. A mismatch returns null and takes no
    // reference.
    if (vendor != (b[8] | b[9] << 8) || product != (b[10] | b[11] << 8))
        return nullptr;

    // Works without an earlier getDeviceList: the object is created here if the context has none
    // yet. The reference belongs to the handle, as in open.
    auto& object = deviceObjects[context];
    object.context = context;
    ++object.references;
    auto* handle = reinterpret_cast<libusb_device_handle*> (new char());
    handles[handle].context = context;
    return handle;
}

void LuaUsbFakeLayer::close (libusb_device_handle* h)
{
    auto* handle = checkHandle (h, "libusb_close");

    if (handle == nullptr)
        return;

    // This only reports; the transfers stay in pending and the handle is closed all the same.
    for (const auto& p : pending)
        if (p.transfer->dev_handle == h)
            violation ("libusb_close: a transfer on the handle is still in flight");

    // Must come before the erase, since handle points into the entry that is removed there.
    --deviceObjects[handle->context].references;
    handles.erase (h);
    delete reinterpret_cast<char*> (h);
}

// Adds no reference, as in libusb. A caller that wants the device beyond close must call
// refDevice.
libusb_device* LuaUsbFakeLayer::getDevice (libusb_device_handle* h)
{
    auto* handle = checkHandle (h, "libusb_get_device");
    return handle != nullptr ? reinterpret_cast<libusb_device*> (&deviceObjects[handle->context]) : nullptr;
}

int LuaUsbFakeLayer::getConfiguration (libusb_device_handle* h, int* configuration)
{
    // Asks through a control transfer, so the answer is the state that setConfiguration changed.
    // As a side effect lastTimeoutMs becomes 1000.
    unsigned char value = 0;
    const int result = controlTransfer (h, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_CONFIGURATION, 0, 0, &value, 1, 1000);

    if (result < 0)
        return result;

    *configuration = value;
    return 0;
}

int LuaUsbFakeLayer::setConfiguration (libusb_device_handle* h, int configuration)
{
    // standardRequest accepts 0 or the device's own configuration value; others come back as
    // LIBUSB_ERROR_PIPE.
    const int result = controlTransfer (h, 0, LIBUSB_REQUEST_SET_CONFIGURATION, (uint16_t) configuration, 0, nullptr, 0, 1000);
    return result < 0 ? result : 0;
}

int LuaUsbFakeLayer::claimInterface (libusb_device_handle* h, int number)
{
    auto* handle = checkHandle (h, "libusb_claim_interface");

    if (handle == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // Byte 4 is bNumInterfaces, and the interfaces count as numbered from 0 without gaps: with 2
    // of them, 0 and 1 can be claimed.
    if (number < 0 || number >= device.configDescriptor[4])
        return LIBUSB_ERROR_NOT_FOUND;

    // Claims are kept per handle. releaseInterface and setInterfaceAltSetting look them up there.
    handle->claimed.insert (number);
    return 0;
}

int LuaUsbFakeLayer::releaseInterface (libusb_device_handle* h, int number)
{
    auto* handle = checkHandle (h, "libusb_release_interface");

    if (handle == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // Releasing an interface that this handle hasn't claimed gives LIBUSB_ERROR_NOT_FOUND.
    return handle->claimed.erase (number) > 0 ? 0 : LIBUSB_ERROR_NOT_FOUND;
}

int LuaUsbFakeLayer::setInterfaceAltSetting (libusb_device_handle* h, int number, int alternate)
{
    auto* handle = checkHandle (h, "libusb_set_interface_alt_setting");

    if (handle == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // Only alternate setting 0 exists, in line with parseConfig, and the interface must be claimed
    // first.
    if (handle->claimed.count (number) == 0 || alternate != 0)
        return LIBUSB_ERROR_NOT_FOUND;

    return 0;
}

int LuaUsbFakeLayer::clearHalt (libusb_device_handle* h, unsigned char endpoint)
{
    if (checkHandle (h, "libusb_clear_halt") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    return endpointPacketSize (endpoint) > 0 ? 0 : LIBUSB_ERROR_NOT_FOUND;
}

int LuaUsbFakeLayer::resetDevice (libusb_device_handle* h)
{
    return checkHandle (h, "libusb_reset_device") != nullptr ? 0 : LIBUSB_ERROR_NO_DEVICE;
}

// No kernel driver holds the adapter's interfaces here.
int LuaUsbFakeLayer::kernelDriverActive (libusb_device_handle* h, int number)
{
    if (checkHandle (h, "libusb_kernel_driver_active") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    return number >= 0 && number < device.configDescriptor[4] ? 0 : LIBUSB_ERROR_NOT_FOUND;
}

int LuaUsbFakeLayer::detachKernelDriver (libusb_device_handle* h, int)
{
    // A valid handle gets LIBUSB_ERROR_NOT_FOUND, libusb's answer when no driver was attached.
    return checkHandle (h, "libusb_detach_kernel_driver") != nullptr ? LIBUSB_ERROR_NOT_FOUND : LIBUSB_ERROR_NO_DEVICE;
}

int LuaUsbFakeLayer::attachKernelDriver (libusb_device_handle* h, int number)
{
    if (checkHandle (h, "libusb_attach_kernel_driver") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // Success changes no state, so kernelDriverActive still answers 0 afterwards.
    return number >= 0 && number < device.configDescriptor[4] ? 0 : LIBUSB_ERROR_NOT_FOUND;
}

// As libusb documents it: the first language's string, each character outside ASCII as '?',
// terminated, at most length - 1 characters.
int LuaUsbFakeLayer::getStringDescriptorAscii (libusb_device_handle* h, uint8_t index, unsigned char* data, int length)
{
    // Index 0 holds the language list and can't be read as text.
    if (index == 0)
        return LIBUSB_ERROR_INVALID_PARAM;

    // A descriptor gives its length in one byte, so 255 bytes hold the longest one.
    unsigned char buffer[255];
    int result = controlTransfer (h, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR, LIBUSB_DT_STRING << 8, 0,
                                  buffer, sizeof (buffer), 1000);
    if (result < 0)
        return result;

    // Two header bytes and one language ID of two bytes are the least that is usable.
    if (result < 4)
        return LIBUSB_ERROR_IO;

    const uint16_t language = (uint16_t) (buffer[2] | buffer[3] << 8);
    // The type goes in the high byte and the index in the low one: string 2 is asked for as
    // 0x0302.
    result = controlTransfer (h, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR, (uint16_t) (LIBUSB_DT_STRING << 8 | index),
                              language, buffer, sizeof (buffer), 1000);
    if (result < 0)
        return result;

    // A length byte above the number of bytes received means a cut-off descriptor, and the loop
    // below would read stale bytes.
    if (buffer[1] != LIBUSB_DT_STRING || buffer[0] > result)
        return LIBUSB_ERROR_IO;

    int out = 0;

    // Text starts after the two header bytes, two bytes per UTF-16 unit. 0x41 0x00 gives 'A',
    // while 0xE9 0x00 gives '?'. With length 5 at most 4 characters are written, which leaves room
    // for the terminator.
    for (int at = 2; at + 1 < buffer[0] && out < length - 1; at += 2)
        data[out++] = buffer[at + 1] != 0 || buffer[at] >= 0x80 ? '?' : buffer[at];

    // With length 0 nothing is written at all, and the result is 0.
    if (length > 0)
        data[out] = 0;

    return out;
}

//==============================================================================
// The standard device requests every USB device answers (GET_STATUS, GET_DESCRIPTOR,
// GET_CONFIGURATION and their kind) that the adapter answers; every other request stalls.
int LuaUsbFakeLayer::standardRequest (uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                                      unsigned char* data, uint16_t length)
{
    // Cuts the answer to what was asked for and returns the count, as a device does: asking for 8
    // bytes of the 18-byte device descriptor returns 8, asking for 255 returns 18.
    auto answer = [&] (const std::vector<unsigned char>& bytes)
    {
        const auto n = std::min ((size_t) length, bytes.size());
        std::memcpy (data, bytes.data(), n);
        return (int) n;
    };

    if (requestType == LIBUSB_ENDPOINT_IN && request == LIBUSB_REQUEST_GET_DESCRIPTOR)
    {
        // 0x0302 splits into type 3, a string, and index 2.
        const int type = value >> 8, which = value & 0xff;

        if (type == LIBUSB_DT_DEVICE)
            return answer (device.deviceDescriptor);

        if (type == LIBUSB_DT_CONFIG && which == 0)
            return answer (device.configDescriptor);

        // The language list is given for whatever index was sent, the texts only for language
        // 0x0409, US English. The count test comes first so that the lookup below doesn't add an
        // empty entry.
        if (type == LIBUSB_DT_STRING && device.strings.count (which) > 0 && (which == 0 || index == 0x0409))
            return answer (device.strings[which]);

        return LIBUSB_ERROR_PIPE;
    }

    // The state fits in one byte, so a request with length 0 falls through to the stall at the
    // end.
    if (requestType == LIBUSB_ENDPOINT_IN && request == LIBUSB_REQUEST_GET_CONFIGURATION && length >= 1)
        return answer ({ (unsigned char) device.configuration });

    if (requestType == LIBUSB_ENDPOINT_IN && request == LIBUSB_REQUEST_GET_STATUS)
        return answer ({ 0, 0 });   // bus powered, no remote wake-up

    if (requestType == 0 && request == LIBUSB_REQUEST_SET_CONFIGURATION && (value == 0 || value == device.configDescriptor[5]))
    {
        // getActiveConfigDescriptor reads this: after a 0 it finds no active configuration.
        device.configuration = value;
        return 0;
    }

    return LIBUSB_ERROR_PIPE;
}

int LuaUsbFakeLayer::controlTransfer (libusb_device_handle* h, uint8_t requestType, uint8_t request, uint16_t value,
                                      uint16_t index, unsigned char* data, uint16_t length, unsigned int timeout)
{
    // Noted before the checks, so a test sees the timeout even of a call that fails.
    lastTimeoutMs = timeout;

    if (checkHandle (h, "libusb_control_transfer") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    if ((requestType & LIBUSB_ENDPOINT_IN) == 0)
    {
        // The adapter takes no data with its requests.
        if (length > 0)
            return LIBUSB_ERROR_PIPE;
    }

    // Returns the number of bytes answered or a negative libusb error.
    return standardRequest (requestType, request, value, index, data, length);
}

// Bulk IN: the device sends what came in on its MIDI IN in packets of 64 bytes; a transfer ends
// with a short packet or when it is full, and a packet larger than the room left overflows.
int LuaUsbFakeLayer::takeIn (unsigned char* data, int length, int* transferred)
{
    int n = 0;

    while (! inQueue.empty() && n < length)
    {
        // With 100 bytes queued and length 256 the packets are 64 and 36, and the transfer ends
        // with n at 100.
        const int packet = std::min ((int) inQueue.size(), fullSpeedBulkPacket);

        // With 128 bytes queued and length 100 the first packet fits. The second would need 128,
        // so it is dropped and the call reports 64 bytes together with the overflow. Readers avoid
        // this with a length that is a multiple of 64.
        if (n + packet > length)
        {
            // The packet arrived but had no room: it is lost, as on the bus.
            inQueue.erase (inQueue.begin(), inQueue.begin() + packet);
            *transferred = n;
            return LIBUSB_ERROR_OVERFLOW;
        }

        std::copy (inQueue.begin(), inQueue.begin() + packet, data + n);
        inQueue.erase (inQueue.begin(), inQueue.begin() + packet);
        n += packet;

        if (packet < fullSpeedBulkPacket)
            break;
    }

    *transferred = n;
    return 0;
}

int LuaUsbFakeLayer::bulkTransfer (libusb_device_handle* h, unsigned char endpoint, unsigned char* data, int length,
                                   int* transferred, unsigned int timeout)
{
    lastTimeoutMs = timeout;
    *transferred = 0;

    if (checkHandle (h, "libusb_bulk_transfer") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    if (endpoint == 0x01)
    {
        // Out of the MIDI OUT jack and, through the cable, back in at the MIDI IN jack.
        sent.insert (sent.end(), data, data + length);
        inQueue.insert (inQueue.end(), data, data + length);
        *transferred = length;
        return 0;
    }

    if (endpoint != 0x81)
        return LIBUSB_ERROR_NOT_FOUND;

    // An empty queue is not looked at again after the sleep, so the bytes must be queued by
    // receive or by a write to 0x01 before this call.
    if (inQueue.empty())
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (timeout));
        return LIBUSB_ERROR_TIMEOUT;
    }

    return takeIn (data, length, transferred);
}

// The adapter has no interrupt endpoints: the host controller refuses the transfer.
int LuaUsbFakeLayer::interruptTransfer (libusb_device_handle* h, unsigned char endpoint, unsigned char*, int,
                                        int* transferred, unsigned int timeout)
{
    lastTimeoutMs = timeout;
    *transferred = 0;

    if (checkHandle (h, "libusb_interrupt_transfer") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // The two bulk endpoints exist but have the wrong type, so they get a different error from
    // endpoints the device lacks.
    return endpointPacketSize (endpoint) > 0 ? LIBUSB_ERROR_INVALID_PARAM : LIBUSB_ERROR_NOT_FOUND;
}

//==============================================================================
libusb_transfer* LuaUsbFakeLayer::allocTransfer (int isoPackets)
{
    // libusb_transfer ends in an array of packet descriptors without a fixed size, so the room for
    // isoPackets of them is added behind it. The zeroed memory leaves dev_handle and callback
    // null, which submitTransfer checks.
    const size_t size = sizeof (libusb_transfer) + (size_t) isoPackets * sizeof (libusb_iso_packet_descriptor);
    auto* t = static_cast<libusb_transfer*> (std::calloc (1, size));
    transfers.insert (t);
    return t;
}

void LuaUsbFakeLayer::freeTransfer (libusb_transfer* t)
{
    if (t == nullptr)
        return;

    // Comes before t is first dereferenced, so a second free of the same transfer is reported and
    // nothing is read or freed twice.
    if (transfers.erase (t) == 0)
    {
        violation ("libusb_free_transfer: not a live transfer");
        return;
    }

    for (const auto& p : pending)
        if (p.transfer == t)
            violation ("libusb_free_transfer: the transfer is in flight");

    // As libusb does: with this flag the buffer is freed with the transfer.
    if ((t->flags & LIBUSB_TRANSFER_FREE_BUFFER) != 0)
        std::free (t->buffer);

    std::free (t);
}

int LuaUsbFakeLayer::submitTransfer (libusb_transfer* t)
{
    if (t->dev_handle == nullptr)
    {
        violation ("libusb_submit_transfer: no device handle (libusb dereferences it)");
        return LIBUSB_ERROR_INVALID_PARAM;
    }

    // Reports only; the checks below still decide whether the transfer is accepted.
    if (t->callback == nullptr)
        violation ("libusb_submit_transfer: no callback (libusb calls it)");

    if (checkHandle (t->dev_handle, "libusb_submit_transfer") == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;

    // A transfer can be in flight only once. It may be submitted again from its callback, as
    // completeReady has taken it out of pending by then.
    for (const auto& p : pending)
        if (p.transfer == t)
            return LIBUSB_ERROR_BUSY;

    // The buffer of a control transfer starts with the 8-byte setup packet, which completeReady
    // reads without a further check.
    if (t->type == LIBUSB_TRANSFER_TYPE_CONTROL && t->length < (int) LIBUSB_CONTROL_SETUP_SIZE)
        return LIBUSB_ERROR_INVALID_PARAM;

    if (t->type != LIBUSB_TRANSFER_TYPE_CONTROL && endpointPacketSize (t->endpoint) < 0)
        return LIBUSB_ERROR_NOT_FOUND;

    // Timeout 0 means no limit, and nowMs never gets to 1.0e300. Otherwise a transfer submitted at
    // 5000 ms with timeout 250 expires at 5250. Nothing is sent or received yet; that happens in
    // completeReady.
    pending.push_back ({ t, t->timeout == 0 ? 1.0e300 : nowMs() + t->timeout });
    return 0;
}

int LuaUsbFakeLayer::cancelTransfer (libusb_transfer* t)
{
    if (t->dev_handle == nullptr)
        violation ("libusb_cancel_transfer: no device handle (libusb dereferences it)");

    // Cancelling only marks the transfer. It stays in flight until completeReady sets its status
    // and calls the callback, so it must not be freed right after this returns. A second cancel
    // gives LIBUSB_ERROR_NOT_FOUND.
    for (auto& p : pending)
        if (p.transfer == t)
        {
            if (p.cancelled)
                return LIBUSB_ERROR_NOT_FOUND;

            p.cancelled = true;
            return 0;
        }

    return LIBUSB_ERROR_NOT_FOUND;
}

// Makes passes over pending, 1 ms apart, until at least one transfer has finished or the time
// until is reached, and returns how many finished. At least one pass is made, even when until has
// already gone by.
int LuaUsbFakeLayer::completeReady (bool waitForOne, double until)
{
    for (;;)
    {
        // Finished transfers are collected first and their callbacks run after the walk. A
        // callback may submit or cancel transfers, and a change to pending during the walk would
        // invalidate the iterator p.
        std::vector<libusb_transfer*> ready;
        const double now = nowMs();

        for (auto p = pending.begin(); p != pending.end();)
        {
            auto* t = p->transfer;
            bool done = true;

            // Tested first so that a cancelled transfer takes no bytes from inQueue.
            if (p->cancelled)
            {
                t->status = LIBUSB_TRANSFER_CANCELLED;
                t->actual_length = 0;
            }
            else if (t->type == LIBUSB_TRANSFER_TYPE_CONTROL)
            {
                // The setup packet holds request type, request, value, index and length, with the
                // last three little-endian; the data follows at byte 8.
                auto* setup = t->buffer;
                const uint16_t wLength = (uint16_t) (setup[6] | setup[7] << 8);
                // The answer is limited by the request and by the room in the buffer: with wLength
                // 255 and a transfer length of 26, at most 18 bytes are written.
                const int result = standardRequest (setup[0], setup[1], (uint16_t) (setup[2] | setup[3] << 8),
                                                    (uint16_t) (setup[4] | setup[5] << 8), setup + 8,
                                                    (uint16_t) std::min ((int) wLength, t->length - 8));
                t->status = result < 0 ? LIBUSB_TRANSFER_STALL : LIBUSB_TRANSFER_COMPLETED;
                // Counts the data only, without the 8 setup bytes; a stall gives 0.
                t->actual_length = std::max (0, result);
            }
            else if (t->endpoint == 0x01)
            {
                // The looped bytes can serve an IN transfer later in pending during this same
                // pass. One that was submitted earlier has already been passed over and gets them
                // in a later call.
                sent.insert (sent.end(), t->buffer, t->buffer + t->length);
                inQueue.insert (inQueue.end(), t->buffer, t->buffer + t->length);
                t->status = LIBUSB_TRANSFER_COMPLETED;
                t->actual_length = t->length;
            }
            else if (! inQueue.empty())
            {
                // IN transfers are served in the order of submission, and the first may empty the
                // queue for those behind it. Waiting data wins over an expired deadline, which is
                // tested only afterwards.
                int n = 0;
                t->status = takeIn (t->buffer, t->length, &n) == 0 ? LIBUSB_TRANSFER_COMPLETED : LIBUSB_TRANSFER_OVERFLOW;
                t->actual_length = n;
            }
            else if (now >= p->deadline)
            {
                t->status = LIBUSB_TRANSFER_TIMED_OUT;
                t->actual_length = 0;
            }
            else
            {
                done = false;
            }

            if (done)
            {
                ready.push_back (t);
                p = pending.erase (p);
            }
            else
            {
                ++p;
            }
        }

        for (auto* t : ready)
        {
            // Read before the callback, because the callback may free the transfer and t must not
            // be touched after that.
            const bool freeAfter = (t->flags & LIBUSB_TRANSFER_FREE_TRANSFER) != 0;
            t->callback (t);

            // As libusb does: with this flag the transfer is freed after its callback.
            if (freeAfter)
                freeTransfer (t);
        }

        // Tested after the callbacks, so a limit of 0 gives one pass without sleeping.
        if (! ready.empty() || ! waitForOne || nowMs() >= until)
            return (int) ready.size();

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}

int LuaUsbFakeLayer::handleEvents (libusb_context* context)
{
    if (! checkContext (context, "libusb_handle_events"))
        return LIBUSB_ERROR_OTHER;

    // A stand-in without hot-plug or other events: with nothing in flight there is nothing to wait for.
    if (pending.empty())
        return 0;

    // The context is only checked, not used to select: pending is shared, so transfers of every
    // context are completed here.
    completeReady (true, nowMs() + eventsLimitMs);
    return 0;
}

int LuaUsbFakeLayer::handleEventsTimeout (libusb_context* context, timeval* limit)
{
    int completed = 0;
    return handleEventsTimeoutCompleted (context, limit, &completed);
}

int LuaUsbFakeLayer::handleEventsTimeoutCompleted (libusb_context* context, timeval* limit, int* completed)
{
    if (! checkContext (context, "libusb_handle_events_timeout"))
        return LIBUSB_ERROR_OTHER;

    // The flag is read once, before the wait; a callback that sets it takes effect when the caller
    // calls again.
    if (completed != nullptr && *completed != 0)
        return 0;

    // The limit must not be null: 1 s and 500000 us give 1500 ms. Unlike in handleEvents, an empty
    // pending doesn't return early, so the call then lasts the whole limit.
    completeReady (true, nowMs() + (double) limit->tv_sec * 1000.0 + (double) limit->tv_usec / 1000.0);
    return 0;
}

int LuaUsbFakeLayer::handleEventsCompleted (libusb_context* context, int* completed)
{
    if (! checkContext (context, "libusb_handle_events_completed"))
        return LIBUSB_ERROR_OTHER;

    // Here completed must point to a value. One that is already set, or nothing in flight, returns
    // without waiting.
    if (*completed != 0 || pending.empty())
        return 0;

    completeReady (true, nowMs() + eventsLimitMs);
    return 0;
}

// As on Windows: no list of descriptors to poll, and timeouts not handled through them.
const libusb_pollfd** LuaUsbFakeLayer::getPollfds (libusb_context* context)
{
    checkContext (context, "libusb_get_pollfds");
    return nullptr;
}

// Nothing to free, since getPollfds returns null.
void LuaUsbFakeLayer::freePollfds (const libusb_pollfd**) {}

int LuaUsbFakeLayer::pollfdsHandleTimeouts (libusb_context* context)
{
    checkContext (context, "libusb_pollfds_handle_timeouts");
    // 0 tells the caller that it has to keep track of libusb's timeouts itself.
    return 0;
}

/*
 * Gives scripts field-by-field access to USB descriptors and manages the memory behind them. A
 * ConfigRecord owns a whole configuration, built by parseConfig from received bytes or by
 * copyLibraryConfig from libusb's structures, and link() then joins its arrays by pointer. One
 * root box owns the record; boxes for interfaces, settings and endpoints only point into it and
 * are anchored to their parent through slot 1 of their environment. Each access to such a view
 * walks these anchors to the root, so views fail with an error once the record is freed. Getters
 * and setters for number fields are generated from the field tables.
 */
#include "lua/usb/VorelLuaUsbObjects.h"
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

// Descriptor objects: the device descriptor, configuration descriptors with their interfaces,
// alternate settings and endpoints, and the parsing of descriptors that a handle received.

using namespace VorelLuaUsbObjects;

namespace
{
    // Picks a field table as a template argument, so one pair of function templates covers the
    // five structures.
    enum TableId { deviceTable, configTable, interfaceTable, settingTable, endpointTable };

    // Scripts see these names as they stand. The position in the table is the template index of
    // the getter and setter, so adding a field here is enough to make it readable and writable.
    constexpr Field deviceFields[] = {
        { "bLength", offsetof (libusb_device_descriptor, bLength), Width::u8 },
        { "bDescriptorType", offsetof (libusb_device_descriptor, bDescriptorType), Width::u8 },
        { "bcdUSB", offsetof (libusb_device_descriptor, bcdUSB), Width::u16 },
        { "bDeviceClass", offsetof (libusb_device_descriptor, bDeviceClass), Width::u8 },
        { "bDeviceSubClass", offsetof (libusb_device_descriptor, bDeviceSubClass), Width::u8 },
        { "bDeviceProtocol", offsetof (libusb_device_descriptor, bDeviceProtocol), Width::u8 },
        { "bMaxPacketSize0", offsetof (libusb_device_descriptor, bMaxPacketSize0), Width::u8 },
        { "idVendor", offsetof (libusb_device_descriptor, idVendor), Width::u16 },
        { "idProduct", offsetof (libusb_device_descriptor, idProduct), Width::u16 },
        { "bcdDevice", offsetof (libusb_device_descriptor, bcdDevice), Width::u16 },
        { "iManufacturer", offsetof (libusb_device_descriptor, iManufacturer), Width::u8 },
        { "iProduct", offsetof (libusb_device_descriptor, iProduct), Width::u8 },
        { "iSerialNumber", offsetof (libusb_device_descriptor, iSerialNumber), Width::u8 },
        { "bNumConfigurations", offsetof (libusb_device_descriptor, bNumConfigurations), Width::u8 },
    };

    constexpr Field configFields[] = {
        { "bLength", offsetof (libusb_config_descriptor, bLength), Width::u8 },
        { "bDescriptorType", offsetof (libusb_config_descriptor, bDescriptorType), Width::u8 },
        { "wTotalLength", offsetof (libusb_config_descriptor, wTotalLength), Width::u16 },
        { "bNumInterfaces", offsetof (libusb_config_descriptor, bNumInterfaces), Width::u8 },
        { "bConfigurationValue", offsetof (libusb_config_descriptor, bConfigurationValue), Width::u8 },
        { "iConfiguration", offsetof (libusb_config_descriptor, iConfiguration), Width::u8 },
        { "bmAttributes", offsetof (libusb_config_descriptor, bmAttributes), Width::u8 },
        { "MaxPower", offsetof (libusb_config_descriptor, MaxPower), Width::u8 },
    };

    // A signed field that scripts can overwrite, even with a negative number, which is why
    // getSettings does not rely on it alone.
    constexpr Field interfaceFields[] = {
        { "num_altsetting", offsetof (libusb_interface, num_altsetting), Width::i32 },
    };

    constexpr Field settingFields[] = {
        { "bLength", offsetof (libusb_interface_descriptor, bLength), Width::u8 },
        { "bDescriptorType", offsetof (libusb_interface_descriptor, bDescriptorType), Width::u8 },
        { "bInterfaceNumber", offsetof (libusb_interface_descriptor, bInterfaceNumber), Width::u8 },
        { "bAlternateSetting", offsetof (libusb_interface_descriptor, bAlternateSetting), Width::u8 },
        { "bNumEndpoints", offsetof (libusb_interface_descriptor, bNumEndpoints), Width::u8 },
        { "bInterfaceClass", offsetof (libusb_interface_descriptor, bInterfaceClass), Width::u8 },
        { "bInterfaceSubClass", offsetof (libusb_interface_descriptor, bInterfaceSubClass), Width::u8 },
        { "bInterfaceProtocol", offsetof (libusb_interface_descriptor, bInterfaceProtocol), Width::u8 },
        { "iInterface", offsetof (libusb_interface_descriptor, iInterface), Width::u8 },
    };

    constexpr Field endpointFields[] = {
        { "bLength", offsetof (libusb_endpoint_descriptor, bLength), Width::u8 },
        { "bDescriptorType", offsetof (libusb_endpoint_descriptor, bDescriptorType), Width::u8 },
        { "bEndpointAddress", offsetof (libusb_endpoint_descriptor, bEndpointAddress), Width::u8 },
        { "bmAttributes", offsetof (libusb_endpoint_descriptor, bmAttributes), Width::u8 },
        { "wMaxPacketSize", offsetof (libusb_endpoint_descriptor, wMaxPacketSize), Width::u16 },
        { "bInterval", offsetof (libusb_endpoint_descriptor, bInterval), Width::u8 },
        { "bRefresh", offsetof (libusb_endpoint_descriptor, bRefresh), Width::u8 },
        { "bSynchAddress", offsetof (libusb_endpoint_descriptor, bSynchAddress), Width::u8 },
    };

    // The last branch takes endpointTable. A new table needs its own branch both here and in
    // fieldCount, or it would silently use the endpoint fields.
    template <int table>
    constexpr const Field* fieldsOf()
    {
        if constexpr (table == deviceTable) return deviceFields;
        else if constexpr (table == configTable) return configFields;
        else if constexpr (table == interfaceTable) return interfaceFields;
        else if constexpr (table == settingTable) return settingFields;
        else return endpointFields;
    }

    template <int table>
    constexpr size_t fieldCount()
    {
        if constexpr (table == deviceTable) return std::size (deviceFields);
        else if constexpr (table == configTable) return std::size (configFields);
        else if constexpr (table == interfaceTable) return std::size (interfaceFields);
        else if constexpr (table == settingTable) return std::size (settingFields);
        else return std::size (endpointFields);
    }

    //==============================================================================
    // The record behind a descriptor box, or null once its configuration descriptor is freed:
    // views reach their memory only while the record is alive. A device descriptor has none.
    // With keepRoot, the box that owns the record stays on the stack (when there is a record).
    ConfigRecord* liveRecord (lua_State* L, int index, bool keepRoot = false)
    {
        // The walk keeps exactly one extra value on the stack, the box being looked at, starting
        // with a copy of the view itself.
        lua_pushvalue (L, index);

        // The longest chain built here has four boxes: endpoint, setting, interface,
        // configuration. The bound leaves room for that and ends the walk in any case.
        for (int depth = 0; depth < 6; ++depth)
        {
            auto* box = static_cast<Box*> (lua_touserdata (L, -1));

            if (box == nullptr)
                break;

            if (box->kind == Kind::configDescriptor || box->kind == Kind::descriptorBlock)
            {
                // releaseConfig clears the root box's object, so a freed configuration is
                // recognised here, although its box still exists because the views anchor it.
                auto* record = box->object != nullptr ? static_cast<ConfigRecord*> (box->life) : nullptr;

                // The root stays on the stack only together with a record. When null is returned
                // the stack is as it was on entry, so callers need no clean-up.
                if (! keepRoot || record == nullptr)
                    lua_pop (L, 1);

                return record;
            }

            // Steps to the parent: the environment and its slot 1 are pushed, the parent replaces
            // the current box, and the environment is dropped, leaving one value again.
            lua_getfenv (L, -1);
            lua_rawgeti (L, -1, 1);
            lua_replace (L, -3);
            lua_pop (L, 1);
        }

        lua_pop (L, 1);
        return nullptr;
    }

    // Argument 1 of a descriptor getter or setter: its structure, which must still be alive.
    void* liveStructure (lua_State* L, ConfigRecord** record = nullptr)
    {
        auto* box = liveBox (L, 1);

        // Answered before the walk, because the anchor pushReceivedDescriptor gives a device
        // descriptor is a bare structure and not a box that liveRecord could read.
        if (box->kind == Kind::deviceDescriptor)
            return box->object;

        // The view's own object pointer is never cleared when its configuration is freed, so only
        // the state of the root tells whether it may still be used.
        auto* owner = liveRecord (L, 1);

        if (owner == nullptr)
            luaL_argerror (L, 1, releasedText);

        if (record != nullptr)
            *record = owner;

        return box->object;
    }

    // Lua takes plain function pointers, so each field gets an instantiation of its own, with the
    // table and position fixed at compile time.
    template <int table, size_t index>
    int getNumber (lua_State* L)
    {
        pushField (L, liveStructure (L), fieldsOf<table>()[index]);
        return 1;
    }

    template <int table, size_t index>
    int setNumber (lua_State* L)
    {
        const auto& field = fieldsOf<table>()[index];

        // Checked before the object is looked at, so a wrong value is reported under the field's
        // name even when the object has been released.
        if (! lua_isnumber (L, 2))
            fieldError (L, field.name, "number", 2);

        storeField (L, liveStructure (L), field, 2);
        return 0;
    }

    // Expands the index sequence into one entry per field. The list has no terminator yet, so that
    // callers can add further entries before calling terminated.
    template <int table, size_t... index>
    std::vector<luaL_Reg> numberGetters (std::index_sequence<index...>)
    {
        return { { fieldsOf<table>()[index].name, getNumber<table, index> }... };
    }

    template <int table, size_t... index>
    std::vector<luaL_Reg> numberSetters (std::index_sequence<index...>)
    {
        return { { fieldsOf<table>()[index].name, setNumber<table, index> }... };
    }

    //==============================================================================
    template <typename Structure>
    int getExtra (lua_State* L)
    {
        const auto* structure = static_cast<const Structure*> (liveStructure (L));

        if (structure->extra == nullptr)
            lua_pushnil (L);
        else
            lua_pushlstring (L, reinterpret_cast<const char*> (structure->extra),
                             (size_t) std::max (0, structure->extra_length));
        return 1;
    }

    template <typename Structure>
    int setExtra (lua_State* L)
    {
        // Numbers are accepted as well, as they are for Lua's own string functions; tables, nil
        // and the like are refused.
        if (lua_type (L, 2) != LUA_TSTRING && lua_type (L, 2) != LUA_TNUMBER)
            fieldError (L, "extra", "string", 2);

        auto* structure = static_cast<Structure*> (liveStructure (L));
        size_t length = 0;
        // Converts a number to a string in its stack slot. This has to come before the value is
        // stored below, since the structure will point at the bytes of that very string and the
        // string must be what is kept alive.
        const char* bytes = lua_tolstring (L, 2, &length);

        // The object keeps the string, and so does the owner of the record, as long as the structure
        // lives: other objects over the same structure may read it after this one is gone. The
        // record keeps the bytes the structure had, which go with it.
        lua_getfenv (L, 1);
        lua_pushvalue (L, 2);
        lua_setfield (L, -2, "extra");
        lua_pop (L, 1);

        // The root's environment keys the string by the structure's address. A later assignment to
        // the same structure replaces the entry, and assignments to other structures do not
        // disturb it.
        if (liveRecord (L, 1, true) != nullptr)
        {
            lua_getfenv (L, -1);
            lua_pushlightuserdata (L, structure);
            lua_pushvalue (L, 2);
            lua_rawset (L, -3);
            lua_pop (L, 2);
        }

        // Set last: had storing the string raised a Lua error, the structure would still have its
        // former bytes and length.
        structure->extra = reinterpret_cast<const unsigned char*> (bytes);
        structure->extra_length = (int) length;
        return 0;
    }

    // The array fields: new boxes over the elements, as many as the record really has.
    int getInterfaces (lua_State* L)
    {
        ConfigRecord* record = nullptr;
        auto* config = static_cast<libusb_config_descriptor*> (liveStructure (L, &record));
        // Scripts can change bNumInterfaces, so the record's real size bounds it: a value of 200
        // over 2 interfaces still gives 2 boxes.
        const int count = std::min ((int) config->bNumInterfaces, (int) record->interfaces.size());
        lua_createtable (L, count, 0);

        for (int i = 0; i < count; ++i)
        {
            // Argument 1, the configuration's box, is the anchor. It keeps the record's owner
            // alive and is the link that liveRecord follows.
            auto* box = pushBox (L, interfaceType, Kind::interface, &record->interfaces[(size_t) i], nullptr, 1);
            // Remembers how many settings really exist, which getSettings uses as its upper bound.
            box->limit = (int) record->settings[(size_t) i].size();
            lua_rawseti (L, -2, i + 1);
        }

        return 1;
    }

    int getSettings (lua_State* L)
    {
        ConfigRecord* record = nullptr;
        auto* interface = static_cast<libusb_interface*> (liveStructure (L, &record));
        // The view points into the record's interface array, so the distance from its start is the
        // index that settings and endpoints share.
        const auto interfaceIndex = (size_t) (interface - record->interfaces.data());
        // With 2 real settings, a num_altsetting of 5 gives 2 and one of -1 gives 0.
        const int count = std::max (0, std::min (interface->num_altsetting, static_cast<Box*> (lua_touserdata (L, 1))->limit));
        lua_createtable (L, count, 0);

        for (int j = 0; j < count; ++j)
        {
            auto* box = pushBox (L, interfaceDescriptorType, Kind::interfaceDescriptor,
                                 &record->settings[interfaceIndex][(size_t) j], nullptr, 1);
            // The bound that getEndpoints applies, taken from the real array and not from
            // bNumEndpoints.
            box->limit = (int) record->endpoints[interfaceIndex][(size_t) j].size();
            lua_rawseti (L, -2, j + 1);
        }

        return 1;
    }

    int getEndpoints (lua_State* L)
    {
        auto* setting = static_cast<libusb_interface_descriptor*> (liveStructure (L));
        // The limit is set by getSettings. A lone interface descriptor from pushReceivedDescriptor
        // keeps the initial limit of 0 and so yields an empty list, whatever its bNumEndpoints
        // says.
        const int count = std::min ((int) setting->bNumEndpoints, static_cast<Box*> (lua_touserdata (L, 1))->limit);
        // libusb declares the pointer const, but the endpoints lie in the record's own vectors,
        // which the setters may change. It is null when there are none, and then the loop does not
        // run.
        auto* endpoints = const_cast<libusb_endpoint_descriptor*> (setting->endpoint);
        lua_createtable (L, count, 0);

        for (int k = 0; k < count; ++k)
        {
            pushBox (L, endpointDescriptorType, Kind::endpointDescriptor, &endpoints[k], nullptr, 1);
            lua_rawseti (L, -2, k + 1);
        }

        return 1;
    }

    //==============================================================================
    void releaseConfig (Box* box)
    {
        // Serves both kinds of root box, as each keeps its record in life. Clearing the fields
        // makes a second run, such as the finaliser after an explicit free, delete a null pointer,
        // which does nothing.
        delete static_cast<ConfigRecord*> (box->life);
        box->object = nullptr;
        box->life = nullptr;
    }

    int freeConfigDescriptor (lua_State* L)
    {
        // Freeing a second time raises the released error, and so does using any view of the
        // configuration after this.
        releaseConfig (checkLiveBox (L, 1, configDescriptorType));
        return 0;
    }


    // Must come after the last push_back, because growing the vector can move its data. The
    // pointer lives as long as the list, so the lists passed in are static.
    const luaL_Reg* terminated (std::vector<luaL_Reg>& list)
    {
        list.push_back ({ nullptr, nullptr });
        return list.data();
    }

    //==============================================================================
    // Reading descriptors in the USB wire layout (little-endian), as a handle receives them.
    uint16_t word (const unsigned char* at)     { return (uint16_t) (at[0] | (at[1] << 8)); }

    void readSetting (libusb_interface_descriptor& s, const unsigned char* b)
    {
        // Clears the pointers and lengths too; link() and the extra bytes fill them in later. The
        // caller must have checked that 9 bytes are there.
        s = {};
        s.bLength = b[0]; s.bDescriptorType = b[1]; s.bInterfaceNumber = b[2]; s.bAlternateSetting = b[3];
        s.bNumEndpoints = b[4]; s.bInterfaceClass = b[5]; s.bInterfaceSubClass = b[6]; s.bInterfaceProtocol = b[7];
        s.iInterface = b[8];
    }

    void readEndpoint (libusb_endpoint_descriptor& e, const unsigned char* b, int length)
    {
        e = {};
        e.bLength = b[0]; e.bDescriptorType = b[1]; e.bEndpointAddress = b[2]; e.bmAttributes = b[3];
        // Needs the 7 bytes of a standard endpoint descriptor. The packet size is little-endian:
        // the bytes 0x00 0x02 give 512.
        e.wMaxPacketSize = word (b + 4); e.bInterval = b[6];

        // Audio endpoints carry two more fields.
        if (length >= LIBUSB_DT_ENDPOINT_AUDIO_SIZE)
        {
            e.bRefresh = b[7];
            e.bSynchAddress = b[8];
        }
    }

    // A configuration with everything below it; null when a descriptor in it is shorter than its
    // structure. Class-specific descriptors go to the extra bytes of what they follow.
    ConfigRecord* parseConfig (const unsigned char* b, int length)
    {
        // The length is tested first so that b[0] is only read when it exists. The descriptor's
        // own size matters as well, since the walk below starts right behind it.
        if (length < LIBUSB_DT_CONFIG_SIZE || b[0] < LIBUSB_DT_CONFIG_SIZE)
            return nullptr;

        auto record = std::make_unique<ConfigRecord>();
        auto& c = record->config;
        c.bLength = b[0]; c.bDescriptorType = b[1]; c.wTotalLength = word (b + 2); c.bNumInterfaces = b[4];
        c.bConfigurationValue = b[5]; c.iConfiguration = b[6]; c.bmAttributes = b[7]; c.MaxPower = b[8];

        // The data may be shorter than the total the device announces: with 18 bytes of a 34-byte
        // configuration only those 18 are walked.
        const int end = std::min (length, (int) c.wTotalLength);
        std::vector<std::string> configExtra (1);
        std::vector<std::vector<std::string>> settingExtra;
        std::vector<std::vector<std::vector<std::string>>> endpointExtra;
        // Points to the byte string of the descriptor read last. Growing the vectors can move the
        // strings, so each branch that grows them sets this pointer again at its end.
        std::string* extra = &configExtra[0];
        // No byte equals -1, so it cannot match an interface number.
        int lastNumber = -1;

        // Size and type byte must both be in range. A typical 34-byte HID configuration goes from
        // 9 (interface) to 18 (HID descriptor, kept as the setting's extra bytes) and 27
        // (endpoint), and ends at 34.
        for (int at = b[0]; at + 2 <= end;)
        {
            const int size = b[at];

            // A size below 2 could not cover its own header, and 0 would never move on. Here, as
            // with a descriptor that runs past the end, reading stops and what was read so far is
            // kept.
            if (size < 2 || at + size > end)
                break;

            const unsigned char* d = b + at;

            if (d[1] == LIBUSB_DT_INTERFACE)
            {
                if (size < LIBUSB_DT_INTERFACE_SIZE)
                    return nullptr;

                // Neighbouring descriptors with the same number are alternate settings of one
                // interface. The numbers 0, 0, 1 give two interfaces, the first with two settings.
                if (record->settings.empty() || d[2] != lastNumber)
                {
                    record->settings.emplace_back();
                    record->endpoints.emplace_back();
                    settingExtra.emplace_back();
                    endpointExtra.emplace_back();
                    lastNumber = d[2];
                }

                // The four nested lists grow in step, so the same interface and setting indices
                // are valid in each of them. Later loops and link() depend on it.
                record->settings.back().emplace_back();
                readSetting (record->settings.back().back(), d);
                record->endpoints.back().emplace_back();
                settingExtra.back().emplace_back();
                endpointExtra.back().emplace_back();
                extra = &settingExtra.back().back();
            }
            else if (d[1] == LIBUSB_DT_ENDPOINT && ! record->settings.empty())
            {
                if (size < LIBUSB_DT_ENDPOINT_SIZE)
                    return nullptr;

                record->endpoints.back().back().emplace_back();
                readEndpoint (record->endpoints.back().back().back(), d, size);
                endpointExtra.back().back().emplace_back();
                extra = &endpointExtra.back().back().back();
            }
            else
            {
                // Takes every other descriptor type, and also an endpoint that comes before the
                // first interface, which then ends up in the configuration's extra bytes.
                extra->append (reinterpret_cast<const char*> (d), (size_t) size);
            }

            at += size;
        }

        auto keep = [&record] (const std::string& bytes, const unsigned char*& pointer, int& length)
        {
            if (bytes.empty())
                return;

            // The pointer is taken from the copy inside the record, because the local strings
            // vanish on return. It stays in use while more strings are added, so extras must be a
            // container that does not move its elements as it grows.
            record->extras.push_back (bytes);
            pointer = reinterpret_cast<const unsigned char*> (record->extras.back().data());
            length = (int) bytes.size();
        };

        keep (configExtra[0], c.extra, c.extra_length);

        for (size_t i = 0; i < record->settings.size(); ++i)
            for (size_t j = 0; j < record->settings[i].size(); ++j)
            {
                keep (settingExtra[i][j], record->settings[i][j].extra, record->settings[i][j].extra_length);

                for (size_t k = 0; k < record->endpoints[i][j].size(); ++k)
                    keep (endpointExtra[i][j][k], record->endpoints[i][j][k].extra, record->endpoints[i][j][k].extra_length);
            }

        // Only now are the vectors complete. Pointers taken earlier could have been left behind
        // when they grew.
        record->link();
        return record.release();
    }

    void pushRecordElement (lua_State* L, ConfigRecord* record, const char* type, Kind kind, void* element)
    {
        // The hidden block box owns the record. Its anchor index of 0 gives it an environment of
        // its own, in which setExtra can store strings.
        pushBox (L, descriptorBlockType, Kind::descriptorBlock, record, record, 0);
        pushBox (L, type, kind, element, nullptr, lua_gettop (L));
        // Only the element's box remains for the script; the block lives on through that box's
        // environment and is collected after it.
        lua_remove (L, -2);
    }
}

//==============================================================================
namespace VorelLuaUsbObjects
{
    void ConfigRecord::link()
    {
        // Expects settings and endpoints to have the same shape. The counts inside the
        // descriptors, bNumInterfaces and bNumEndpoints, are left as read and may differ from the
        // arrays, which is why the getters apply their own bounds. Growing the vectors after this
        // call would leave the pointers stale.
        interfaces.assign (settings.size(), libusb_interface {});
        config.interface = interfaces.empty() ? nullptr : interfaces.data();

        for (size_t i = 0; i < settings.size(); ++i)
        {
            interfaces[i].altsetting = settings[i].data();
            interfaces[i].num_altsetting = (int) settings[i].size();

            for (size_t j = 0; j < settings[i].size(); ++j)
                settings[i][j].endpoint = endpoints[i][j].empty() ? nullptr : endpoints[i][j].data();
        }
    }

    // Makes a deep copy that shares no memory with libusb's structure, so the caller can free the
    // original afterwards. The caller owns the result.
    ConfigRecord* copyLibraryConfig (const libusb_config_descriptor& config)
    {
        auto record = std::make_unique<ConfigRecord>();
        // This copies libusb's pointers too; keep replaces the one for the extra bytes and link()
        // the one for the interfaces.
        record->config = config;

        auto keep = [&record] (const unsigned char*& pointer, int& length)
        {
            // Makes pointer and length agree: without bytes both are cleared, so a structure never
            // carries a length without data or the reverse.
            if (pointer == nullptr || length <= 0)
            {
                pointer = nullptr;
                length = 0;
                return;
            }

            record->extras.emplace_back (reinterpret_cast<const char*> (pointer), (size_t) length);
            pointer = reinterpret_cast<const unsigned char*> (record->extras.back().data());
        };

        keep (record->config.extra, record->config.extra_length);

        for (int i = 0; config.interface != nullptr && i < config.bNumInterfaces; ++i)
        {
            const auto& interface = config.interface[i];
            record->settings.emplace_back();
            record->endpoints.emplace_back();

            for (int j = 0; interface.altsetting != nullptr && j < interface.num_altsetting; ++j)
            {
                // Works on a copy, whose extra pointer is redirected before it is stored. Its
                // endpoint pointer still leads to libusb's array, which the loop below reads, and
                // is replaced by link().
                auto setting = interface.altsetting[j];
                keep (setting.extra, setting.extra_length);
                record->settings.back().push_back (setting);
                record->endpoints.back().emplace_back();

                for (int k = 0; setting.endpoint != nullptr && k < setting.bNumEndpoints; ++k)
                {
                    auto endpoint = setting.endpoint[k];
                    keep (endpoint.extra, endpoint.extra_length);
                    record->endpoints.back().back().push_back (endpoint);
                }
            }
        }

        record->link();
        return record.release();
    }

    void pushConfigDescriptor (lua_State* L, ConfigRecord* record, int anchorIndex)
    {
        // The box takes over the record, and its finaliser deletes it. The object is the
        // configuration inside the record, so both become invalid together. The record must
        // already be linked, as the interfaces are counted next.
        auto* box = pushBox (L, configDescriptorType, Kind::configDescriptor, &record->config, record, anchorIndex);
        box->limit = (int) record->interfaces.size();
    }

    bool pushReceivedDescriptor (lua_State* L, int type, const unsigned char* b, int length)
    {
        // The value on top at the time of the call; a configuration's box is anchored to it and
        // keeps it alive.
        const int block = lua_gettop (L);

        if (type == LIBUSB_DT_DEVICE)
        {
            if (length < LIBUSB_DT_DEVICE_SIZE)
                return false;

            // The structure gets a userdata of its own, which the box anchors. Lua frees both, so
            // device descriptors need no finaliser. Two-byte fields are little-endian: 0x34 0x12
            // reads as 0x1234.
            auto* d = static_cast<libusb_device_descriptor*> (lua_newuserdata (L, sizeof (libusb_device_descriptor)));
            d->bLength = b[0]; d->bDescriptorType = b[1]; d->bcdUSB = word (b + 2); d->bDeviceClass = b[4];
            d->bDeviceSubClass = b[5]; d->bDeviceProtocol = b[6]; d->bMaxPacketSize0 = b[7];
            d->idVendor = word (b + 8); d->idProduct = word (b + 10); d->bcdDevice = word (b + 12);
            d->iManufacturer = b[14]; d->iProduct = b[15]; d->iSerialNumber = b[16]; d->bNumConfigurations = b[17];
            // lua_gettop is evaluated before the box is pushed, so it names the structure, which
            // is then removed from beneath the box.
            pushBox (L, deviceDescriptorType, Kind::deviceDescriptor, d, nullptr, lua_gettop (L));
            lua_remove (L, -2);
            return true;
        }

        if (type == LIBUSB_DT_CONFIG)
        {
            auto* record = parseConfig (b, length);

            // On failure nothing has been pushed, and the false result is all the caller gets.
            if (record == nullptr)
                return false;

            pushConfigDescriptor (L, record, block);
            return true;
        }

        // A lone descriptor is placed in a record with one interface and one setting, so link()
        // and liveRecord treat it like part of a configuration. The early returns below free the
        // record through the unique_ptr.
        auto record = std::make_unique<ConfigRecord>();
        record->settings.emplace_back (1);
        record->endpoints.emplace_back (1);

        if (type == LIBUSB_DT_INTERFACE)
        {
            if (length < LIBUSB_DT_INTERFACE_SIZE)
                return false;

            readSetting (record->settings[0][0], b);
            record->link();
            // Taken in a separate step because release() empties the unique_ptr, and the order in
            // which arguments are evaluated is not fixed.
            auto* element = &record->settings[0][0];
            pushRecordElement (L, record.release(), interfaceDescriptorType, Kind::interfaceDescriptor, element);
            return true;
        }

        // Types other than device, configuration and interface arrive here and are read as an
        // endpoint.
        if (length < LIBUSB_DT_ENDPOINT_SIZE)
            return false;

        record->endpoints[0][0].emplace_back();
        readEndpoint (record->endpoints[0][0][0], b, length);
        record->link();
        auto* element = &record->endpoints[0][0][0];
        pushRecordElement (L, record.release(), endpointDescriptorType, Kind::endpointDescriptor, element);
        return true;
    }

    lua_CFunction descriptorBlockFinaliser()    { return finaliser<releaseConfig>; }

    TypeFunctions deviceDescriptorFunctions()
    {
        // Static locals are set up once per process, so opening the module in a second state
        // reuses the lists instead of adding entries and terminators again. The closures are made
        // anew for each state from these lists.
        static auto getters = numberGetters<deviceTable> (std::make_index_sequence<fieldCount<deviceTable>()>());
        static auto setters = numberSetters<deviceTable> (std::make_index_sequence<fieldCount<deviceTable>()>());
        static const luaL_Reg* g = terminated (getters);
        static const luaL_Reg* s = terminated (setters);
        return { nullptr, g, s, nullptr };
    }

    TypeFunctions endpointDescriptorFunctions()
    {
        static auto getters = numberGetters<endpointTable> (std::make_index_sequence<fieldCount<endpointTable>()>());
        static auto setters = numberSetters<endpointTable> (std::make_index_sequence<fieldCount<endpointTable>()>());
        // The comma expression fixes the order: the extra entry is added first, then the
        // terminator, and only then is the data pointer taken.
        static const luaL_Reg* g = (getters.push_back ({ "extra", getExtra<libusb_endpoint_descriptor> }), terminated (getters));
        static const luaL_Reg* s = (setters.push_back ({ "extra", setExtra<libusb_endpoint_descriptor> }), terminated (setters));
        return { nullptr, g, s, nullptr };
    }

    TypeFunctions interfaceDescriptorFunctions()
    {
        static auto getters = numberGetters<settingTable> (std::make_index_sequence<fieldCount<settingTable>()>());
        static auto setters = numberSetters<settingTable> (std::make_index_sequence<fieldCount<settingTable>()>());
        // The endpoint list has a getter but no setter, so assigning to it ends in the error from
        // newIndexObject, while its elements can be changed through their own boxes.
        static const luaL_Reg* g = (getters.push_back ({ "endpoint", getEndpoints }),
                                    getters.push_back ({ "extra", getExtra<libusb_interface_descriptor> }), terminated (getters));
        static const luaL_Reg* s = (setters.push_back ({ "extra", setExtra<libusb_interface_descriptor> }), terminated (setters));
        return { nullptr, g, s, nullptr };
    }

    TypeFunctions interfaceFunctions()
    {
        static auto getters = numberGetters<interfaceTable> (std::make_index_sequence<fieldCount<interfaceTable>()>());
        static auto setters = numberSetters<interfaceTable> (std::make_index_sequence<fieldCount<interfaceTable>()>());
        // As with endpoints, the settings array can only be read; num_altsetting is the writable
        // field here.
        static const luaL_Reg* g = (getters.push_back ({ "altsetting", getSettings }), terminated (getters));
        static const luaL_Reg* s = terminated (setters);
        return { nullptr, g, s, nullptr };
    }

    TypeFunctions configDescriptorFunctions()
    {
        static const luaL_Reg methods[] = { { "free_config_descriptor", freeConfigDescriptor }, { nullptr, nullptr } };
        static auto getters = numberGetters<configTable> (std::make_index_sequence<fieldCount<configTable>()>());
        static auto setters = numberSetters<configTable> (std::make_index_sequence<fieldCount<configTable>()>());
        static const luaL_Reg* g = (getters.push_back ({ "interface", getInterfaces }),
                                    getters.push_back ({ "extra", getExtra<libusb_config_descriptor> }), terminated (getters));
        static const luaL_Reg* s = (setters.push_back ({ "extra", setExtra<libusb_config_descriptor> }), terminated (setters));
        // The only type here with a method and a finaliser, because its box owns the record. The
        // view types return null for both and leave the release to their root.
        return { methods, g, s, finaliser<releaseConfig> };
    }
}

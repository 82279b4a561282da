// vorel_embed: writes data slots into a built module (the program or the plug-in), as the native
// layer reads them at run time. Used by the build to embed the shipped panel and its resources.
//
//   vorel_embed MODULE --slot ID FILE [--slot ID FILE]...   add or replace slots (in place, atomically)
//   vorel_embed MODULE --list                               print the slots the module carries

#include "native/VorelModuleSlots.h"
#include <iostream>
#include <map>

namespace
{
    int usage()
    {
        std::cerr << "usage: vorel_embed MODULE --slot ID FILE [--slot ID FILE]...\n"
                     "       vorel_embed MODULE --list\n";
        return 2;
    }
}

int main (int argc, char** argv)
{
    if (argc < 3)
        return usage();

    const auto module = juce::File::getCurrentWorkingDirectory().getChildFile (juce::CharPointer_UTF8 (argv[1]));
    if (! module.existsAsFile())
    {
        std::cerr << "vorel_embed: no such module: " << module.getFullPathName() << "\n";
        return 1;
    }

    if (juce::String (argv[2]) == "--list" && argc == 3)
    {
        for (auto id : VorelModuleSlots::getSlotIds (module))
        {
            juce::MemoryBlock data;
            const auto status = VorelModuleSlots::readSlot (module, id, data);
            std::cout << id << " " << (status == VorelModuleSlots::ReadStatus::found ? juce::String ((juce::int64) data.getSize())
                                                                                      : juce::String ("damaged"))
                      << "\n";
        }
        return 0;
    }

    std::map<int, juce::MemoryBlock> slots;
    for (int i = 2; i < argc; i += 3)
    {
        if (juce::String (argv[i]) != "--slot" || i + 2 >= argc)
            return usage();

        const juce::String idText (argv[i + 1]);
        const int id = idText.getIntValue();
        if (! idText.containsOnly ("0123456789") || idText.length() > 9 || id <= 0)
        {
            std::cerr << "vorel_embed: not a slot number: " << idText << "\n";
            return 1;
        }

        const auto payload = juce::File::getCurrentWorkingDirectory().getChildFile (juce::CharPointer_UTF8 (argv[i + 2]));
        if (payload.getSize() > VorelModuleSlots::maxSlotSize)
        {
            std::cerr << "vorel_embed: payload too large: " << payload.getFullPathName() << "\n";
            return 1;
        }

        juce::MemoryBlock data;
        if (! payload.existsAsFile() || ! payload.loadFileAsData (data))
        {
            std::cerr << "vorel_embed: can't read " << payload.getFullPathName() << "\n";
            return 1;
        }

        slots[id] = std::move (data);
    }

    const auto result = VorelModuleSlots::writeSlots (module, module, slots);
    if (result.failed())
    {
        std::cerr << "vorel_embed: " << result.getErrorMessage() << "\n";
        return 1;
    }

    return 0;
}

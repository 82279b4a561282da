// vorel_make_instance: makes the two data slots of an instance from a panel's readable sources, for
// the build to embed with vorel_embed. The panel is an XML panel file whose script methods take their
// code from <lua folder>/<method name>.lua; the resources are named files (images rendered by the build).
//
//   vorel_make_instance PANEL LUA_FOLDER PANEL_SLOT RESOURCES_SLOT [NAME FILE]...
//
// PANEL_SLOT gets the compressed binary panel tree, RESOURCES_SLOT the compressed resource list.

#include "core/VorelPanelFileFormat.h"
#include "core/VorelIds.h"
#include <iostream>

namespace
{
    int fail (const juce::String& text)
    {
        std::cerr << "vorel_make_instance: " << text << "\n";
        return 1;
    }

    juce::File argFile (const char* arg)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::CharPointer_UTF8 (arg));
    }

    bool writeIfChanged (const juce::File& target, const juce::MemoryBlock& data)
    {
        // An unchanged slot keeps its time, so the program is not linked again for nothing.
        juce::MemoryBlock existing;
        if (target.existsAsFile() && target.loadFileAsData (existing) && existing == data)
            return true;

        return target.replaceWithData (data.getData(), data.getSize());
    }
}

int main (int argc, char** argv)
{
    if (argc < 5 || (argc - 5) % 2 != 0)
    {
        std::cerr << "usage: vorel_make_instance PANEL LUA_FOLDER PANEL_SLOT RESOURCES_SLOT [NAME FILE]...\n";
        return 2;
    }

    const auto panelFile = argFile (argv[1]);
    const auto luaFolder = argFile (argv[2]);

    auto panel = VorelPanelFileFormat::parseXmlText (panelFile.loadFileAsString());
    if (! panel.isValid() || ! panel.hasType (Ids::panel))
        return fail ("not a panel: " + panelFile.getFullPathName());

    auto methods = panel.getChildWithName (Ids::luaManager).getChildWithName (Ids::luaManagerMethods);
    for (auto method : methods)
    {
        const auto name = method.getProperty (Ids::luaMethodName).toString();
        const auto source = luaFolder.getChildFile (name + ".lua");

        if (name.isEmpty() || ! source.existsAsFile())
            return fail ("no code for the script method \"" + name + "\": " + source.getFullPathName());

        method.setProperty (Ids::luaMethodCode, source.loadFileAsString(), nullptr);
    }

    juce::ValueTree list (Ids::resourceExportList);
    for (int i = 5; i < argc; i += 2)
    {
        const juce::String name (juce::CharPointer_UTF8 (argv[i]));
        const auto file = argFile (argv[i + 1]);
        juce::MemoryBlock data;

        if (! file.existsAsFile() || ! file.loadFileAsData (data) || data.isEmpty())
            return fail ("can't read the resource " + file.getFullPathName());

        juce::ValueTree resource (Ids::resource);
        resource.setProperty (Ids::resourceName, name, nullptr);
        resource.setProperty (Ids::resourceFile, file.getFileName(), nullptr);
        resource.setProperty (Ids::resourceSize, (juce::int64) data.getSize(), nullptr);
        resource.setProperty (Ids::resourceData, VorelPanelFileFormat::toMemoryBlockText (data), nullptr);
        list.appendChild (resource, nullptr);
    }

    const auto panelData = VorelPanelFileFormat::encodeBinary (panel, true);
    const auto resourceData = VorelPanelFileFormat::encodeBinary (list, true);

    if (panelData.isEmpty() || resourceData.isEmpty())
        return fail ("can't encode the instance");

    if (! writeIfChanged (argFile (argv[3]), panelData) || ! writeIfChanged (argFile (argv[4]), resourceData))
        return fail ("can't write the slots");

    return 0;
}

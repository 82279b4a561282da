// The script classes of the panel's resources: "VorelPanelResourceManager" (the global resources)
// and "VorelPanelResource". Data reaches the script as a copy it owns, never as the resource's own
// buffer.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LMemoryBlock.h"
#include "lua/framework/LXmlElement.h"
#include "panel/VorelPanelResourceManager.h"
#include "panel/VorelPanelResource.h"
#include "core/VorelPanelFileFormat.h"

// A document read from a resource may be handed to scripts, which nest no deeper than its reader.
static_assert (LXmlElement::maxDepth == VorelPanelFileFormat::maxTreeDepth);

namespace
{
    using Manager = VorelPanelResourceManager;
    using Resource = VorelPanelResource;

    Resource* resourceAt (const Manager& m, int index)                { return m.getResource (index); }
    Resource* resourceNamed (Manager& m, const juce::String& name)    { return m.getResource (name); }
    LMemoryBlock dataOf (Resource& r)                                 { return LMemoryBlock (r.asData()); }
    int typeOf (const Resource& r)                                    { return (int) r.getType(); }
    juce::File fileOf (const Resource& r)                             { return r.getFile(); }
    juce::String nameOf (const Resource& r)                           { return r.getName(); }
    // The parsed document is handed over to the script, which owns it from then on; nil when the
    // resource holds no XML.
    LXmlElement* xmlOf (Resource& r)
    {
        auto xml = r.asXml();
        return xml != nullptr ? new LXmlElement (std::move (xml)) : nullptr;
    }
}

void VorelLuaManager::wrapPanelResources (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<Manager> ("VorelPanelResourceManager")
            .def ("getResource", &resourceAt)
            .def ("getResource", &resourceNamed)
            .def ("getNumResources", &Manager::getNumResources)
            .def ("getResourceIndex", &Manager::getResourceIndex)
            .def ("getResourceAsImage", &Manager::getResourceAsImage)
            .def ("getResourceAsFont", &Manager::getResourceAsFont),

        class_<Resource> ("VorelPanelResource")
            .def ("asImage", &Resource::asImage)
            .def ("asText", &Resource::asText)
            .def ("asFont", &Resource::asFont)
            .def ("asXml", &xmlOf, adopt (result))
            .def ("asAudioFormat", &Resource::asAudioFormat)
            .def ("asData", &dataOf)
            .def ("getName", &nameOf)
            .def ("getSize", &Resource::getSize)
            .def ("getHashCode", &Resource::getHashCode)
            .def ("load", &Resource::load)
            .def ("loadIfNeeded", &Resource::loadIfNeeded)
            .def ("getType", &typeOf)
            .def ("getTypeDescription", &Resource::getTypeDescription)
            .def ("getFile", &fileOf)
    ];
}

/*
 * Supplies the Linux native object and keeps the one panel exporter its exports call.
 */
#include "native/VorelNative.h"
#include "native/VorelLinux.h"

namespace
{
    VorelNative::PanelExporter& installedPanelExporter()
    {
        // Built on first use; its functions stay empty until an exporter is set.
        static VorelNative::PanelExporter exporter;
        return exporter;
    }
}

std::unique_ptr<VorelNative> VorelNative::getNativeObject (VorelManager& owner)
{
    return std::make_unique<VorelLinux> (owner);
}

void VorelNative::setPanelExporter (PanelExporter exporter)
{
    installedPanelExporter() = std::move (exporter);
}

const VorelNative::PanelExporter& VorelNative::getPanelExporter()
{
    return installedPanelExporter();
}

// libFuzzer entry for the reader of the overrides file beside the module: whatever the bytes, the
// reader returns (a tree or an invalid tree) without a crash, a hang or a sanitizer report, and a
// tree it accepts is written as XML and read back again.
#include "application/VorelOverridesFile.h"
#include "core/VorelPanelFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto tree = VorelOverridesFile::parse (data, size);

    if (tree.isValid())
    {
        const auto text = VorelPanelFileFormat::createXmlText (tree);

        if (! VorelOverridesFile::parse (text.toRawUTF8(), text.getNumBytesAsUTF8()).isValid())
            __builtin_trap();
    }

    return 0;
}

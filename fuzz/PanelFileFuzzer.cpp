// libFuzzer entry for one panel file reader, chosen at build time: the bytes of a .panel, .panelz,
// .bpanel or .bpanelz file go through the reader the program uses for that form. Whatever the input,
// the reader must return (a tree or an invalid tree) without a crash or a sanitizer report; a tree it
// accepts must also be written out again in both forms, and read back from its binary stream.
#include "panel/VorelPanelFileFormat.h"

#ifndef VOREL_FUZZ_XML
 #error "VOREL_FUZZ_XML and VOREL_FUZZ_COMPRESSED choose the reader"
#endif

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const bool compressed = VOREL_FUZZ_COMPRESSED != 0;

    const auto tree = VOREL_FUZZ_XML != 0 ? VorelPanelFileFormat::decodeXml (data, size, compressed)
                                          : VorelPanelFileFormat::decodeBinary (data, size, compressed);

    if (tree.isValid())
    {
        const auto binary = VorelPanelFileFormat::encodeBinary (tree, false);
        const auto again = VorelPanelFileFormat::readBinaryStream (binary.getData(), binary.getSize());

        if (! again.isValid())
            __builtin_trap();

        VorelPanelFileFormat::createXmlText (tree);
    }

    return 0;
}

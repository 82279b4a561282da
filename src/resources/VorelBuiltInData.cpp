#include "resources/VorelBuiltInData.h"
#include "VorelBinaryData.h"

unsigned int getBuiltInDataHash (const char* name)
{
    unsigned int h = 0;

    if (name != nullptr)
        for (; *name != 0; ++name)
            h = 31u * h + (unsigned int) (signed char) *name;

    return h;
}

const char* getBuiltInData (const char* name, int& size)
{
    size = 0;

    if (name == nullptr || *name == 0)
        return nullptr;

    // The generated lookup finds entries by the same hash and does not compare the name again.
    return VorelBinaryData::getNamedResource (name, size);
}

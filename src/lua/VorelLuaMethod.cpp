#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"

VorelLuaMethod::VorelLuaMethod (VorelLuaMethodManager& ownerToUse, const juce::ValueTree& tree)
    : owner (ownerToUse), methodTree (tree)
{
    compile (getCode());
    methodTree.addListener (this);
}

VorelLuaMethod::~VorelLuaMethod()
{
    detach();
}

juce::String VorelLuaMethod::getName() const
{
    return methodTree.getProperty (Ids::luaMethodName).toString();
}

bool VorelLuaMethod::isSourceFile() const
{
    return (int) methodTree.getProperty (Ids::luaMethodSource) == 1;
}

juce::File VorelLuaMethod::getSourceFile() const
{
    const auto path = methodTree.getProperty (Ids::luaMethodSourcePath).toString();

    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};

    return juce::File (path);
}

juce::String VorelLuaMethod::getCode() const
{
    if (isSourceFile())
    {
        const auto file = getSourceFile();
        return file.existsAsFile() ? file.loadFileAsString() : juce::String();
    }

    return methodTree.getProperty (Ids::luaMethodCode).toString();
}

bool VorelLuaMethod::compile (const juce::String&)
{
    if (owner.isLuaDisabled())
        return false;

    // No script state runs code yet, so there is nothing to reject the code with.
    setValid (true);
    return true;
}

void VorelLuaMethod::setValid (bool isNowValid)
{
    valid = isNowValid;

    if (attached)
        methodTree.setProperty (Ids::luaMethodValid, isNowValid, nullptr);
}

void VorelLuaMethod::detach()
{
    if (! attached)
        return;

    setValid (false);
    attached = false;
    methodTree.removeListener (this);
    masterReference.clear();
}

void VorelLuaMethod::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == Ids::luaMethodValid)
        valid = (bool) methodTree.getProperty (Ids::luaMethodValid);
}

#include "lua/lookandfeel/LookAndFeelBase.h"
#include "core/VorelLog.h"
#include "lua/VorelLuaBinding.h"

LookAndFeelBase::LookAndFeelBase() = default;
LookAndFeelBase::~LookAndFeelBase() = default;

juce::Result lookAndFeelFromScript (const luabind::adl::object& value, LookAndFeelBase*& result)
{
    result = nullptr;

    if (! value.is_valid() || luabind::type (value) == LUA_TNIL)
        return juce::Result::ok();

    try
    {
        result = luabind::object_cast<LookAndFeelBase*> (value);
        return juce::Result::ok();
    }
    catch (const luabind::cast_failed& e)
    {
        return juce::Result::fail (e.what());
    }
    catch (const std::exception& e)
    {
        return juce::Result::fail (e.what());
    }
}

LookAndFeelBase* lookAndFeelFromScriptOrWarn (const luabind::adl::object& value, bool& ok)
{
    LookAndFeelBase* converted = nullptr;
    const auto result = lookAndFeelFromScript (value, converted);
    ok = result.wasOk();

    if (! ok)
        VorelLog::log ("Unable to cast passed LookAndFeel object to anything usable: " + result.getErrorMessage(),
                       VorelLogLevel::Warn);

    return converted;
}

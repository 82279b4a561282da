// The script class "KeyPress": the key presses the component methods receive and the ones scripts
// make (shortcuts, keys to send). Its key codes are the framework's on this platform, so a script's
// test against a received key press holds.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"

namespace
{
    using juce::KeyPress;

    juce::uint32 getTextCharacter (const KeyPress& k)           { return (juce::uint32) k.getTextCharacter(); }

    // The keyboard is asked through the display: without one, no key is down.
    bool hasDisplay()                                           { return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr; }
    bool isCurrentlyDown (const KeyPress& k)                    { return hasDisplay() && k.isCurrentlyDown(); }
    bool isKeyCurrentlyDown (int keyCode)                       { return hasDisplay() && KeyPress::isKeyCurrentlyDown (keyCode); }
}

void VorelLuaManager::wrapKeyPress (lua_State* L)
{
    using namespace luabind;
    using VorelLua::plain;

    module (L)
    [
        class_<KeyPress> ("KeyPress")
            .def (constructor<>())
            .def (constructor<const KeyPress&>())
            .def (constructor<int>())
            .def (constructor<int, juce::ModifierKeys, juce::uint32>())
            .enum_ ("KeyCodes")
            [
                value ("backspaceKey", KeyPress::backspaceKey),
                value ("tabKey", KeyPress::tabKey),
                value ("returnKey", KeyPress::returnKey),
                value ("escapeKey", KeyPress::escapeKey),
                value ("spaceKey", KeyPress::spaceKey),
                value ("leftKey", KeyPress::leftKey),
                value ("upKey", KeyPress::upKey),
                value ("rightKey", KeyPress::rightKey),
                value ("downKey", KeyPress::downKey),
                value ("insertKey", KeyPress::insertKey),
                value ("deleteKey", KeyPress::deleteKey)
            ]
            .def ("isValid", plain (&KeyPress::isValid))
            .def ("getKeyCode", plain (&KeyPress::getKeyCode))
            .def ("getModifiers", plain (&KeyPress::getModifiers))
            .def ("getTextCharacter", &getTextCharacter)
            .def ("isKeyCode", plain (&KeyPress::isKeyCode))
            .def ("getTextDescription", &KeyPress::getTextDescription)
            .def ("getTextDescriptionWithIcons", &KeyPress::getTextDescriptionWithIcons)
            .def ("isCurrentlyDown", &isCurrentlyDown)
            .scope
            [
                def ("createFromDescription", &KeyPress::createFromDescription),
                def ("isKeyCurrentlyDown", &isKeyCurrentlyDown)
            ]
    ];
}

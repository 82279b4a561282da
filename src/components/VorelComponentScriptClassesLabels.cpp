// The script classes of the label and the LCD label: the text, set, appended to (also as "append")
// and read; setting and appending give the label back so that calls chain.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "components/VorelLabel.h"
#include "components/VorelLCDLabel.h"

namespace
{
    template <typename LabelType>
    LabelType* setTextOf (LabelType& l, const juce::String& text)       { l.setText (text); return &l; }

    template <typename LabelType>
    LabelType* appendTextOf (LabelType& l, const juce::String& text)    { l.appendText (text); return &l; }

    template <typename LabelType>
    juce::String textOf (LabelType& l)                                  { return l.getText(); }
}

void VorelLuaManager::wrapLabel (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelLabel, VorelComponent> ("VorelLabel")
            .def ("setText", &setTextOf<VorelLabel>)
            .def ("appendText", &appendTextOf<VorelLabel>)
            .def ("append", &appendTextOf<VorelLabel>)
            .def ("getText", &textOf<VorelLabel>)
    ];
}

void VorelLuaManager::wrapLCDLabel (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelLCDLabel, VorelComponent> ("VorelLCDLabel")
            .def ("setText", &setTextOf<VorelLCDLabel>)
            .def ("appendText", &appendTextOf<VorelLCDLabel>)
            .def ("append", &appendTextOf<VorelLCDLabel>)
            .def ("getText", &textOf<VorelLCDLabel>)
    ];
}

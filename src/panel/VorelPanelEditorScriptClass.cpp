// The script class "VorelPanelEditor": the size of the editor a panel is shown in, and its canvas.
// Bound to the panel's view of its editor, so that the panel registers it without reaching up.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"
#include "panel/VorelPanelEditorView.h"
#include "components/VorelPanelCanvas.h"

namespace
{
    int editorWidth (VorelPanelEditorView& editor)     { return editor.getEditorComponent().getWidth(); }
    int editorHeight (VorelPanelEditorView& editor)    { return editor.getEditorComponent().getHeight(); }
    VorelPanelCanvas* canvasOf (VorelPanelEditorView& editor) { return editor.getCanvas(); }
}

void VorelLuaManager::wrapPanelEditor (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelPanelEditorView, VorelLuaObject> ("VorelPanelEditor")
            .def ("getWidth", &editorWidth)
            .def ("getHeight", &editorHeight)
            .def ("getCanvas", &canvasOf)
    ];
}

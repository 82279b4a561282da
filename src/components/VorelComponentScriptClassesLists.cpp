// The script classes "VorelListBox" and "VorelFileListBox": the rows and their selection, and the
// file tree's selection and scan.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "components/VorelListBox.h"
#include "components/VorelFileListBox.h"
#include "lua/framework/LSparseSet.h"

namespace
{
    // As the script class "SparseSet", with its members.
    LSparseSet selectedRowsOf (const VorelListBox& list)    { return LSparseSet (list.getSelectedRows()); }
}

// VorelComponent must be registered first, and LSparseSet before a script calls getSelectedRows,
// or luabind cannot convert the result.
void VorelLuaManager::wrapListBox (lua_State* L)
{
    using namespace luabind;

    // Apart from getSelectedRows these are plain member pointers, which carry no default
    // arguments: a script has to pass every parameter the C++ method declares. A parameter added
    // to one of them therefore breaks existing script calls, unless the old form is kept as an
    // overload.
    module (L)
    [
        class_<VorelListBox, VorelComponent> ("VorelListBox")
            .def ("getNumRows", &VorelListBox::getNumRows)
            .def ("updateContent", &VorelListBox::updateContent)
            .def ("selectRow", &VorelListBox::selectRow)
            .def ("selectRangeOfRows", &VorelListBox::selectRangeOfRows)
            .def ("deselectRow", &VorelListBox::deselectRow)
            .def ("deselectAllRows", &VorelListBox::deselectAllRows)
            .def ("flipRowSelection", &VorelListBox::flipRowSelection)
            .def ("getNumSelectedRows", &VorelListBox::getNumSelectedRows)
            .def ("getSelectedRow", &VorelListBox::getSelectedRow)
            .def ("getLastRowSelected", &VorelListBox::getLastRowSelected)
            .def ("isRowSelected", &VorelListBox::isRowSelected)
            .def ("getSelectedRows", &selectedRowsOf)
            .def ("setMultipleSelectionEnabled", &VorelListBox::setMultipleSelectionEnabled)
    ];
}

// The base is VorelComponent and not VorelListBox, so row members such as selectRow or getNumRows
// do not exist on a file list; scripts work with files here.
void VorelLuaManager::wrapFileListBox (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelFileListBox, VorelComponent> ("VorelFileListBox")
            .def ("getNumSelectedFiles", &VorelFileListBox::getNumSelectedFiles)
            .def ("getSelectedFile", &VorelFileListBox::getSelectedFile)
            .def ("deselectAllFiles", &VorelFileListBox::deselectAllFiles)
            .def ("scrollToTop", &VorelFileListBox::scrollToTop)
            .def ("setSelectedFile", &VorelFileListBox::setSelectedFile)
            .def ("refresh", &VorelFileListBox::refresh)
    ];
}

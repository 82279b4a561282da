// The script class "VorelLuaUtils" of the global utils. Its members but one are static: scripts
// call them with a dot (utils.getVersionString()), openMultipleFilesWindow with a colon.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaUtils.h"

// This registers only the type with the state it is given: no object is created and no global is
// set here.
void VorelLuaManager::wrapLuaUtils (lua_State* L)
{
    using namespace luabind;
    using U = VorelLuaUtils;

    // Scripts look the members up by these strings at run time, so changing one breaks scripts
    // without a compile error. Arguments are matched from the first one the script passes, so a
    // colon call on a static member would hand it the object as an extra argument. The lua_State*
    // that askForTextInputWindow takes first is filled in by luabind and is no script argument.
    module (L)
    [
        class_<U> ("VorelLuaUtils")
            .def ("unpackDsiData", &U::unpackDsiData)
            .def ("packDsiData", &U::packDsiData)
            .def ("warnWindow", &U::warnWindow)
            .def ("infoWindow", &U::infoWindow)
            .def ("questionWindow", &U::questionWindow)
            .def ("openFileWindow", &U::openFileWindow)
            .def ("openMultipleFilesWindow", &U::openMultipleFilesWindow)
            .def ("saveFileWindow", &U::saveFileWindow)
            .def ("getDirectoryWindow", &U::getDirectoryWindow)
            .def ("askForTextInputWindow", &U::askForTextInputWindow)
            .def ("getMidiInputDevices", &U::getMidiInputDevices)
            .def ("getMidiOutputDevices", &U::getMidiOutputDevices)
            .def ("getVersionMajor", &U::getVersionMajor)
            .def ("getVersionMinor", &U::getVersionMinor)
            .def ("getVersionRevision", &U::getVersionRevision)
            .def ("getVersionString", &U::getVersionString)
            .def ("getPi", &U::getPi)
    ];
}

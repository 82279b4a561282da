// The script classes "VorelLuaRectangle" (no constructor: scripts get rectangles from the system)
// and "VorelLuaAudioConverter" of the global converter.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaRectangle.h"
#include "lua/VorelLuaAudioConverter.h"

// Binds the rectangle's methods under the names that scripts call. The quoted names are the
// scripts' interface: a C++ method can be renamed freely while its string stays, but a changed
// string breaks the scripts that use it.
void VorelLuaManager::wrapLuaRectangle (lua_State* L)
{
    using namespace luabind;
    using R = VorelLuaRectangle;

    // The chained defs only collect the bindings; the brackets of module enter them in the state,
    // among its globals since module gets no name. contains has two overloads, so each cast picks
    // one, and the binding layer chooses by the arguments at the call: contains (10, 20) reaches
    // the point form, contains (other) the rectangle form. Any other method here that gains an
    // overload needs such a cast too, or its address is ambiguous and the file fails to compile.
    module (L)
    [
        class_<R> ("VorelLuaRectangle")
            .def ("getX", &R::getX)
            .def ("getY", &R::getY)
            .def ("getWidth", &R::getWidth)
            .def ("getHeight", &R::getHeight)
            .def ("getRight", &R::getRight)
            .def ("getBottom", &R::getBottom)
            .def ("getCentreX", &R::getCentreX)
            .def ("getCentreY", &R::getCentreY)
            .def ("getAspectRatio", &R::getAspectRatio)
            .def ("setPosition", &R::setPosition)
            .def ("withPosition", &R::withPosition)
            .def ("setSize", &R::setSize)
            .def ("setBounds", &R::setBounds)
            .def ("setX", &R::setX)
            .def ("setY", &R::setY)
            .def ("setWidth", &R::setWidth)
            .def ("setHeight", &R::setHeight)
            .def ("withX", &R::withX)
            .def ("withY", &R::withY)
            .def ("withWidth", &R::withWidth)
            .def ("withHeight", &R::withHeight)
            .def ("withTop", &R::withTop)
            .def ("withBottom", &R::withBottom)
            .def ("withLeft", &R::withLeft)
            .def ("withRight", &R::withRight)
            .def ("setLeft", &R::setLeft)
            .def ("setTop", &R::setTop)
            .def ("setRight", &R::setRight)
            .def ("setBottom", &R::setBottom)
            .def ("translate", &R::translate)
            .def ("translated", &R::translated)
            .def ("expand", &R::expand)
            .def ("reduce", &R::reduce)
            .def ("contains", static_cast<bool (R::*) (int, int) const> (&R::contains))
            .def ("contains", static_cast<bool (R::*) (const R&) const> (&R::contains))
            .def ("intersects", &R::intersects)
            .def ("getIntersection", &R::getIntersection)
            .def ("getUnion", &R::getUnion)
            .def ("enlargeIfAdjacent", &R::enlargeIfAdjacent)
            .def ("reduceIfPartlyContainedIn", &R::reduceIfPartlyContainedIn)
            .def ("toString", &R::toString)
    ];
}

// Lets scripts make converters of their own, besides the one the manager owns and sets as a
// global.
void VorelLuaManager::wrapLuaAudioConverter (lua_State* L)
{
    using namespace luabind;
    using C = VorelLuaAudioConverter;

    // The empty constructor is the only one bound, so VorelLuaAudioConverter() makes an object
    // while VorelLuaAudioConverter (1) matches no overload and raises a script error.
    module (L)
    [
        class_<C> ("VorelLuaAudioConverter")
            .def (constructor<>())
            .def ("convertInt8", &C::convertInt8)
            .def ("convertUInt8", &C::convertUInt8)
            .def ("convertInt16", &C::convertInt16)
            .def ("convertUInt16", &C::convertUInt16)
            .def ("convertInt24", &C::convertInt24)
            .def ("convertInt32", &C::convertInt32)
            .def ("convertToUInt8", &C::convertToUInt8)
    ];
}

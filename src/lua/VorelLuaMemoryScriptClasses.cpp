// The script classes "VorelLuaMemoryBlock" and "VorelLuaBigInteger", which scripts create and own.
// Both are registered without bases, so only the members below reach their objects.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaMemoryBlock.h"
#include "lua/VorelLuaBigInteger.h"

// Scripts see only the quoted names, so those strings are the interface that existing scripts
// depend on, while the C++ names behind them can change. The two "append" entries form one
// overload set: a number reaches appendByte and a wrapped table object reaches appendTable. The
// three constructors are told apart by their arguments in the same way.
void VorelLuaManager::wrapLuaMemoryBlock (lua_State* L)
{
    using namespace luabind;
    using B = VorelLuaMemoryBlock;

    // With no name given to module, the class lands among the Lua globals, and a script makes a
    // block with VorelLuaMemoryBlock(16, true).
    module (L)
    [
        class_<B> ("VorelLuaMemoryBlock")
            .def (constructor<>())
            .def (constructor<int, bool>())
            .def (constructor<const luabind::object&>())
            .def ("getByte", &B::getByte)
            .def ("setByte", &B::setByte)
            .def ("append", &B::appendByte)
            .def ("append", &B::appendTable)
            .def ("getRange", &B::getRange)
            .def ("toHexString", &B::toHexString)
            .def ("toString", &B::toString)
            .def ("getSize", &B::getSize)
            .def ("loadFromHexString", &B::loadFromHexString)
            .def ("toSafeString", &B::toSafeString)
            .def ("copyFrom", &B::copyFrom)
            .def ("copyTo", &B::copyTo)
            .def ("insert", &B::insert)
            .def ("removeSection", &B::removeSection)
    ];
}

// The only constructor takes an int, so a script has to pass a start value.
void VorelLuaManager::wrapLuaBigInteger (lua_State* L)
{
    using namespace luabind;
    using I = VorelLuaBigInteger;

    // Several script names differ from the C++ ones, for example "setRange" calls setBits.
    module (L)
    [
        class_<I> ("VorelLuaBigInteger")
            .def (constructor<int>())
            .def ("clear", &I::clearAll)
            .def ("clearBit", &I::clearBitAt)
            .def ("clearRange", &I::clearBits)
            .def ("setBit", &I::setBitAt)
            .def ("getBit", &I::getBitAt)
            .def ("setRange", &I::setBits)
            .def ("getBitRangeAsInt", &I::getBitRangeAsInt)
            .def ("setBitRangeAsInt", &I::setBitRangeAsInt)
            .def ("shiftBits", &I::shiftBitsBy)
            .def ("toString", &I::toText)
    ];
}

// Script classes of the framework's text types, results, integer ranges and random numbers.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBigIntegerChecks.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LStringArray.h"
#include "lua/framework/LStringRef.h"
#include "lua/framework/LMemoryBlock.h"

namespace
{
    using juce::String;
    using juce::StringRef;

    // A Lua string where plain text is taken; nil arrives as a null pointer and reads as empty text.
    const char* orEmpty (const char* text)          { return text != nullptr ? text : ""; }

    // Script form of left + right. Nothing is returned in C++: the joined text goes to
    // LuaStringConverter together with the Lua state, and the script's result comes from there.
    // The left operand is taken by a non-const reference, yet it must stay as it is, since an
    // addition is not expected to change its operands.
    void stringAdd (lua_State* L, String& left, const String& right)
    {
        // JUCE strings share their text until one of them is written to, so this copy is cheap,
        // and the += below then gives joined a buffer of its own. Appending straight to left would
        // change the script's variable: with "ab" + "cd" the result is "abcd" and left still reads
        // "ab".
        String joined (left);
        joined += right;
        LuaStringConverter::toLua (L, joined);
    }

    // The form used when a script passes plain text instead of a String object. The framework
    // reads the pointer up to its terminator, so a null has to be replaced before the call. As a
    // result nil equals an empty String and no other.
    bool equalsIgnoreCaseText (const String& self, const char* text)  { return self.equalsIgnoreCase (orEmpty (text)); }
    // Only the sign and zero of the result carry meaning. With nil the right side is "", so an
    // empty String gives 0 and "abc" gives a positive number.
    int compareText (const String& self, const char* text)            { return self.compare (orEmpty (text)); }
    // The framework's compareIgnoreCase takes a String and has no form for a plain pointer, so the
    // text is first turned into a temporary String that lives until the comparison is done.
    int compareIgnoreCaseText (const String& self, const char* text)
    {
        // The String constructor for a bare const char* is meant for ASCII and asserts in debug
        // builds on bytes above 127. Going through CharPointer_UTF8 makes the bytes read as UTF-8,
        // so the two bytes C3 A9 become one character, as they are in self.
        return self.compareIgnoreCase (String (juce::CharPointer_UTF8 (orEmpty (text))));
    }

    // Gives the wrapper type registered below as "CharPointer_UTF8". The same type is accepted by
    // one of the String constructors and by appendNumbersToDuplicates, so a script can pass the
    // value straight back in.
    LCharPointerUTF8 stringToUTF8 (const String& self)                 { return LCharPointerUTF8 (self); }
    // Changes self, unlike __add. The count is an upper limit in characters, not bytes: appending
    // "defgh" to "abc" with a count of 2 gives "abcde", and a count beyond the length of the text
    // appends the whole of it.
    void appendCount (String& self, const String& text, juce::uint64 count) { self.append (text, (size_t) count); }

    // The second flag is handed on as the framework's choice of whether the first of several equal
    // strings gets a number too. For "a", "a", "a" with " (" and ")" around the number, true gives
    // "a (1)", "a (2)", "a (3)", while false gives "a", "a (2)", "a (3)". Strings that occur once
    // stay as they are.
    void appendNumbersToDuplicates (juce::StringArray& self, bool ignoreCase, bool skipFirst,
                                    const LCharPointerUTF8& before, const LCharPointerUTF8& after)
    {
        // The framework takes its own pointer type by value, so both wrappers are converted
        // explicitly. They are parameters of this function and therefore outlive the call that
        // reads through them.
        self.appendNumbersToDuplicates (ignoreCase, skipFirst, (juce::CharPointer_UTF8) before, (juce::CharPointer_UTF8) after);
    }

    // The framework loops for ever on a maximum of zero or below: there is no number below it.
    juce::BigInteger nextLargeNumber (juce::Random& self, const juce::BigInteger& maximum)
    {
        // Both tests are needed, because zero does not count as negative. A maximum of 0 or of -5
        // returns a BigInteger of zero, and no number is drawn, so the generator's sequence does
        // not move on.
        if (maximum.isNegative() || maximum.isZero())
            return {};

        // The maximum itself is excluded. The framework draws as many bits as the maximum has and
        // repeats until the value is below it: for 10 it draws 4 bits, 0 to 15, and throws away 10
        // to 15. The number of draws therefore varies from call to call.
        return self.nextLargeNumber (maximum);
    }

    // Only the data of a live script memory block may be filled (scripts get such pointers from
    // MemoryBlock:getData), and never past its end.
    void fillBitsRandomlyRaw (juce::Random& self, void* buffer, juce::uint64 numBytes)
    {
        // The start and the length are checked together, so a pointer that begins inside a block
        // but runs past its end is refused as a whole. A refusal is silent: the memory stays as it
        // was, the generator does not advance and the script gets no error. A count of zero is
        // dropped before the lookup.
        if (numBytes > 0 && LMemoryBlock::isInsideLiveBlock (buffer, (size_t) numBytes))
            self.fillBitsRandomly (buffer, (size_t) numBytes);
    }

    void fillBitsRandomlyBig (juce::Random& self, juce::BigInteger& number, int startBit, int numBits)
    {
        // The call goes through the checks object instead of straight to the generator, so keep
        // this detour when changing the binding. The temporary lives until the end of the
        // statement, long enough for the call.
        VorelLuaBigIntegerChecks ("Random").fillBitsRandomly (self, number, startBit, numBits);
    }

    // Replaces the state of the generator, so the same seed gives the same sequence again,
    // whatever was drawn before.
    void setSeed (juce::Random& self, juce::int64 seed)                 { self.setSeed (seed); }
    // Mixes the seed into the present state instead of replacing it. The outcome depends on the
    // earlier seed and on the numbers already drawn, so the call alone does not make a sequence
    // repeatable.
    void combineSeed (juce::Random& self, juce::int64 seed)             { self.combineSeed (seed); }
    // The framework builds the value from two 32-bit draws, so one call moves the sequence on as
    // far as two calls of nextInt.
    juce::int64 nextInt64 (juce::Random& self)                          { return self.nextInt64(); }
}

// The classes are registered in one list, and its order matters for bases: luabind looks a base up
// while it registers the derived class, so LStringArray has to stand before StringArray.
// StringPairArray and CharPointer_UTF8 get no constructor here, so scripts can't create them by
// calling the class.
void VorelLuaManager::wrapString (lua_State* L)
{
    using namespace luabind;
    using juce::StringArray;
    using juce::StringPairArray;

    // The casts select one overload and also drop noexcept, which is part of a function's type
    // since C++17. Of the String methods, append and swapWith change the object; the others leave
    // it alone and return a result. Positions count from 0 as in C++, not from 1 as in Lua, and an
    // end position is excluded: substring (1, 3) of "hello" is "el". A search that finds nothing
    // gives -1.
    module (L)
    [
        class_<String> ("String")
            .def (constructor<StringRef>())
            .def (constructor<const LCharPointerUTF8&>())
            .def (constructor<const char*, size_t>())
            .def (constructor<double>())
            .def (constructor<double, int>())
            .def ("__add", &stringAdd)
            .def ("hashCode", static_cast<int (String::*)() const> (&String::hashCode))
            .def ("length", static_cast<int (String::*)() const> (&String::length))
            .def ("append", &appendCount)
            .def ("isEmpty", static_cast<bool (String::*)() const> (&String::isEmpty))
            .def ("isNotEmpty", static_cast<bool (String::*)() const> (&String::isNotEmpty))
            .def ("equalsIgnoreCase", static_cast<bool (String::*) (const String&) const> (&String::equalsIgnoreCase))
            .def ("equalsIgnoreCase", &equalsIgnoreCaseText)
            .def ("compare", static_cast<int (String::*) (const String&) const> (&String::compare))
            .def ("compare", &compareText)
            .def ("compareIgnoreCase", static_cast<int (String::*) (const String&) const> (&String::compareIgnoreCase))
            .def ("compareIgnoreCase", &compareIgnoreCaseText)
            .def ("compareNatural", static_cast<int (String::*) (StringRef, bool) const> (&String::compareNatural))
            .def ("startsWith", static_cast<bool (String::*) (StringRef) const> (&String::startsWith))
            .def ("startsWithIgnoreCase", static_cast<bool (String::*) (StringRef) const> (&String::startsWithIgnoreCase))
            .def ("endsWith", static_cast<bool (String::*) (StringRef) const> (&String::endsWith))
            .def ("contains", static_cast<bool (String::*) (StringRef) const> (&String::contains))
            .def ("containsIgnoreCase", static_cast<bool (String::*) (StringRef) const> (&String::containsIgnoreCase))
            .def ("containsWholeWord", static_cast<bool (String::*) (StringRef) const> (&String::containsWholeWord))
            .def ("containsWholeWordIgnoreCase", static_cast<bool (String::*) (StringRef) const> (&String::containsWholeWordIgnoreCase))
            .def ("indexOfWholeWord", static_cast<int (String::*) (StringRef) const> (&String::indexOfWholeWord))
            .def ("indexOfWholeWordIgnoreCase", static_cast<int (String::*) (StringRef) const> (&String::indexOfWholeWordIgnoreCase))
            .def ("containsAnyOf", static_cast<bool (String::*) (StringRef) const> (&String::containsAnyOf))
            .def ("containsOnly", static_cast<bool (String::*) (StringRef) const> (&String::containsOnly))
            .def ("containsNonWhitespaceChars", static_cast<bool (String::*)() const> (&String::containsNonWhitespaceChars))
            .def ("matchesWildcard", static_cast<bool (String::*) (StringRef, bool) const> (&String::matchesWildcard))
            .def ("indexOfAnyOf", static_cast<int (String::*) (StringRef, int, bool) const> (&String::indexOfAnyOf))
            .def ("indexOf", static_cast<int (String::*) (StringRef) const> (&String::indexOf))
            .def ("indexOf", static_cast<int (String::*) (int, StringRef) const> (&String::indexOf))
            .def ("indexOfIgnoreCase", static_cast<int (String::*) (StringRef) const> (&String::indexOfIgnoreCase))
            .def ("lastIndexOf", static_cast<int (String::*) (StringRef) const> (&String::lastIndexOf))
            .def ("lastIndexOfIgnoreCase", static_cast<int (String::*) (StringRef) const> (&String::lastIndexOfIgnoreCase))
            .def ("lastIndexOfAnyOf", static_cast<int (String::*) (StringRef, bool) const> (&String::lastIndexOfAnyOf))
            .def ("substring", static_cast<String (String::*) (int, int) const> (&String::substring))
            .def ("substring", static_cast<String (String::*) (int) const> (&String::substring))
            .def ("dropLastCharacters", &String::dropLastCharacters)
            .def ("getLastCharacters", &String::getLastCharacters)
            .def ("fromFirstOccurrenceOf", &String::fromFirstOccurrenceOf)
            .def ("fromLastOccurrenceOf", &String::fromLastOccurrenceOf)
            .def ("upToFirstOccurrenceOf", &String::upToFirstOccurrenceOf)
            .def ("upToLastOccurrenceOf", &String::upToLastOccurrenceOf)
            .def ("trim", &String::trim)
            .def ("trimEnd", &String::trimEnd)
            .def ("trimCharactersAtStart", &String::trimCharactersAtStart)
            .def ("trimCharactersAtEnd", &String::trimCharactersAtEnd)
            .def ("toUpperCase", &String::toUpperCase)
            .def ("toLowerCase", &String::toLowerCase)
            .def ("replaceSection", &String::replaceSection)
            .def ("replace", static_cast<String (String::*) (StringRef, StringRef, bool) const> (&String::replace))
            .def ("replaceCharacters", static_cast<String (String::*) (StringRef, StringRef) const> (&String::replaceCharacters))
            .def ("retainCharacters", &String::retainCharacters)
            .def ("removeCharacters", &String::removeCharacters)
            .def ("initialSectionContainingOnly", &String::initialSectionContainingOnly)
            .def ("initialSectionNotContaining", &String::initialSectionNotContaining)
            .def ("isQuotedString", &String::isQuotedString)
            .def ("unquoted", &String::unquoted)
            .def ("quoted", &String::quoted)
            .def ("repeatedString", &String::repeatedString)
            .def ("paddedLeft", &String::paddedLeft)
            .def ("paddedRight", &String::paddedRight)
            .def ("getIntValue", static_cast<int (String::*)() const> (&String::getIntValue))
            .def ("getTrailingIntValue", static_cast<int (String::*)() const> (&String::getTrailingIntValue))
            .def ("getFloatValue", static_cast<float (String::*)() const> (&String::getFloatValue))
            .def ("getDoubleValue", static_cast<double (String::*)() const> (&String::getDoubleValue))
            .def ("getHexValue32", static_cast<int (String::*)() const> (&String::getHexValue32))
            .def ("swapWith", static_cast<void (String::*) (String&)> (&String::swapWith))
            .def ("toUTF8", &stringToUTF8),

        class_<LCharPointerUTF8> ("CharPointer_UTF8")
            .def ("getAddress", &LCharPointerUTF8::getAddress),

        class_<char> ("CharType"),

        class_<StringPairArray> ("StringPairArray")
            .def ("getValue", &StringPairArray::getValue)
            .def ("getAllKeys", static_cast<const StringArray& (StringPairArray::*)() const> (&StringPairArray::getAllKeys))
            .def ("getAllValues", static_cast<const StringArray& (StringPairArray::*)() const> (&StringPairArray::getAllValues))
            .def ("size", static_cast<int (StringPairArray::*)() const> (&StringPairArray::size))
            .def ("set", &StringPairArray::set)
            .def ("addArray", &StringPairArray::addArray)
            .def ("clear", &StringPairArray::clear)
            .def ("remove", static_cast<void (StringPairArray::*) (int)> (&StringPairArray::remove))
            .def ("setIgnoresCase", &StringPairArray::setIgnoresCase)
            .def ("getDescription", &StringPairArray::getDescription)
            .def ("minimiseStorageOverheads", &StringPairArray::minimiseStorageOverheads),

        class_<LStringRef> ("StringRef")
            .def (constructor<>())
            .def (constructor<const char*>())
            .def (constructor<const String&>())
            .def (constructor<const std::string&>())
            .def ("isEmpty", &LStringRef::isEmpty)
            .def ("isNotEmpty", &LStringRef::isNotEmpty)
            .def ("length", &LStringRef::length),

        class_<LStringArray> ("LStringArray"),

        class_<StringArray, bases<LStringArray>> ("StringArray")
            .def (constructor<>())
            .def (constructor<const String&>())
            .def (constructor<const char* const*, int>())
            .def (constructor<const char* const*>())
            .def (constructor<const StringArray&>())
            .def ("size", static_cast<int (StringArray::*)() const> (&StringArray::size))
            .def ("get", &LStringArray::get)
            .def ("contains", &StringArray::contains)
            .def ("indexOf", &StringArray::indexOf)
            .def ("add", &StringArray::add)
            .def ("insert", &StringArray::insert)
            .def ("addIfNotAlreadyThere", &StringArray::addIfNotAlreadyThere)
            .def ("set", &StringArray::set)
            .def ("addArray", static_cast<void (StringArray::*) (const StringArray&, int, int)> (&StringArray::addArray))
            .def ("addTokens", static_cast<int (StringArray::*) (StringRef, bool)> (&StringArray::addTokens))
            .def ("addTokens", static_cast<int (StringArray::*) (StringRef, StringRef, StringRef)> (&StringArray::addTokens))
            .def ("addLines", &StringArray::addLines)
            .def ("clear", &StringArray::clear)
            .def ("remove", &StringArray::remove)
            .def ("removeString", &StringArray::removeString)
            .def ("removeRange", &StringArray::removeRange)
            .def ("removeDuplicates", &StringArray::removeDuplicates)
            .def ("removeEmptyStrings", &StringArray::removeEmptyStrings)
            .def ("move", static_cast<void (StringArray::*) (int, int)> (&StringArray::move))
            .def ("trim", &StringArray::trim)
            .def ("appendNumbersToDuplicates", &appendNumbersToDuplicates)
            .def ("joinIntoString", &StringArray::joinIntoString)
            .def ("sort", &StringArray::sort)
            .def ("minimiseStorageOverheads", &StringArray::minimiseStorageOverheads)
    ];
}

// A Result holds just its error message, and an empty message means success. That is why the
// framework puts a text of its own in place of an empty one given to fail: the result would
// otherwise count as ok.
void VorelLuaManager::wrapResult (lua_State* L)
{
    using namespace luabind;
    using juce::Result;

    // wasOk, failed and getErrorMessage are members and need a Result, while fail and ok are
    // static in the framework, so their casts name plain function pointers without an object.
    module (L)
    [
        class_<Result> ("Result")
            .def ("wasOk", static_cast<bool (Result::*)() const> (&Result::wasOk))
            .def ("failed", static_cast<bool (Result::*)() const> (&Result::failed))
            .def ("getErrorMessage", static_cast<const String& (Result::*)() const> (&Result::getErrorMessage))
            .def ("fail", static_cast<Result (*) (const String&)> (&Result::fail))
            .def ("ok", static_cast<Result (*)()> (&Result::ok))
    ];
}

// The script name "Range" stands for the int version of the framework's template alone. The start
// is included and the end is not: Range (3, 7) has length 4 and contains 3 but not 7. The end is
// never below the start, so Range (5, 2) becomes the empty range at 5.
void VorelLuaManager::wrapRange (lua_State* L)
{
    using namespace luabind;
    using IntRange = juce::Range<int>;

    // The set methods change the range, the with and movedTo methods return a new one. On 3 to 7,
    // withStart (9) pushes the end along and gives 9 to 9, while movedToStartAt (10) keeps the
    // length and gives 10 to 14. clipValue may return the end itself, so 9 becomes 7.
    // constrainRange shifts its argument to fit: 0 to 10 turns 8 to 12 into 6 to 10.
    module (L)
    [
        class_<IntRange> ("Range")
            .def (constructor<>())
            .def (constructor<const IntRange&>())
            .def (constructor<int, int>())
            .def ("getStart", static_cast<int (IntRange::*)() const> (&IntRange::getStart))
            .def ("getLength", static_cast<int (IntRange::*)() const> (&IntRange::getLength))
            .def ("getEnd", static_cast<int (IntRange::*)() const> (&IntRange::getEnd))
            .def ("isEmpty", static_cast<bool (IntRange::*)() const> (&IntRange::isEmpty))
            .def ("setStart", static_cast<void (IntRange::*) (int)> (&IntRange::setStart))
            .def ("withStart", static_cast<IntRange (IntRange::*) (int) const> (&IntRange::withStart))
            .def ("movedToStartAt", static_cast<IntRange (IntRange::*) (int) const> (&IntRange::movedToStartAt))
            .def ("setEnd", static_cast<void (IntRange::*) (int)> (&IntRange::setEnd))
            .def ("withEnd", static_cast<IntRange (IntRange::*) (int) const> (&IntRange::withEnd))
            .def ("movedToEndAt", static_cast<IntRange (IntRange::*) (int) const> (&IntRange::movedToEndAt))
            .def ("setLength", static_cast<void (IntRange::*) (int)> (&IntRange::setLength))
            .def ("withLength", static_cast<IntRange (IntRange::*) (int) const> (&IntRange::withLength))
            .def ("clipValue", static_cast<int (IntRange::*) (int) const> (&IntRange::clipValue))
            .def ("intersects", static_cast<bool (IntRange::*) (IntRange) const> (&IntRange::intersects))
            .def ("getIntersectionWith", static_cast<IntRange (IntRange::*) (IntRange) const> (&IntRange::getIntersectionWith))
            .def ("getUnionWith", static_cast<IntRange (IntRange::*) (IntRange) const> (&IntRange::getUnionWith))
            .def ("constrainRange", static_cast<IntRange (IntRange::*) (IntRange) const> (&IntRange::constrainRange))
            .def ("contains", static_cast<bool (IntRange::*) (int) const> (&IntRange::contains))
            .def ("contains", static_cast<bool (IntRange::*) (IntRange) const> (&IntRange::contains))
    ];
}

// A generator made with a seed repeats its sequence, one made without a seed starts from a random
// state. getSystemRandom returns a reference to the one shared generator of the process, so
// seeding it from a script affects its other users as well.
void VorelLuaManager::wrapRandom (lua_State* L)
{
    using namespace luabind;
    using juce::Random;

    // getSystemRandom sits in the scope because it is called on the class, without an object.
    // nextInt without an argument covers the full int range, negatives included, while nextInt (6)
    // gives 0 to 5 and needs a maximum above zero. The two fillBitsRandomly forms differ in
    // argument count: pointer and bytes, or number, start bit and bit count.
    module (L)
    [
        class_<Random> ("Random")
            .scope
            [
                def ("getSystemRandom", static_cast<Random& (*)()> (&Random::getSystemRandom))
            ]
            .def (constructor<juce::int64>())
            .def (constructor<>())
            .def ("nextInt", static_cast<int (Random::*)()> (&Random::nextInt))
            .def ("nextInt", static_cast<int (Random::*) (int)> (&Random::nextInt))
            .def ("nextInt64", &nextInt64)
            .def ("nextFloat", static_cast<float (Random::*)()> (&Random::nextFloat))
            .def ("nextDouble", static_cast<double (Random::*)()> (&Random::nextDouble))
            .def ("nextBool", static_cast<bool (Random::*)()> (&Random::nextBool))
            .def ("nextLargeNumber", &nextLargeNumber)
            .def ("fillBitsRandomly", &fillBitsRandomlyRaw)
            .def ("fillBitsRandomly", &fillBitsRandomlyBig)
            .def ("setSeed", &setSeed)
            .def ("combineSeed", &combineSeed)
            .def ("setSeedRandomly", &Random::setSeedRandomly)
    ];
}

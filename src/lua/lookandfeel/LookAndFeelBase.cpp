/*
 * Stores the script functions that replace look-and-feel operations, finds them for each call, and
 * turns script values into look-and-feels and effects the framework can use. Both ways of storing
 * end in storeMethod, which moves methodsVersion on; the message thread's slots compare that
 * number and look a name up again once it differs, while other threads go to the map directly. A
 * changed map also drops the cached pictures of the components concerned. Failures and kept
 * results are written back to the entry under the operation's name.
 */
#include "lua/lookandfeel/LookAndFeelBase.h"
#include "lua/lookandfeel/LookAndFeelBaseCall.h"
#include "core/VorelLog.h"

namespace
{
    int nextOperationIndex()
    {
        // One counter serves all operations of the program, so the numbers run 0, 1, 2 without
        // gaps and can index the slots directly. It is atomic because an operation's first call
        // may come on any thread.
        static std::atomic<int> operations { 0 };
        return operations++;
    }
}

LookAndFeelBase::Operation::Operation (const char* operationName)
    : name (operationName),
      index (nextOperationIndex())
{
}

LookAndFeelBase::LookAndFeelBase() = default;

LookAndFeelBase::~LookAndFeelBase()
{
    // The stored references go while their state is still open.
    methods.clear();
}

void LookAndFeelBase::setMethod (const juce::String& name, const luabind::object& value)
{
    if (storeMethod (name, value))
        forgetPicturesOfUsers();
}

bool LookAndFeelBase::storeMethod (const juce::String& name, const luabind::object& value)
{
    lua_State* L = value.interpreter();
    int type = LUA_TNIL;

    // An object that was never given a value has no interpreter and counts as nil. Otherwise the
    // value is pushed only to read its type and popped at once, which leaves the script's stack as
    // it was.
    if (L != nullptr)
    {
        value.push (L);
        type = lua_type (L, -1);
        lua_pop (L, 1);
    }

    if (type == LUA_TNIL)
    {
        // Removing what is not there changes nothing, so the version stays, the slots remain valid
        // and no picture is dropped.
        if (! methods.contains (name))
            return false;

        methods.remove (name);
        ++methodsVersion;
        return true;
    }

    // A new entry each time: what was reported of the function before is forgotten.
    Entry entry;
    entry.function = value;
    entry.generation = nextGeneration++;
    methods.set (name, entry);
    ++methodsVersion;
    return true;
}

void LookAndFeelBase::setImplementation (const luabind::object& table)
{
    if (luabind::type (table) != LUA_TTABLE)
        return;

    bool changed = false;

    // The pictures go once for the whole table, also when a bad key ends it half-way.
    const juce::ScopeGuard forget { [&] { if (changed) forgetPicturesOfUsers(); } };

    for (luabind::iterator i (table), end; i != end; ++i)
    {
        const luabind::object key = i.key();

        if (luabind::type (key) != LUA_TSTRING)
            throw luabind::cast_failed (key.interpreter(), typeid (juce::String));

        const luabind::object value = *i;
        const int valueType = luabind::type (value);

        // Values other than functions are skipped. storeMethod has to stand to the left of the or:
        // with changed first, nothing after the first stored function would be stored.
        if (valueType == LUA_TFUNCTION)
            changed = storeMethod (juce::String::fromUTF8 (luabind::object_cast<const char*> (key)), value) || changed;
    }
}

namespace
{
    void forgetPicture (juce::Component& user)
    {
        // The user's own picture is wholly out of date, while a parent's is so only where the user
        // lies: a user of 100 by 50 at (10, 20) spoils just that rectangle of its direct parent.
        if (auto* picture = user.getCachedComponentImage())
            picture->invalidateAll();

        // Buffered parents hold the user's pixels in theirs too.
        for (auto* parent = user.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
            if (auto* picture = parent->getCachedComponentImage())
                picture->invalidate (parent->getLocalArea (&user, user.getLocalBounds()));
    }

    void forgetPicturesOfUsers (juce::Component& component, const juce::LookAndFeel& lookAndFeel)
    {
        // A component without a look-and-feel of its own answers with its parent's, so users by
        // inheritance match too. The children are visited even when this one does not match, since
        // each may have its own.
        if (&component.getLookAndFeel() == &lookAndFeel)
            forgetPicture (component);

        for (auto* child : component.getChildren())
            forgetPicturesOfUsers (*child, lookAndFeel);
    }
}

void LookAndFeelBase::forgetPicturesOfUsers()
{
    // Components belong to the message thread; a script thread's change shows at the users' own
    // next repaint.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    auto& desktop = juce::Desktop::getInstance();

    // The leading colons are needed: inside the class the plain name means the member function,
    // which takes no arguments.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i))
            ::forgetPicturesOfUsers (*window, *this);
}

LookAndFeelBase::Entry* LookAndFeelBase::findEntry (const juce::String& name)
{
    // The map's own lookup copies the value; the entry itself is wanted (entries do not move).
    return methods.contains (name) ? &methods.getReference (name) : nullptr;
}

LookAndFeelBase::Entry* LookAndFeelBase::findEntry (const Operation& operation, bool onMessageThread)
{
    if (! onMessageThread)
        return findEntry (operation.name);

    // Read once, before the lookup. If the methods change during the lookup, the slot is stored
    // with the older number and the next call looks again.
    const auto version = methodsVersion.load();

    // Resizing may move the slots, so it comes before the reference below is taken.
    if ((size_t) operation.index >= slots.size())
        slots.resize ((size_t) operation.index + 1);

    auto& slot = slots[(size_t) operation.index];

    // A new slot has version 0 and the methods start at 1, so its first use does a lookup. A null
    // entry is remembered as well, which spares operations without a function the hashing.
    if (slot.version != version)
        slot = { findEntry (operation.name), version };

    return slot.entry;
}

void LookAndFeelBase::reportFailure (const juce::String& name, juce::uint32 generation, const juce::String& text)
{
    auto* entry = findEntry (name);

    // A function replaced while it ran has nothing more to report.
    if (entry == nullptr || entry->generation != generation || entry->failureReported)
        return;

    // Set even when there is no log to write to, so the failure counts as reported from here on.
    entry->failureReported = true;

    if (VorelLog::instance.load() != nullptr)
        VorelLog::log (text, VorelLogLevel::Warn);
}

void LookAndFeelBase::keepResult (const juce::String& name, const luabind::object& result)
{
    // The reference stops Lua from collecting an object the framework still points to. It lasts
    // until the next result is kept or the entry is replaced or removed.
    if (auto* entry = findEntry (name))
        entry->keptResult = result;
}

//==============================================================================
namespace
{
    // Effects handed to the framework; components keep pointers to them for as long as they like.
    juce::OwnedArray<juce::ImageEffectFilter>& keptEffects()
    {
        static juce::OwnedArray<juce::ImageEffectFilter> effects;
        return effects;
    }
}

bool LookAndFeelArguments::keepEffect (lua_State* L, int index, juce::ImageEffectFilter*& result)
{
    result = nullptr;

    if (lua_isnil (L, index))
        return true;

    auto* rep = luabind::detail::get_instance (L, index);

    if (rep == nullptr)
        return false;

    auto* held = holderOf<LookAndFeelScriptOwned<juce::ImageEffectFilter>> (*rep);

    if (held == nullptr)
        return false;

    auto& holder = *held;
    auto* effect = holder.get();
    auto& kept = keptEffects();

    if (effect == nullptr)
        return false;

    // An effect already in the list passes without the ownership test, because release ended the
    // script's ownership when it was first taken.
    if (! kept.contains (effect))
    {
        if (! holder.isOwned())
            return false;

        // Ownership leaves the script value before the list takes it, so the two do not both
        // delete the effect.
        holder.release();
        kept.add (effect);
    }

    result = effect;
    return true;
}

//==============================================================================
juce::Result lookAndFeelFromScript (const luabind::adl::object& value, LookAndFeelBase*& result)
{
    result = nullptr;

    // Nil and an invalid object are a success with a null result; only a value of the wrong kind
    // fails.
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
    // Nil gives null with ok true and no warning; a number gives null with ok false and a warning,
    // so callers must not judge by the pointer alone.
    ok = result.wasOk();

    if (! ok)
        VorelLog::log ("Unable to cast passed LookAndFeel object to anything usable: " + result.getErrorMessage(),
                       VorelLogLevel::Warn);

    return converted;
}

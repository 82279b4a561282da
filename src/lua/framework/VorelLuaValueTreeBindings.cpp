// Script classes of the framework's document trees: "Identifier", "var" and "ValueTree". A tree
// is a handle to a shared node, copied freely. Undo managers, text formats and listeners have no
// script class: scripts pass nil for them (anything else is a script error). Trees are kept as
// deep as the panel readers read them, because the framework copies, compares and writes trees
// recursively; a tree is never made a child of itself or of its own children. Runs on the thread
// that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LXmlElement.h"
#include "lua/framework/VorelLuaFactoryConstructor.h"

namespace
{
    using juce::Identifier;
    using juce::ValueTree;
    using juce::var;

    // Builds messages such as "ValueTree:addChild: the child is invalid". luabind turns the
    // exception into a script error. As it never returns, the checks below need no branch after
    // calling it.
    [[noreturn]] void refuse (const char* member, const std::string& what)
    {
        throw std::runtime_error (std::string ("ValueTree:") + member + ": " + what);
    }

    // Only nil stands for an undo manager, a text format or a listener.
    void checkNil (const luabind::object& value, const char* member, const char* what)
    {
        if (luabind::type (value) != LUA_TNIL)
            refuse (member, std::string ("no script object can stand for ") + what + " (pass nil)");
    }

    // Returns the name it has checked, so that the check can wrap an argument in place and is done
    // before the framework call that uses the name.
    Identifier nameOf (const Identifier& name, const char* member)
    {
        if (name.isNull())
            refuse (member, "a name may not be empty");

        return name;
    }

    bool isValidIdentifier (const juce::String& text)      { return Identifier::isValidIdentifier (text); }
    juce::String identifierText (Identifier& id)            { return id.toString(); }

    // The number of levels below the tree (1 without children); stops counting past the limit.
    int heightOf (const ValueTree& tree, int limit)
    {
        // Bounds the recursion, and with it the stack, for trees of any depth. The result is at
        // most limit + 1, which is enough for checkRoom: called with maxDepth, a tree that is too
        // deep alone gives maxDepth + 1.
        if (limit <= 0)
            return 1;

        int height = 0;

        // The deepest branch counts. For a root with a child that has one child, the levels give
        // 1, then 2, then 3 for the root. Without children the loop leaves 0 and the result is 1.
        for (const auto& child : tree)
            height = juce::jmax (height, heightOf (child, limit - 1));

        return height + 1;
    }

    // Counts the tree itself and then each parent up to the root: a root gives 1, its grandchild
    // 3. The loop ends only because parents form no cycle, which addChild ensures.
    int depthOf (const ValueTree& tree)
    {
        int depth = 1;

        for (auto p = tree.getParent(); p.isValid(); p = p.getParent())
            ++depth;

        return depth;
    }

    // To be called before a child is attached, while its height can still be measured apart from
    // the parent. Taking children away cannot deepen a tree, so the removing functions do not call
    // it.
    void checkRoom (const ValueTree& parent, const ValueTree& child, const char* member)
    {
        constexpr int maxDepth = LXmlElement::maxDepth;

        // The sum is the level the deepest node would have, counted from the root of the whole
        // tree: a parent at depth 3 and a child of height 2 reach level 5. Exactly maxDepth is
        // still allowed.
        if (depthOf (parent) + heightOf (child, maxDepth) > maxDepth)
            refuse (member, "trees may not nest deeper than " + std::to_string (maxDepth) + " levels");
    }

    // An invalid tree has no node to hold properties or children. The functions that add something
    // call this first, so a script gets an error rather than a write that goes nowhere.
    void checkValid (const ValueTree& t, const char* member)
    {
        if (! t.isValid())
            refuse (member, "the tree is invalid");
    }

    bool isEquivalentTo (const ValueTree& t, const ValueTree& other)    { return t.isEquivalentTo (other); }
    bool isValid (const ValueTree& t)                                   { return t.isValid(); }
    // Copies the node with everything below it, and the copy has no parent. The copy constructor
    // that scripts also have gives only a second handle to the same node.
    ValueTree createCopy (const ValueTree& t)                           { return t.createCopy(); }
    Identifier getType (const ValueTree& t)                             { return t.getType(); }
    bool hasType (const ValueTree& t, const Identifier& type)           { return t.hasType (type); }
    // The value d is returned when the property does not exist. The two-argument form after it
    // gives a void variant in that case.
    var getPropertyOr (const ValueTree& t, const Identifier& name, const var& d) { return t.getProperty (name, d); }
    var getProperty (const ValueTree& t, const Identifier& name)        { return t.getProperty (name); }

    // All checks come before the write, so a refused call changes nothing. The returned tree is a
    // handle to the same node, which lets a script chain calls.
    ValueTree setProperty (ValueTree& t, const Identifier& name, const var& value, const luabind::object& undo)
    {
        checkNil (undo, "setProperty", "an undo manager");
        checkValid (t, "setProperty");
        return t.setProperty (nameOf (name, "setProperty"), value, nullptr);
    }

    bool hasProperty (const ValueTree& t, const Identifier& name)       { return t.hasProperty (name); }

    void removeProperty (ValueTree& t, const Identifier& name, const luabind::object& undo)
    {
        checkNil (undo, "removeProperty", "an undo manager");
        // Neither the tree nor the name is checked, since removing from an invalid tree or
        // removing a property that does not exist simply does nothing.
        t.removeProperty (name, nullptr);
    }

    void removeAllProperties (ValueTree& t, const luabind::object& undo)
    {
        checkNil (undo, "removeAllProperties", "an undo manager");
        t.removeAllProperties (nullptr);
    }

    int numProperties (const ValueTree& t)                              { return t.getNumProperties(); }
    Identifier propertyName (const ValueTree& t, int index)             { return t.getPropertyName (index); }
    int numChildren (const ValueTree& t)                                { return t.getNumChildren(); }
    // An index out of range gives an invalid tree, not an error; childWithName and
    // childWithProperty do the same when nothing matches. Scripts test the result with isValid.
    ValueTree child (const ValueTree& t, int index)                     { return t.getChild (index); }
    ValueTree childWithName (const ValueTree& t, const Identifier& type) { return t.getChildWithName (type); }

    ValueTree getOrCreateChild (ValueTree& t, const Identifier& type, const luabind::object& undo)
    {
        checkNil (undo, "getOrCreateChildWithName", "an undo manager");
        checkValid (t, "getOrCreateChildWithName");

        // Looked up before the depth check, because returning a child that is already there adds
        // no level and so works at the deepest level too.
        if (auto existing = t.getChildWithName (type); existing.isValid())
            return existing;

        // A temporary tree of the wanted type stands for the new child, with a height of 1, so a
        // parent already at maxDepth is refused. nameOf runs while the argument is built and stops
        // an empty type before anything is created.
        checkRoom (t, ValueTree (nameOf (type, "getOrCreateChildWithName")), "getOrCreateChildWithName");
        return t.getOrCreateChildWithName (type, nullptr);
    }

    ValueTree childWithProperty (const ValueTree& t, const Identifier& name, const var& value)
    {
        return t.getChildWithProperty (name, value);
    }

    void addChild (ValueTree& t, const ValueTree& newChild, int index, const luabind::object& undo)
    {
        checkNil (undo, "addChild", "an undo manager");
        checkValid (t, "addChild");

        if (! newChild.isValid())
            refuse ("addChild", "the child is invalid");

        // The comparison is by shared node, not by content, so an equal copy may be added.
        // isAChildOf looks through all parents: with root > A > B, adding root to B is refused.
        // This must come before checkRoom, whose walk up the parents relies on there being no
        // cycle.
        if (newChild == t || t.isAChildOf (newChild))
            refuse ("addChild", "a tree cannot become a child of itself or of its own children");

        checkRoom (t, newChild, "addChild");
        // The index is where the child is inserted; a negative one, or one past the end, appends
        // it.
        t.addChild (newChild, index, nullptr);
    }

    void removeChildTree (ValueTree& t, const ValueTree& c, const luabind::object& undo)
    {
        checkNil (undo, "removeChild", "an undo manager");
        // A tree that is not a direct child is not found, and nothing is removed.
        t.removeChild (c, nullptr);
    }

    void removeChildAt (ValueTree& t, int index, const luabind::object& undo)
    {
        checkNil (undo, "removeChild", "an undo manager");
        t.removeChild (index, nullptr);
    }

    void removeAllChildren (ValueTree& t, const luabind::object& undo)
    {
        checkNil (undo, "removeAllChildren", "an undo manager");
        t.removeAllChildren (nullptr);
    }

    // The two indices are treated differently: a wrong source is a script error, a wrong
    // destination is brought into range.
    void moveChild (ValueTree& t, int from, int to, const luabind::object& undo)
    {
        checkNil (undo, "moveChild", "an undo manager");

        // This also covers a tree without children and an invalid one, as no index is below 0.
        // Past this point there is at least one child, so the count minus one used below is a real
        // index.
        if (! juce::isPositiveAndBelow (from, t.getNumChildren()))
            refuse ("moveChild", "there is no child " + std::to_string (from));

        // A negative or too large destination means the last place. With four children, -1 and 9
        // both become 3, and 1 stays 1.
        t.moveChild (from, to < 0 ? t.getNumChildren() - 1 : juce::jmin (to, t.getNumChildren() - 1), nullptr);
    }

    bool isAChildOf (const ValueTree& t, const ValueTree& other)        { return t.isAChildOf (other); }
    int indexOf (const ValueTree& t, const ValueTree& c)                { return t.indexOf (c); }
    ValueTree parentOf (const ValueTree& t)                             { return t.getParent(); }
    // The step is relative: 1 is the next sibling and -1 the one before. Past either end, or for a
    // tree without a parent, the result is invalid.
    ValueTree siblingOf (const ValueTree& t, int delta)                 { return t.getSibling (delta); }

    // The form with an argument, which has to be nil; toXmlStringPlain serves the call without
    // one. Both give the framework's default format.
    juce::String toXmlString (const ValueTree& t, const luabind::object& format)
    {
        checkNil (format, "toXmlString", "a text format");
        return t.toXmlString();
    }

    juce::String toXmlStringPlain (const ValueTree& t)                  { return t.toXmlString(); }
    void writeToStream (const ValueTree& t, juce::OutputStream& out)    { t.writeToStream (out); }

    // Registered for both addListener and removeListener. With nil it does nothing at all, so such
    // calls in a script run through without effect.
    void listenerCall (ValueTree&, const luabind::object& listener)
    {
        checkNil (listener, "addListener", "a tree listener");
    }

    void sendPropertyChange (ValueTree& t, const Identifier& name)      { t.sendPropertyChangeMessage (name); }

    // One constructor for every form: a Lua number would fit the int, 64-bit and double forms alike
    // (and every value the copy form), which the binding layer can only call ambiguous. A number
    // gives a double variant, as everywhere a script value becomes a variant.
    var makeVar (const luabind::object& value)
    {
        // Booleans and numbers are settled by their Lua type before any conversion is tried. A
        // script's 5 therefore becomes the double 5.0, never an int or a text.
        switch (luabind::type (value))
        {
            case LUA_TBOOLEAN:  return var (luabind::object_cast<bool> (value));
            case LUA_TNUMBER:   return var (luabind::object_cast<double> (value));
            default:            break;
        }

        // Takes a Lua string as well as a String object. The nothrow cast gives an empty result
        // for other values, so the next form can be tried.
        if (auto text = luabind::object_cast_nothrow<juce::String> (value))
            return var (*text);

        // luabind converts nil to a null pointer and calls that a success, so the pointer needs
        // its own test; nil then falls through to the error. The copy of a variant that holds an
        // array or object shares it with the original.
        if (auto other = luabind::object_cast_nothrow<var*> (value))
            if (*other != nullptr)
                return **other;

        // Ends with the Lua type name, as in "not nil" or "not table".
        throw std::runtime_error (std::string ("var: made of a boolean, a number, a string, a String or a var, not ")
                                  + lua_typename (value.interpreter(), luabind::type (value)));
    }
}

void VorelLuaManager::wrapValueTree (lua_State* L)
{
    using namespace luabind;
    using juce::String;

    // Kept in a variable because the factory constructor has to be added before the class goes
    // into the module list, where it is registered.
    class_<var> variant ("var");
    VorelLuaFactoryConstructor::add (variant, &makeVar);

    // luabind matches the exact number of arguments, so the nil for an undo manager must be
    // written out: t:removeAllChildren (nil), not t:removeAllChildren(). The number of arguments
    // also selects between the getProperty and the toXmlString forms, while removeChild goes by
    // type, a tree or an index.
    module (L)
    [
        // A Lua string is both the text and the String form of the framework's constructors: one does.
        class_<Identifier> ("Identifier")
            .def (constructor<const String&>())
            .scope
            [
                def ("isValidIdentifier", &isValidIdentifier)
            ]
            .def ("toString", &identifierText),

        variant,

        class_<ValueTree> ("ValueTree")
            .def (constructor<>())
            .def (constructor<const ValueTree&>())
            .def (constructor<const Identifier&>())
            .def ("isEquivalentTo", &isEquivalentTo)
            .def ("isValid", &isValid)
            .def ("createCopy", &createCopy)
            .def ("getType", &getType)
            .def ("hasType", &hasType)
            .def ("getProperty", &getPropertyOr)
            .def ("getProperty", &getProperty)
            .def ("setProperty", &setProperty)
            .def ("hasProperty", &hasProperty)
            .def ("removeProperty", &removeProperty)
            .def ("removeAllProperties", &removeAllProperties)
            .def ("getNumProperties", &numProperties)
            .def ("getPropertyName", &propertyName)
            .def ("getNumChildren", &numChildren)
            .def ("getChild", &child)
            .def ("getChildWithName", &childWithName)
            .def ("getOrCreateChildWithName", &getOrCreateChild)
            .def ("getChildWithProperty", &childWithProperty)
            .def ("addChild", &addChild)
            .def ("removeChild", &removeChildTree)
            .def ("removeChild", &removeChildAt)
            .def ("removeAllChildren", &removeAllChildren)
            .def ("moveChild", &moveChild)
            .def ("isAChildOf", &isAChildOf)
            .def ("indexOf", &indexOf)
            .def ("getParent", &parentOf)
            .def ("getSibling", &siblingOf)
            .def ("toXmlString", &toXmlString)
            .def ("toXmlString", &toXmlStringPlain)
            .def ("writeToStream", &writeToStream)
            .def ("addListener", &listenerCall)
            .def ("removeListener", &listenerCall)
            .def ("sendPropertyChangeMessage", &sendPropertyChange)
    ];
}

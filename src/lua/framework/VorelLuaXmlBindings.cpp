// Script classes of XML: "XmlElement" (handles to elements of a document, see LXmlElement) and
// "XmlDocument". Elements that members give are handles the script owns, nil where the framework
// gives none. Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LXmlElement.h"
#include <cmath>

namespace
{
    using E = LXmlElement;
    using juce::String;
    using juce::XmlElement;

    // A name that XML cannot hold would be written as it is, and the file would not read back.
    void checkName (const String& name, const char* operation)
    {
        // At most 64 characters of the name go into the message, so a long text passed by mistake
        // does not fill the script's error output.
        if (! E::isValidName (name))
            throw std::runtime_error ("XmlElement:" + std::string (operation) + ": \"" + name.substring (0, 64).toStdString()
                                      + "\" is not a name XML can hold");
    }

    // An Identifier must not be made from an empty string, so that case ends as a script error
    // first. Only emptiness is tested here: removeAttribute comes this way and can still remove an
    // attribute whose name setAttribute would refuse.
    juce::Identifier nameOf (const String& name)
    {
        if (name.isEmpty())
            throw std::runtime_error ("XmlElement: an attribute needs a name");

        return juce::Identifier (name);
    }

    // The first call is made only for its test and its result is dropped. It gives an empty name
    // the message about a missing name before checkName can complain that the name is not one XML
    // can hold.
    juce::Identifier newNameOf (const String& name)
    {
        nameOf (name);
        checkName (name, "setAttribute");
        return juce::Identifier (name);
    }

    // Shared by the three ways of writing, so the same arguments give the same text in a string, a
    // stream and a file. The encoding is only named in the header and has no effect without one. A
    // negative wrap length counts as 0, so -5 and 0 write alike, and null line-break characters
    // are how the framework is told to put everything on one line.
    XmlElement::TextFormat formatOf (const String& dtd, bool allOnOneLine, bool includeHeader,
                                     const String& encoding, int lineWrapLength)
    {
        XmlElement::TextFormat format;
        format.dtd = dtd;
        format.customEncoding = encoding;
        format.addDefaultHeader = includeHeader;
        format.lineWrapLength = juce::jmax (0, lineWrapLength);
        format.newLineChars = allOnOneLine ? nullptr : "\r\n";
        return format;
    }

    // The element gets a handle of its own from the start, since it belongs to no document yet.
    // The script receives the handle through adopt (result) in the registration and deletes it.
    E* createTextElement (const String& text)       { return new E (std::unique_ptr<XmlElement> (XmlElement::createTextElement (text))); }

    // ignoreOrder concerns the attributes only; child elements have to match in the same order
    // either way.
    bool isEquivalentTo (const E& e, const E& other, bool ignoreOrder)
    {
        return e.get().isEquivalentTo (&other.get(), ignoreOrder);
    }

    String createDocument (const E& e, const String& dtd, bool allOnOneLine, bool includeHeader,
                           const String& encoding, int lineWrapLength)
    {
        return e.get().toString (formatOf (dtd, allOnOneLine, includeHeader, encoding, lineWrapLength));
    }

    void writeToStream (const E& e, juce::OutputStream& out, const String& dtd, bool allOnOneLine, bool includeHeader,
                        const String& encoding, int lineWrapLength)
    {
        e.get().writeTo (out, formatOf (dtd, allOnOneLine, includeHeader, encoding, lineWrapLength));
    }

    // A file is always written with line breaks and the default header, so scripts are not asked
    // for those two. The framework writes a temporary file first and then puts it in place of the
    // target; false means that one of these steps failed, and the old file is not left half
    // overwritten.
    bool writeToFile (const E& e, const juce::File& file, const String& dtd, const String& encoding, int lineWrapLength)
    {
        return e.get().writeTo (file, formatOf (dtd, false, true, encoding, lineWrapLength));
    }

    String tagName (const E& e)                             { return e.get().getTagName(); }
    String namespaceOf (const E& e)                         { return e.get().getNamespace(); }
    String tagNameWithoutNamespace (const E& e)             { return e.get().getTagNameWithoutNamespace(); }
    bool hasTagName (const E& e, const String& n)           { return e.get().hasTagName (n); }
    bool hasTagNameIgnoringNamespace (const E& e, const String& n) { return e.get().hasTagNameIgnoringNamespace (n); }
    int numAttributes (const E& e)                          { return e.get().getNumAttributes(); }
    // An index outside the attributes gives an empty string, here and in attributeValue, and not
    // an error.
    String attributeName (const E& e, int i)                { return e.get().getAttributeName (i); }
    String attributeValue (const E& e, int i)               { return e.get().getAttributeValue (i); }
    bool hasAttribute (const E& e, const String& n)         { return e.get().hasAttribute (n); }
    // A missing attribute and an empty one both give an empty string; a script that must tell them
    // apart asks hasAttribute or uses the form with a default.
    String stringAttribute (const E& e, const String& n)    { return e.get().getStringAttribute (n); }
    // The default stands in only for a missing attribute. One that is present but empty gives the
    // empty string.
    String stringAttributeOr (const E& e, const String& n, const String& d) { return e.get().getStringAttribute (n, d); }
    bool compareAttribute (const E& e, const String& n, const String& v, bool ignoreCase) { return e.get().compareAttribute (n, v, ignoreCase); }
    // The default is for a missing attribute, not for unreadable text: with a default of 5, "abc"
    // gives 0 and "12abc" gives 12.
    int intAttribute (const E& e, const String& n, int d)               { return e.get().getIntAttribute (n, d); }
    double doubleAttribute (const E& e, const String& n, double d)      { return e.get().getDoubleAttribute (n, d); }
    // The framework looks at the first character that is not a space: 1, t or y in either case
    // means true. So "yes" is true, while "on" is false whatever the default is.
    bool boolAttribute (const E& e, const String& n, bool d)            { return e.get().getBoolAttribute (n, d); }
    // Shares the script name setAttribute with setNumber; the type of the value decides which of
    // the two runs.
    void setText (E& e, const String& n, const String& v)               { e.get().setAttribute (newNameOf (n), v); }

    // One form for numbers (a script's number fits both the integer and the floating one equally):
    // a whole number is written as an integer, anything else as the framework writes a double.
    // The framework prints NaN as the C library does ("-nan" with the sign bit set): NaN and the
    // infinities are written as "nan", "inf" and "-inf", which its reader gives back.
    void setNumber (E& e, const String& n, double v)
    {
        // The limit is 2 to the power of 31, so a whole number of smaller magnitude fits an int
        // and the cast cannot overflow. 3.0 is written as "3"; 2.5 fails the floor test and goes
        // out as a double. -2147483648.0 also takes the double path, although an int could hold
        // it, because its magnitude is not below the limit.
        if (std::isnan (v))
            e.get().setAttribute (newNameOf (n), "nan");
        else if (std::isinf (v))
            e.get().setAttribute (newNameOf (n), v > 0 ? "inf" : "-inf");
        else if (std::floor (v) == v && std::abs (v) < 2147483648.0)
            e.get().setAttribute (newNameOf (n), (int) v);
        else
            e.get().setAttribute (newNameOf (n), v);
    }

    void removeAttribute (E& e, const String& n)            { e.get().removeAttribute (nameOf (n)); }
    void removeAllAttributes (E& e)                         { e.get().removeAllAttributes(); }

    E* firstChild (const E& e)                              { return e.handleToChild (e.get().getFirstChildElement()); }
    E* nextElement (const E& e)                             { return e.handleToSibling (e.get().getNextElement()); }
    E* nextElementWithTagName (const E& e, const String& n) { return e.handleToSibling (e.get().getNextElementWithTagName (n)); }
    int numChildren (const E& e)                            { return e.get().getNumChildElements(); }
    // The framework follows the chain of siblings from the first child to reach an index. A loop
    // over all indices therefore walks the chain again each time, while getFirstChildElement
    // followed by getNextElement passes each child once.
    E* childAt (const E& e, int i)                          { return e.handleToChild (e.get().getChildElement (i)); }
    E* childByName (const E& e, const String& n)            { return e.handleToChild (e.get().getChildByName (n)); }
    E* childByAttribute (const E& e, const String& n, const String& v) { return e.handleToChild (e.get().getChildByAttribute (n, v)); }

    // Adding copies the element in; the handle passed then refers to the copy (see LXmlElement),
    // unless it is the element added to: an element added to itself adds a copy of what it was.
    XmlElement* copyOf (const E& child)                     { return new XmlElement (child.get()); }

    // The elements are compared, not the handles, so a second handle to the same element counts as
    // the element itself. Without the test, adding an element to itself would move the script's
    // handle down to the new copy, and its next call would change the child in place of the
    // parent.
    void referToCopy (const E& e, E& child, XmlElement* copy)
    {
        if (&child.get() != &e.get())
            child.referTo (e, copy);
    }

    // The room is checked before the copy is made, so a refusal leaves the tree as it was and no
    // copy to free. From addChildElement on, the tree owns the copy.
    void addChild (E& e, E& child)
    {
        e.checkRoomFor (child.get(), "addChildElement");
        // The copy is complete before it is linked in, which is what lets an element be added to
        // itself: with children a and b, the copy holds a and b, and the element then holds a, b
        // and the copy.
        auto* copy = copyOf (child);
        e.get().addChildElement (copy);
        referToCopy (e, child, copy);
    }

    // The index counts from 0 and names the place the copy will have. With two children, 1 puts it
    // between them, and 10, being past the end, puts it last.
    void insertChild (E& e, E& child, int index)
    {
        e.checkRoomFor (child.get(), "insertChildElement");
        auto* copy = copyOf (child);
        e.get().insertChildElement (copy, index);
        referToCopy (e, child, copy);
    }

    // The copy becomes the first child, so prepending a, b and c in turn leaves them in the order
    // c, b, a.
    void prependChild (E& e, E& child)
    {
        e.checkRoomFor (child.get(), "prependChildElement");
        auto* copy = copyOf (child);
        e.get().prependChildElement (copy);
        referToCopy (e, child, copy);
    }

    // Unlike the adding functions this one copies nothing: the framework makes the element inside
    // the tree, and the handle returned refers to that element.
    E* createNewChild (E& e, const String& tag)
    {
        if (tag.isEmpty())
            throw std::runtime_error ("XmlElement: an element needs a tag name");

        // Both checks come before the tree is touched, so a name or size that is refused leaves no
        // empty element behind. The count of 1 is the single new element.
        checkName (tag, "createNewChildElement");
        e.checkRoomFor (1, "createNewChildElement");
        return e.handleToChild (e.get().createNewChildElement (tag));
    }

    // Only a child of this very element (of the same document) is replaced or removed.
    bool isOwnChild (const E& e, const E& child)
    {
        if (! e.isInSameDocument (child))
            return false;

        // Identity decides, not content: two children with the same tag and attributes are still
        // told apart.
        auto* wanted = &child.get();

        // Only direct children are visited, so a grandchild gives false and the caller leaves it
        // alone.
        for (auto* c = e.get().getFirstChildElement(); c != nullptr; c = c->getNextElement())
            if (c == wanted)
                return true;

        return false;
    }

    bool replaceChild (E& e, const E& current, E& replacement)
    {
        if (! isOwnChild (e, current))
            return false;

        // The copy is taken while the current child still exists, because the framework deletes
        // that child when it puts the copy in its place. A replacement that is the current child,
        // or lies inside it, is therefore copied in time.
        e.checkRoomFor (replacement.get(), "replaceChildElement");
        auto* copy = copyOf (replacement);

        if (! e.get().replaceChildElement (&current.get(), copy))
        {
            // When the framework refuses, it has not taken the copy over, so it is still owned
            // here and would leak.
            delete copy;
            return false;
        }

        // The handle is pointed at the copy last, after the removal has been noted, so a
        // replacement handle that referred to the deleted child ends on an element that is in the
        // tree.
        e.elementsWereRemoved();
        replacement.referTo (e, copy);
        return true;
    }

    void removeChild (E& e, E& child, bool deleteIt)
    {
        if (! isOwnChild (e, child))
            return;

        // The pointer is fetched while the element is still part of the tree; the steps after the
        // removal use it and do not ask the handle again.
        auto* element = &child.get();
        // With false the framework only unlinks the element. It is still alive when
        // elementsWereRemoved runs, and from here on this function has to see to it.
        e.get().removeChildElement (element, false);
        e.elementsWereRemoved();

        // One of the two branches must take the unlinked element, or it would leak: it is deleted
        // together with everything below it, or the handle passed in keeps it as a document of its
        // own.
        if (deleteIt)
            delete element;
        else
            child.becomeDocument (element);
    }

    // Whatever takes elements out of the tree has to call elementsWereRemoved afterwards, as the
    // functions here do; a new removing function needs the same call.
    void deleteAllChildren (E& e)                           { e.get().deleteAllChildElements(); e.elementsWereRemoved(); }
    // Only direct children with the tag are deleted; elements of that name further down stay,
    // unless their parent goes.
    void deleteAllChildrenWithTagName (E& e, const String& n) { e.get().deleteAllChildElementsWithTagName (n); e.elementsWereRemoved(); }

    bool containsChild (const E& e, const E& child)
    {
        return e.isInSameDocument (child) && e.get().containsChildElement (&child.get());
    }

    E* findParentOf (E& e, const E& child)
    {
        if (! e.isInSameDocument (child))
            return nullptr;

        // The search goes down through the whole subtree of e. For a direct child the answer is e
        // itself; for a grandchild it is the child between them. For e itself, or an element
        // outside its subtree, the framework finds none.
        return e.handleTo (e.get().findParentElementOf (&child.get()));
    }

    bool isTextElement (const E& e)                         { return e.get().isTextElement(); }
    // Gives the text of a text element only; for an element that merely contains text it is empty,
    // and getAllSubText is the one to use.
    String text (const E& e)                                { return e.get().getText(); }
    // The framework expects setText on text elements only, so on other elements the call does
    // nothing.
    void setTextOf (E& e, const String& t)                  { if (e.get().isTextElement()) e.get().setText (t); }
    // Joins the text of all levels in document order: an element holding "one" and then a child
    // holding "two" gives "onetwo".
    String allSubText (const E& e)                          { return e.get().getAllSubText(); }
    // The default is for a missing child; a child that is there without text gives an empty
    // string.
    String childAllSubText (const E& e, const String& tag, const String& d) { return e.get().getChildElementAllSubText (tag, d); }
    void addTextElement (E& e, const String& t)
    {
        // Every call adds a further text element, which counts as one towards the room, and leaves
        // existing text as it is.
        e.checkRoomFor (1, "addTextElement");
        e.get().addTextElement (t);
    }
    void deleteAllTextElements (E& e)                       { e.get().deleteAllTextElements(); e.elementsWereRemoved(); }

    String lastParseError (const juce::XmlDocument& d)      { return d.getLastParseError(); }
    // Works on parsing done after the call, so it has to be set first. When ignoring is on, text
    // of nothing but white space between elements is left out.
    void ignoreEmptyTextElements (juce::XmlDocument& d, bool ignore)    { d.setEmptyTextElementsIgnored (ignore); }
}

void VorelLuaManager::wrapXmlElement (lua_State* L)
{
    using namespace luabind;
    using juce::XmlDocument;

    // Functions that return a new handle are registered with adopt (result), which makes the
    // script its owner; a new one without it would leave handles that nobody deletes. There are no
    // default arguments: apart from the two forms of getStringAttribute, a script passes each
    // argument the function lists.
    module (L)
    [
        class_<E> ("XmlElement")
            .def (constructor<const String&>())
            .def (constructor<const E&>())
            .scope
            [
                def ("createTextElement", &createTextElement, adopt (result))
            ]
            .def ("isEquivalentTo", &isEquivalentTo)
            .def ("createDocument", &createDocument)
            .def ("writeToStream", &writeToStream)
            .def ("writeToFile", &writeToFile)
            .def ("getTagName", &tagName)
            .def ("getNamespace", &namespaceOf)
            .def ("getTagNameWithoutNamespace", &tagNameWithoutNamespace)
            .def ("hasTagName", &hasTagName)
            .def ("hasTagNameIgnoringNamespace", &hasTagNameIgnoringNamespace)
            .def ("getNumAttributes", &numAttributes)
            .def ("getAttributeName", &attributeName)
            .def ("getAttributeValue", &attributeValue)
            .def ("hasAttribute", &hasAttribute)
            .def ("getStringAttribute", &stringAttribute)
            .def ("getStringAttribute", &stringAttributeOr)
            .def ("compareAttribute", &compareAttribute)
            .def ("getIntAttribute", &intAttribute)
            .def ("getDoubleAttribute", &doubleAttribute)
            .def ("getBoolAttribute", &boolAttribute)
            .def ("setAttribute", &setText)
            .def ("setAttribute", &setNumber)
            .def ("removeAttribute", &removeAttribute)
            .def ("removeAllAttributes", &removeAllAttributes)
            .def ("getFirstChildElement", &firstChild, adopt (result))
            .def ("getNextElement", &nextElement, adopt (result))
            .def ("getNextElementWithTagName", &nextElementWithTagName, adopt (result))
            .def ("getNumChildElements", &numChildren)
            .def ("getChildElement", &childAt, adopt (result))
            .def ("getChildByName", &childByName, adopt (result))
            .def ("getChildByAttribute", &childByAttribute, adopt (result))
            .def ("addChildElement", &addChild)
            .def ("insertChildElement", &insertChild)
            .def ("prependChildElement", &prependChild)
            .def ("createNewChildElement", &createNewChild, adopt (result))
            .def ("replaceChildElement", &replaceChild)
            .def ("removeChildElement", &removeChild)
            .def ("deleteAllChildElements", &deleteAllChildren)
            .def ("deleteAllChildElementsWithTagName", &deleteAllChildrenWithTagName)
            .def ("containsChildElement", &containsChild)
            .def ("findParentElementOf", &findParentOf, adopt (result))
            .def ("isTextElement", &isTextElement)
            .def ("getText", &text)
            .def ("setText", &setTextOf)
            .def ("getAllSubText", &allSubText)
            .def ("getChildElementAllSubText", &childAllSubText)
            .def ("addTextElement", &addTextElement)
            .def ("deleteAllTextElements", &deleteAllTextElements),

        class_<XmlDocument> ("XmlDocument")
            .def (constructor<const String&>())
            .def (constructor<const juce::File&>())
            .def ("getLastParseError", &lastParseError)
            .def ("setEmptyTextElementsIgnored", &ignoreEmptyTextElements)
    ];
}

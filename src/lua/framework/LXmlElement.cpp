/*
 * Gives scripts handles to XML elements that notice when their element is gone. The handles to one
 * document share a Document, whose removals count goes up when elements may have been deleted;
 * get() compares it with the count the handle last saw and searches the tree only when the two
 * differ. checkRoomFor belongs before a copy is added and referTo after it, while becomeDocument
 * moves an unlinked element to a Document of its own. Each handle caches its level, with 0 for not
 * yet known.
 */
#include "lua/framework/LXmlElement.h"

#include <utility>
#include <vector>

namespace
{
    // The level at which wanted lies below root (root itself: 1), 0 when it is not there. Compares
    // addresses only: the element looked for may have been freed. Without recursion, as a document
    // given by a script is searched.
    int levelOf (const juce::XmlElement& root, const juce::XmlElement* wanted)
    {
        std::vector<std::pair<const juce::XmlElement*, int>> open { { &root, 1 } };

        while (! open.empty())
        {
            // Copied out before the pop, as a reference into the vector would dangle after it.
            const auto [e, level] = open.back();
            open.pop_back();

            if (e == wanted)
                return level;

            // Each child waits with its own level, so the order of the visit does not affect the
            // result: a grandchild of the root gets 3.
            for (auto* child = e->getFirstChildElement(); child != nullptr; child = child->getNextElement())
                open.emplace_back (child, level + 1);
        }

        return 0;
    }

    bool holds (const juce::XmlElement& parent, const juce::XmlElement* wanted)
    {
        // Level 1 is the parent itself, so only elements below it count as held.
        return levelOf (parent, wanted) > 1;
    }

    // The number of levels of an element with its children (1 without children).
    int heightOf (const juce::XmlElement& top)
    {
        std::vector<std::pair<const juce::XmlElement*, int>> open { { &top, 1 } };
        int height = 0;

        while (! open.empty())
        {
            const auto [e, level] = open.back();
            open.pop_back();
            height = juce::jmax (height, level);

            for (auto* child = e->getFirstChildElement(); child != nullptr; child = child->getNextElement())
                open.emplace_back (child, level + 1);
        }

        return height;
    }
}

bool LXmlElement::isValidName (const juce::String& name)
{
    // The XML name characters: letters, '_' and ':' first, then digits, '-', '.' and the combining
    // marks as well; every character beyond ASCII that the framework's writer passes on as it is.
    auto isStart = [] (juce::juce_wchar c)
    {
        return c == ':' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c >= 0xc0 && c != 0xd7 && c != 0xf7 && c <= 0x2ff) || (c >= 0x370 && c <= 0x1fff && c != 0x37e)
            || (c >= 0x200c && c <= 0x200d) || (c >= 0x2070 && c <= 0x218f) || (c >= 0x2c00 && c <= 0x2fef)
            || (c >= 0x3001 && c <= 0xd7ff) || (c >= 0xf900 && c <= 0xfdcf) || (c >= 0xfdf0 && c <= 0xfffd)
            || (c >= 0x10000 && c <= 0xeffff);
    };

    auto isBody = [&isStart] (juce::juce_wchar c)
    {
        return isStart (c) || c == '-' || c == '.' || c == 0xb7 || (c >= '0' && c <= '9')
            || (c >= 0x300 && c <= 0x36f) || (c >= 0x203f && c <= 0x2040);
    };

    auto t = name.getCharPointer();

    // The emptiness test must come first, as getAndAdvance would step past the terminator. It also
    // consumes the first character, so the loop starts at the second: "a-1" passes, "1a" fails
    // here.
    if (t.isEmpty() || ! isStart (t.getAndAdvance()))
        return false;

    while (! t.isEmpty())
        if (! isBody (t.getAndAdvance()))
            return false;

    return true;
}

// The delegated constructor runs before the body can test the name, so a bad name is replaced by a
// valid one for that moment; the body then throws and the element is freed with its document.
LXmlElement::LXmlElement (const juce::String& tagName)
    : LXmlElement (std::make_unique<juce::XmlElement> (isValidName (tagName) ? tagName : juce::String ("element")))
{
    // The framework asserts on an element without a name; such a name, or one that XML cannot hold,
    // also writes no valid XML.
    if (tagName.isEmpty())
        throw std::runtime_error ("XmlElement: an element needs a tag name");

    // The message quotes at most 64 characters, however long the script's text is.
    if (! isValidName (tagName))
        throw std::runtime_error ("XmlElement: \"" + tagName.substring (0, 64).toStdString() + "\" is not a name XML can hold");
}

LXmlElement::LXmlElement (std::unique_ptr<juce::XmlElement> e)
    : document (std::make_shared<Document>())
{
    document->root = std::move (e);
    element = document->root.get();
    depth = 1;
}

// get() throws if the other handle's element is gone, so only a live element is copied.
LXmlElement::LXmlElement (const LXmlElement& other)
    : LXmlElement (std::make_unique<juce::XmlElement> (other.get()))
{
}

// checkedAt reads the member document, since doc has been moved from by then; this relies on
// document being declared before checkedAt. The element counts as checked, so the caller must pass
// one that is in the document now.
LXmlElement::LXmlElement (std::shared_ptr<Document> doc, juce::XmlElement* e, int level)
    : document (std::move (doc)), element (e), checkedAt (document->removals), depth (level)
{
}

LXmlElement* LXmlElement::handleTo (juce::XmlElement* e) const
{
    // The level is left open with 0, as the element may lie anywhere in the document. The caller
    // takes over the new handle.
    return e != nullptr ? new LXmlElement (document, e, 0) : nullptr;
}

LXmlElement* LXmlElement::handleToChild (juce::XmlElement* child) const
{
    // A known level is passed on without a search: from the root at 1 the child gets 2. An unknown
    // level stays unknown.
    return child != nullptr ? new LXmlElement (document, child, depth > 0 ? depth + 1 : 0) : nullptr;
}

LXmlElement* LXmlElement::handleToSibling (juce::XmlElement* sibling) const
{
    return sibling != nullptr ? new LXmlElement (document, sibling, depth) : nullptr;
}

int LXmlElement::getDepth() const
{
    // get() throws for an element that is gone, so the search runs only for one that is still in
    // the tree.
    if (depth == 0)
        depth = juce::jmax (1, levelOf (*document->root, &get()));

    return depth;
}

void LXmlElement::checkRoomFor (const juce::XmlElement& subtree, const char* operation) const
{
    checkRoomFor (heightOf (subtree), operation);
}

void LXmlElement::checkRoomFor (int levels, const char* operation) const
{
    // The subtree's top would lie one level below this element, so the deepest level is the plain
    // sum: an element at level 200 takes a subtree of 56 levels (256), but not one of 57.
    if (getDepth() + levels > maxDepth)
        throw std::runtime_error ("XmlElement:" + std::string (operation) + ": elements may not nest deeper than "
                                  + std::to_string (maxDepth) + " levels");
}

juce::XmlElement& LXmlElement::get() const
{
    if (checkedAt != document->removals)
    {
        // The root needs no search. For the others the address is looked up in the tree without
        // being followed, as it may point to freed memory. When this throws, checkedAt keeps its
        // old value, so the next use is checked again.
        if (element != document->root.get() && (document->root == nullptr || ! holds (*document->root, element)))
            throw std::runtime_error ("XmlElement: this element was deleted or taken out of its document");

        checkedAt = document->removals;
    }

    return *element;
}

// The handle lets go of its former document, which is freed if no other handle holds it. The copy
// has just been added, so the present removals count is taken as checked, and its level is found
// when next needed.
void LXmlElement::referTo (const LXmlElement& documentHandle, juce::XmlElement* e)
{
    document = documentHandle.document;
    element = e;
    checkedAt = document->removals;
    depth = 0;
}

// The new document takes ownership, so the element must already be unlinked from its parent or it
// would be freed twice. A removal has to be counted before this call: afterwards
// elementsWereRemoved would count it in the new document, and the handles left in the old one
// would not check again.
void LXmlElement::becomeDocument (juce::XmlElement* unlinked)
{
    auto own = std::make_shared<Document>();
    own->root.reset (unlinked);
    document = std::move (own);
    element = unlinked;
    checkedAt = 0;
    depth = 1;
}

#pragma once

#include "lua/VorelLuaBinding.h"
#include <memory>

// An XML element as scripts hold it ("XmlElement"): a handle to one element of a document that
// the handles share. The framework's elements own their children and delete them with themselves,
// so a script that kept a child of a document it dropped, or of an element it deleted, would use
// freed memory; a handle instead keeps its whole document alive, and every use first checks that
// its element is still part of that document (a deleted one gives a script error). An element
// added to another is copied into it, and the handle that was passed then refers to the copy, so
// the script keeps working on what the document holds and every element is freed exactly once.
// The framework frees, copies and writes elements recursively, so a script may not nest elements
// deeper than the panel readers read them (maxDepth levels): adding a child that would reach past it
// is a script error.
// One thread at a time: the thread that runs the script.
class LXmlElement
{
public:
    // As deep as the panel file readers nest; the stack holds that many levels of every recursion.
    static constexpr int maxDepth = 256;

    // A new document of one element.
    explicit LXmlElement (const juce::String& tagName);
    explicit LXmlElement (std::unique_ptr<juce::XmlElement> element);

    // A deep copy, as a document of its own.
    LXmlElement (const LXmlElement& other);

    // Whether the text is a name that XML can hold (of an element or an attribute).
    static bool isValidName (const juce::String& name);

    // A handle to an element of this handle's document (null: none): any element, a child of this
    // handle's element, or one of its siblings.
    LXmlElement* handleTo (juce::XmlElement* element) const;
    LXmlElement* handleToChild (juce::XmlElement* child) const;
    LXmlElement* handleToSibling (juce::XmlElement* sibling) const;

    // Throws (a script error naming the operation) when the given element with its children, added
    // below this handle's element, would nest deeper than maxDepth.
    void checkRoomFor (const juce::XmlElement& subtree, const char* operation) const;
    void checkRoomFor (int levels, const char* operation) const;

    // The element, checked to be part of its document still; throws (a script error) otherwise.
    juce::XmlElement& get() const;

    // The document's element that this handle's element is a copy of: call after copying it in.
    void referTo (const LXmlElement& documentHandle, juce::XmlElement* element);

    // The element is taken out of its document (it has been unlinked) and becomes a document of
    // its own.
    void becomeDocument (juce::XmlElement* unlinkedElement);

    // Elements of the document may have been deleted: handles check again on their next use.
    void elementsWereRemoved() const        { ++document->removals; }

    bool isInSameDocument (const LXmlElement& other) const     { return document == other.document; }

private:
    struct Document
    {
        std::unique_ptr<juce::XmlElement> root;
        juce::uint64 removals = 0;      // counts the changes that may have deleted an element
    };

    LXmlElement (std::shared_ptr<Document> doc, juce::XmlElement* element, int depth);

    // The level of the element in its document (the root is 1), found once.
    int getDepth() const;

    std::shared_ptr<Document> document;
    juce::XmlElement* element = nullptr;
    mutable juce::uint64 checkedAt = 0;
    mutable int depth = 0;      // 0 while not yet known

    LXmlElement& operator= (const LXmlElement&) = delete;
    JUCE_LEAK_DETECTOR (LXmlElement)
};

#include "lua/framework/LXmlElement.h"

namespace
{
    // Compares addresses only: the element looked for may have been freed.
    bool holds (const juce::XmlElement& parent, const juce::XmlElement* wanted)
    {
        for (auto* child = parent.getFirstChildElement(); child != nullptr; child = child->getNextElement())
            if (child == wanted || holds (*child, wanted))
                return true;

        return false;
    }
}

LXmlElement::LXmlElement (const juce::String& tagName)
    : LXmlElement (std::make_unique<juce::XmlElement> (tagName.isNotEmpty() ? tagName : juce::String ("element")))
{
    // The framework asserts on an element without a name; such a name also writes no valid XML.
    if (tagName.isEmpty())
        throw std::runtime_error ("XmlElement: an element needs a tag name");
}

LXmlElement::LXmlElement (std::unique_ptr<juce::XmlElement> e)
    : document (std::make_shared<Document>())
{
    document->root = std::move (e);
    element = document->root.get();
}

LXmlElement::LXmlElement (const LXmlElement& other)
    : LXmlElement (std::make_unique<juce::XmlElement> (other.get()))
{
}

LXmlElement::LXmlElement (std::shared_ptr<Document> doc, juce::XmlElement* e)
    : document (std::move (doc)), element (e), checkedAt (document->removals)
{
}

LXmlElement* LXmlElement::handleTo (juce::XmlElement* e) const
{
    if (e == nullptr)
        return nullptr;

    return new LXmlElement (document, e);
}

juce::XmlElement& LXmlElement::get() const
{
    if (checkedAt != document->removals)
    {
        if (element != document->root.get() && (document->root == nullptr || ! holds (*document->root, element)))
            throw std::runtime_error ("XmlElement: this element was deleted or taken out of its document");

        checkedAt = document->removals;
    }

    return *element;
}

void LXmlElement::referTo (const LXmlElement& documentHandle, juce::XmlElement* e)
{
    document = documentHandle.document;
    element = e;
    checkedAt = document->removals;
}

void LXmlElement::becomeDocument (juce::XmlElement* unlinked)
{
    auto own = std::make_shared<Document>();
    own->root.reset (unlinked);
    document = std::move (own);
    element = unlinked;
    checkedAt = 0;
}

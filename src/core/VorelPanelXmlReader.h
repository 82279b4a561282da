#pragma once

#include "core/VorelFramework.h"

// Reads panel XML text straight into a value tree, in one pass over its bytes and without building
// an XML element tree first. Each distinct name is looked up in the framework's shared identifier
// pool once per read instead of once per attribute. It takes the forms panel files are written in
// (a declaration, comments, elements with quoted attributes, the five entities and character
// references, text and CDATA, which a tree has no place for) and gives exactly the tree the
// framework's parser and tree conversion give for them. Anything it is not sure of (a DTD,
// processing instructions inside elements, malformed or cut-short markup, unknown references,
// names outside ASCII, nesting beyond the limit, a property named twice, a damaged binary
// attribute) it leaves to the framework's path, which also says why a text is refused.
// Stateless; any thread.
class VorelPanelXmlReader
{
public:
    // More attributes than any panel element has: the tree's property set is searched on every
    // insertion, so an element beyond this is left to the framework's path.
    static constexpr int maxAttributesPerElement = 1024;

    // True with the tree in result when the text was read; false, result untouched, when the text
    // must go through the framework's path. The text is well-formed UTF-8 of the given length in bytes.
    static bool read (const char* text, size_t length, juce::ValueTree& result);
};

#include "core/VorelPanelXmlReader.h"
#include "core/VorelPanelFileFormat.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
    // The characters the framework's parser takes in a name, ASCII only: letters, digits, "_", "-",
    // ":" and ".". A name that goes on with a byte beyond ASCII is left to the framework's path.
    constexpr bool isNameChar (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-' || c == ':' || c == '.';
    }

    // The white space of panel files. The parser takes more (vertical tab, form feed, Unicode
    // spaces) but the structure check reads those differently; they go the framework's path.
    constexpr bool isSpace (char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }

    void appendUTF8 (std::string& out, juce::uint32 c)
    {
        if (c < 0x80)
        {
            out += (char) c;
        }
        else if (c < 0x800)
        {
            out += (char) (0xc0 | (c >> 6));
            out += (char) (0x80 | (c & 0x3f));
        }
        else if (c < 0x10000)
        {
            out += (char) (0xe0 | (c >> 12));
            out += (char) (0x80 | ((c >> 6) & 0x3f));
            out += (char) (0x80 | (c & 0x3f));
        }
        else
        {
            out += (char) (0xf0 | (c >> 18));
            out += (char) (0x80 | ((c >> 12) & 0x3f));
            out += (char) (0x80 | ((c >> 6) & 0x3f));
            out += (char) (0x80 | (c & 0x3f));
        }
    }

    // One read: the position in the text, the names met so far and a buffer for values with
    // references. Every function returns false when the text is for the framework's path.
    struct XmlTextReader
    {
        XmlTextReader (const char* text, size_t length) : p (text), end (text + length) {}

        const char* p;
        const char* const end;

        // A name's identifier, and the element that last set a property of that name (a second
        // one in the same element is a name written twice).
        struct Name
        {
            juce::Identifier id;
            juce::uint32 element = 0;
        };

        // FNV-1a: names are short, and the library's hash is made for long keys.
        struct NameHash
        {
            size_t operator() (std::string_view key) const noexcept
            {
                juce::uint32 hash = 2166136261u;

                for (const auto c : key)
                    hash = (hash ^ (juce::uint8) c) * 16777619u;

                return hash;
            }
        };

        // Keyed by the name's bytes in the text, which outlives the read.
        std::unordered_map<std::string_view, Name, NameHash> names { 256 };
        juce::uint32 elementNumber = 0;
        std::string decoded;

        Name& nameFor (const char* start, const char* finish)
        {
            const std::string_view key (start, (size_t) (finish - start));
            auto found = names.find (key);

            if (found == names.end())
                found = names.emplace (key, Name { juce::Identifier (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (finish)), 0 }).first;

            return found->second;
        }

        bool startsWith (const char* at, const char* what, size_t n) const noexcept
        {
            return (size_t) (end - at) >= n && memcmp (at, what, n) == 0;
        }

        void skipSpaces() noexcept
        {
            while (p < end && isSpace (*p))
                ++p;
        }

        // Past the terminator, which must come before the end and, when refused, before any "<?"
        // (the structure check counts an instruction there as one inside the elements).
        bool skipPast (const char* terminator, size_t n, bool refuseInstructions)
        {
            for (auto* q = p; q + n <= end; ++q)
            {
                if (memcmp (q, terminator, n) == 0)
                {
                    p = q + n;
                    return true;
                }

                if (refuseInstructions && q[0] == '<' && q[1] == '?')
                    return false;
            }

            return false;
        }

        // Before the root element: white space, comments and the declaration or other processing
        // instructions, which the parser passes over. Stops at the "<" of the root element.
        bool skipProlog()
        {
            for (;;)
            {
                skipSpaces();

                if (p + 1 >= end || *p != '<')
                    return false;

                if (startsWith (p, "<!--", 4))
                {
                    p += 4;

                    if (! skipPast ("-->", 3, false))
                        return false;
                }
                else if (p[1] == '?')
                {
                    p += 2;

                    if (! skipPast ("?>", 2, false))
                        return false;
                }
                else
                {
                    return isNameChar (p[1]);
                }
            }
        }

        // After the root element: white space and comments only.
        bool skipEpilog()
        {
            for (;;)
            {
                skipSpaces();

                if (p == end)
                    return true;

                if (! startsWith (p, "<!--", 4))
                    return false;

                p += 4;

                if (! skipPast ("-->", 3, true))
                    return false;
            }
        }

        // At "&": one of the five entities in any case, as the parser compares them, or a
        // reference to a character XML can hold, appended as UTF-8 (when out is given).
        bool readReference (std::string* out)
        {
            const char* q = p + 1;

            if (q < end && *q == '#')
            {
                ++q;
                const bool hex = q < end && (*q == 'x' || *q == 'X');

                if (hex)
                    ++q;

                juce::uint32 value = 0;
                int digits = 0;

                for (; q < end; ++q)
                {
                    const int digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *q)
                                          : (*q >= '0' && *q <= '9' ? *q - '0' : -1);

                    if (digit < 0)
                        break;

                    if (++digits > 8)
                        return false;

                    value = value * (hex ? 16u : 10u) + (juce::uint32) digit;
                }

                if (digits == 0 || q >= end || *q != ';' || value < 1 || value > 0x10ffff
                     || (value >= 0xd800 && value <= 0xdfff) || value == 0xfffe || value == 0xffff)
                    return false;

                if (out != nullptr)
                    appendUTF8 (*out, value);

                p = q + 1;
                return true;
            }

            struct Entity { const char* name; size_t length; char character; };
            static constexpr Entity entities[] = { { "amp;", 4, '&' }, { "quot;", 5, '"' }, { "apos;", 5, '\'' },
                                                   { "lt;", 3, '<' }, { "gt;", 3, '>' } };

            for (const auto& entity : entities)
            {
                if ((size_t) (end - q) < entity.length)
                    continue;

                bool same = true;

                for (size_t i = 0; i < entity.length && same; ++i)
                    same = juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) (unsigned char) q[i]) == (juce::juce_wchar) entity.name[i];

                if (same)
                {
                    if (out != nullptr)
                        *out += entity.character;

                    p = q + entity.length;
                    return true;
                }
            }

            return false;
        }

        // At the opening quote: the value as the parser keeps it (every character as it stands,
        // references replaced).
        bool readQuotedValue (juce::String& value, bool& hadReference)
        {
            const auto quote = *p++;
            const char* start = p;
            hadReference = false;
            decoded.clear();

            for (;;)
            {
                if (p >= end)
                    return false;

                const auto c = *p;

                if (c == quote)
                    break;

                if (c == '&')
                {
                    decoded.append (start, (size_t) (p - start));

                    if (! readReference (&decoded))
                        return false;

                    hadReference = true;
                    start = p;
                    continue;
                }

                // The structure check takes an instruction even inside a value as one inside the elements.
                if ((c == '<' && p + 1 < end && p[1] == '?') || c == 0)
                    return false;

                ++p;
            }

            if (hadReference)
            {
                decoded.append (start, (size_t) (p - start));
                value = juce::String (juce::CharPointer_UTF8 (decoded.data()), juce::CharPointer_UTF8 (decoded.data() + decoded.size()));
            }
            else if (p > start)
            {
                value = juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (p));
            }

            ++p;
            return true;
        }

        // After the tag name: the attributes up to ">" or "/>", each set as a property in order, a
        // "base64:" one decoded to binary data as the framework's tree conversion does.
        bool readAttributes (juce::ValueTree& element, bool& closesItself)
        {
            const auto number = ++elementNumber;
            int count = 0;

            for (;;)
            {
                skipSpaces();

                if (p >= end)
                    return false;

                if (*p == '>')
                {
                    ++p;
                    closesItself = false;
                    return true;
                }

                if (*p == '/')
                {
                    if (p + 1 >= end || p[1] != '>')
                        return false;

                    p += 2;
                    closesItself = true;
                    return true;
                }

                const char* nameStart = p;

                while (p < end && isNameChar (*p))
                    ++p;

                const char* nameEnd = p;

                if (nameEnd == nameStart || (p < end && (unsigned char) *p >= 0x80))
                    return false;

                skipSpaces();

                if (p >= end || *p != '=')
                    return false;

                ++p;
                skipSpaces();

                if (p >= end || (*p != '"' && *p != '\'') || ++count > VorelPanelXmlReader::maxAttributesPerElement)
                    return false;

                const bool binary = startsWith (nameStart, "base64:", 7);

                if (binary && nameEnd - nameStart == 7)
                    return false;

                juce::String value;
                bool hadReference = false;

                if (! readQuotedValue (value, hadReference))
                    return false;

                juce::var propertyValue;

                if (binary)
                {
                    // Only a count the text really covers, as the structure check demands; the
                    // framework's decoding succeeds on any such text.
                    juce::MemoryBlock data;

                    if (hadReference || ! VorelPanelFileFormat::isSoundMemoryBlockText (value) || ! data.fromBase64Encoding (value))
                        return false;

                    nameStart += 7;
                    propertyValue = juce::var (std::move (data));
                }
                else
                {
                    propertyValue = juce::var (std::move (value));
                }

                auto& name = nameFor (nameStart, nameEnd);

                if (name.element == number)
                    return false;

                name.element = number;
                element.setProperty (name.id, std::move (propertyValue), nullptr);
            }
        }

        // Inside an element: text (which a tree has no place for, but whose references must be
        // sound), comments and CDATA sections, up to the "<" of the next tag, opening or closing.
        bool skipContent()
        {
            for (;;)
            {
                while (p < end && *p != '<')
                {
                    if (*p == '&')
                    {
                        if (! readReference (nullptr))
                            return false;

                        continue;
                    }

                    if (*p == 0)
                        return false;

                    ++p;
                }

                if (p + 1 >= end)
                    return false;

                if (p[1] == '/' || isNameChar (p[1]))
                    return true;

                if (startsWith (p, "<!--", 4))
                {
                    p += 4;

                    if (! skipPast ("-->", 3, true))
                        return false;
                }
                else if (startsWith (p, "<![CDATA[", 9))
                {
                    p += 9;

                    if (! skipPast ("]]>", 3, true))
                        return false;
                }
                else
                {
                    return false;
                }
            }
        }

        // At "</": past its ">". The parser does not compare the name with the element's.
        bool skipClosingTag()
        {
            for (auto* q = p + 2; q < end; ++q)
            {
                if (*q == '>')
                {
                    p = q + 1;
                    return true;
                }

                if (*q == '<')
                    return false;
            }

            return false;
        }

        bool read (juce::ValueTree& result)
        {
            if (! skipProlog())
                return false;

            // The elements whose closing tag is still to come. A child is added to its parent once
            // it is whole, so no addition or property change travels up a long chain of parents.
            std::vector<juce::ValueTree> open;
            juce::ValueTree root;

            while (! root.isValid())
            {
                // At the "<" of an opening tag.
                const char* nameStart = ++p;

                while (p < end && isNameChar (*p))
                    ++p;

                if (p == nameStart || (p < end && (unsigned char) *p >= 0x80))
                    return false;

                juce::ValueTree element (nameFor (nameStart, p).id);
                bool closesItself = false;

                if (! readAttributes (element, closesItself))
                    return false;

                if (! closesItself)
                {
                    if ((int) open.size() >= VorelPanelFileFormat::maxTreeDepth)
                        return false;

                    open.push_back (std::move (element));
                }
                else if (open.empty())
                {
                    root = std::move (element);
                    break;
                }
                else
                {
                    open.back().appendChild (element, nullptr);
                }

                // Closing tags until the next opening one, or the root's end.
                for (;;)
                {
                    if (! skipContent())
                        return false;

                    if (p[1] != '/')
                        break;

                    if (! skipClosingTag())
                        return false;

                    auto whole = std::move (open.back());
                    open.pop_back();

                    if (open.empty())
                    {
                        root = std::move (whole);
                        break;
                    }

                    open.back().appendChild (whole, nullptr);
                }
            }

            if (! skipEpilog())
                return false;

            result = std::move (root);
            return true;
        }
    };
}

bool VorelPanelXmlReader::read (const char* text, size_t length, juce::ValueTree& result)
{
    if (text == nullptr || length == 0)
        return false;

    XmlTextReader reader (text, length);
    return reader.read (result);
}

/*
 * Turns the debugger's text output into plain structs. Pause reports and trace lines are cut apart
 * with string searches and tokens, so missing parts come out as empty text or 0. The variable dump
 * goes through a small recursive reader instead: readVariables wraps the text in braces, Reader
 * builds a tree of Nodes from it, and the members of the first property become the rows. A reading
 * error travels up as a juce::Result, and rows are filled only after the whole text has been read.
 */
#include "editors/lua/VorelLuaDebuggerText.h"
#include <cstring>

namespace
{
    // A JSON value as the dump needs it: the members of an object in their order, repeats kept,
    // and every other value as its text.
    struct Node
    {
        bool isObject = false;
        juce::String text;
        std::vector<std::pair<juce::String, Node>> members;
    };

    // A reader of JSON text of its own: the framework's keeps one member per name, and the dump
    // is not strict JSON (see readObject).
    class Reader
    {
    public:
        explicit Reader (const juce::String& textToRead) : text (textToRead), p (text.getCharPointer()) {}

        juce::Result readWhole (Node& node)
        {
            auto result = readValue (node, 0);

            if (result.failed())
                return result;

            skipSpace();
            return p.isEmpty() ? juce::Result::ok() : fail ("unexpected text after the end");
        }

    private:
        juce::Result fail (const juce::String& what) const
        {
            // The offset counts bytes of the text given to the reader, where readVariables has put
            // an extra "{" first, so the dump's own first byte is byte 1.
            return juce::Result::fail (what + " at byte " + juce::String ((int) (p.getAddress() - text.getCharPointer().getAddress())));
        }

        void skipSpace()
        {
            while (! p.isEmpty() && p.isWhitespace())
                ++p;
        }

        juce::Result readValue (Node& node, int depth)
        {
            // Each nested object is one more level of recursion; the limit keeps a deeply nested
            // text from using up the stack.
            if (depth > 64)
                return fail ("nested too deeply");

            skipSpace();
            const auto c = *p;

            if (c == '{')
                return readObject (node, depth);

            if (c == '"')
                return readString (node.text);

            if (c == '-' || (c >= '0' && c <= '9'))
                return readNumber (node.text);

            // Only the prefix is compared: for "nullx" the word is taken, and the x left over
            // makes readObject fail.
            for (const char* word : { "true", "false", "null" })
                if (juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (word), (int) std::strlen (word)) == 0)
                {
                    node.text = word;
                    p += (int) std::strlen (word);
                    return juce::Result::ok();
                }

            return fail (c == 0 ? "unexpected end" : "unexpected character '" + juce::String::charToString (c) + "'");
        }

        juce::Result readObject (Node& node, int depth)
        {
            node.isObject = true;
            ++p;
            skipSpace();

            if (*p == '}')
            {
                ++p;
                return juce::Result::ok();
            }

            for (;;)
            {
                skipSpace();

                if (*p != '"')
                    return fail ("expected a quoted name");

                juce::String name;

                if (auto r = readString (name); r.failed())
                    return r;

                skipSpace();

                if (*p != ':')
                    return fail ("expected ':'");

                ++p;
                Node value;

                if (auto r = readValue (value, depth + 1); r.failed())
                    return r;

                // Noted before value is moved from, and needed afterwards to tell whether a
                // missing comma is allowed.
                const bool valueWasObject = value.isObject;
                node.members.emplace_back (name, std::move (value));
                skipSpace();

                // The debugger writes a comma after every element, also after the last one.
                if (*p == ',')
                {
                    ++p;
                    skipSpace();
                }
                // ...but none after the closing brace of a nested table.
                else if (*p == '"' && valueWasObject)
                {
                    // The next name follows directly, as in "a": {"table": "2"} "b": {"number":
                    // "5"}, so the loop reads it without a comma.
                    continue;
                }
                else if (*p != '}')
                {
                    return fail ("expected ',' or '}'");
                }

                // Reached after a comma as well, which is how {"x": 1,} ends without a further
                // name being asked for.
                if (*p == '}')
                {
                    ++p;
                    return juce::Result::ok();
                }
            }
        }

        juce::Result readString (juce::String& result)
        {
            ++p;
            juce::String out;

            for (;;)
            {
                const auto c = p.getAndAdvance();

                // A zero is the end of the text; getAndAdvance has already stepped over it, so the
                // reading has to stop here.
                if (c == 0)
                    return fail ("unterminated string");

                if (c == '"')
                    break;

                if (c != '\\')
                {
                    out += juce::String::charToString (c);
                    continue;
                }

                const auto e = p.getAndAdvance();

                switch (e)
                {
                    case '"': case '\\': case '/': out += juce::String::charToString (e); break;
                    case 'n': out += "\n"; break;
                    case 'r': out += "\r"; break;
                    case 't': out += "\t"; break;
                    case 'b': out += "\b"; break;
                    case 'f': out += "\f"; break;
                    case 'u':
                    {
                        int value = 0;

                        for (int i = 0; i < 4; ++i)
                        {
                            const int digit = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());

                            if (digit < 0)
                                return fail ("bad \\u escape");

                            // Four digits build the code: 0041 gives 0, 0, 4 and then 4 * 16 + 1 =
                            // 65, the letter A.
                            value = value * 16 + digit;
                        }

                        out += juce::String::charToString ((juce::juce_wchar) value);
                        break;
                    }
                    default:
                        return fail ("bad escape");
                }
            }

            result = out;
            return juce::Result::ok();
        }

        juce::Result readNumber (juce::String& result)
        {
            const auto start = p;

            while (! p.isEmpty() && (juce::CharacterFunctions::isDigit (*p) || juce::String ("+-.eE").containsChar (*p)))
                ++p;

            // The characters are kept as written and not converted, so 1.50 stays 1.50 in the row.
            result = juce::String (start, p);
            return result == "-" ? fail ("bad number") : juce::Result::ok();
        }

        // Declared before p because p is initialised from this copy and points into it for the
        // reader's whole life.
        const juce::String text;
        juce::String::CharPointerType p;
    };

    // The integer at the start of the text (after white space and a sign); 0 without digits.
    int leadingInteger (const juce::String& text)
    {
        return text.trimStart().getIntValue();
    }
}

namespace VorelLuaDebuggerText
{
    bool readPauseReport (const juce::String& text, PauseReport& report)
    {
        if (! text.contains ("Paused at file"))
            return false;

        const auto rest = text.fromFirstOccurrenceOf ("Paused at file ", false, true);
        // The name ends at the next space; without one it runs to the end, and a line break there
        // is trimmed.
        report.file = rest.upToFirstOccurrenceOf (" ", false, false).trimCharactersAtEnd ("\r\n");

        const int at = text.indexOfIgnoreCase (" line ");
        report.line = at >= 0 ? juce::jmax (0, leadingInteger (text.substring (at + 6))) : 0;
        return true;
    }

    Frame readFrame (const juce::String& line)
    {
        juce::StringArray tokens;
        tokens.addTokens (line, " \t", "\"'");
        tokens.removeEmptyStrings();    // runs of separators

        const auto token = [&tokens] (int i) { return i < tokens.size() ? tokens[i] : juce::String(); };

        Frame frame;
        frame.level = token (0).fromFirstOccurrenceOf ("[", false, false).getIntValue();
        frame.method = token (1).trim();
        frame.script = token (4).upToFirstOccurrenceOf ("]", false, false).unquoted();
        frame.line = token (4).fromFirstOccurrenceOf (":", false, false).getIntValue();
        frame.current = token (0).containsChar ('*');
        return frame;
    }

    std::vector<Frame> readTrace (const juce::String& text)
    {
        std::vector<Frame> frames;

        // A blank line would otherwise become a frame with level 0 and no names.
        for (const auto& line : juce::StringArray::fromLines (text))
            if (line.trim().isNotEmpty())
                frames.push_back (readFrame (line));

        return frames;
    }

    juce::Result readVariables (const juce::String& text, std::vector<Variable>& rows)
    {
        rows.clear();
        Node root;
        // The dump is a bare property such as "variables": {...}; the added braces make it an
        // object the reader accepts.
        Reader reader ("{" + text + "}");

        if (auto result = reader.readWhole (root); result.failed())
            return result;

        if (! root.isObject)
            return juce::Result::fail ("the dump is not an object");

        // A first property that is plain text or a number holds no variables, which counts as a
        // good read without rows.
        if (root.members.empty() || ! root.members.front().second.isObject)
            return juce::Result::ok();

        for (const auto& [name, value] : root.members.front().second.members)
        {
            // The element count of the dumped table (a variable is always an object).
            if (name == "table" && ! value.isObject)
                continue;

            Variable row;
            row.name = name;

            if (! value.isObject)
            {
                row.value = value.text;
            }
            else if (! value.members.empty())
            {
                // Only the first member counts: its name is the type and its value the value, so
                // "x": {"number": "5"} gives number and 5.
                const auto& kind = value.members.front().first;
                const auto& first = value.members.front().second;
                const auto v = first.isObject ? juce::String ("{...}") : first.text;

                if (kind == "userdata")
                {
                    // A capital first letter is taken as a class name and put in parentheses;
                    // other text stands alone as the type. The value stays empty.
                    row.type = (v.isNotEmpty() && v[0] >= 'A' && v[0] <= 'Z') ? "(" + v + ")" : v;
                }
                else if (kind == "table")
                {
                    row.type = "table";
                    row.value = "[" + v + "]";
                }
                else
                {
                    row.type = kind;
                    row.value = v;
                }
            }

            rows.push_back (row);
        }

        return juce::Result::ok();
    }
}

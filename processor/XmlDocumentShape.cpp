/*
 * Checks the shape of an XML text in a single forward pass, without building a tree. The scanner
 * keeps one position in the text: scan passes what may precede the root, element walks the root
 * with all it contains, and then only white space, comments or processing instructions may remain.
 * Each step returns false at the first mismatch, and that ends the whole scan. Tags must pair up,
 * attributes must be quoted, and the number of elements is limited.
 */
#include "processor/XmlDocumentShape.h"

#include <string_view>
#include <vector>

namespace QVA
{
namespace
{
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class ShapeScanner
{
public:
    ShapeScanner(const char* text, int length, int maxElementCount)
        : source(text, findEnd(text, length)), maxElements(maxElementCount)
    {
    }

    bool scan()
    {
        if (! skipMisc())
            return false;
        if (! at("<") || ! element())
            return false;
        // Anything left over fails: in "<A/><B/>" the position stops at the second '<', short of
        // the end.
        return skipMisc() && position == source.size();
    }

private:
    // The text ends at the first zero byte or at the given length, whichever comes first, so it
    // need not be terminated.
    static std::size_t findEnd(const char* text, int length)
    {
        std::size_t end = 0;
        while (end < static_cast<std::size_t>(length) && text[end] != 0)
            ++end;
        return end;
    }

    // The position may equal the text's size, where substr gives an empty view, but must not pass
    // it, as substr would throw. It therefore moves only over characters already matched.
    bool at(std::string_view token) const { return source.substr(position, token.size()) == token; }

    bool skipPast(std::string_view terminator)
    {
        const auto found = source.find(terminator, position);
        if (found == std::string_view::npos)
            return false;
        position = found + terminator.size();
        return true;
    }

    void skipSpace()
    {
        while (position < source.size() && isSpace(source[position]))
            ++position;
    }

    // May return an empty view, when a delimiter or the end comes at once; callers treat that as a
    // failure. The view points into the source text, so nothing is copied.
    std::string_view name()
    {
        const auto start = position;
        while (position < source.size() && ! isSpace(source[position]) && source[position] != '/'
               && source[position] != '>' && source[position] != '=' && source[position] != '<')
            ++position;
        return source.substr(start, position - start);
    }

    // White space, comments and processing instructions. A document type is
    // refused: its entities would be expanded by the reader, and no state of
    // this plug-in has one.
    bool skipMisc()
    {
        for (;;)
        {
            skipSpace();
            if (at("<!--"))
            {
                if (! skipPast("-->"))
                    return false;
            }
            else if (at("<?"))
            {
                if (! skipPast("?>"))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    // Reads a start tag at '<'; gives whether it closed itself.
    bool startTag(std::string_view& tagName, bool& selfClosing)
    {
        // Counts each start tag, nested or not, so the limit also bounds the depth of open
        // elements. With a limit of 1024, the 1025th tag fails.
        if (++elements > maxElements)
            return false;
        ++position;
        tagName = name();
        // This also refuses "<!DOCTYPE", which skipMisc leaves in place and whose name begins with
        // '!'.
        if (tagName.empty() || tagName.front() == '!' || tagName.front() == '?')
            return false;

        // Each round takes one attribute or the tag's end: <PARAM id="x" value="1"/> takes two
        // rounds for the attributes and a third for "/>".
        for (;;)
        {
            skipSpace();
            if (at("/>"))
            {
                position += 2;
                selfClosing = true;
                return true;
            }
            if (at(">"))
            {
                ++position;
                selfClosing = false;
                return true;
            }
            if (name().empty())
                return false;
            skipSpace();
            if (! at("="))
                return false;
            ++position;
            skipSpace();
            if (position >= source.size() || (source[position] != '"' && source[position] != '\''))
                return false;
            // The zero makes this a one-character string to search for, so a value in double
            // quotes may contain single quotes, '<' or '>'.
            const char quote[] = { source[position], 0 };
            ++position;
            if (! skipPast(quote))
                return false;
        }
    }

    bool element()
    {
        // Open elements are kept in a list instead of by recursion, so deep nesting does not use
        // up the call stack.
        std::vector<std::string_view> open;
        std::string_view tagName;
        bool selfClosing = false;
        if (! startTag(tagName, selfClosing))
            return false;
        if (selfClosing)
            return true;
        open.push_back(tagName);

        while (! open.empty())
        {
            // Character data is passed over up to the next '<'. Running out of text here means an
            // element is still open.
            const auto next = source.find('<', position);
            if (next == std::string_view::npos)
                return false;
            position = next;

            if (at("</"))
            {
                position += 2;
                // An end tag must match the innermost open element: in "<A><B></A>" the name A
                // meets B and the scan fails.
                if (name() != open.back())
                    return false;
                skipSpace();
                if (! at(">"))
                    return false;
                ++position;
                // Removing the root ends the loop with the position just behind its end tag, where
                // scan goes on.
                open.pop_back();
            }
            else if (at("<!--"))
            {
                if (! skipPast("-->"))
                    return false;
            }
            else if (at("<![CDATA["))
            {
                if (! skipPast("]]>"))
                    return false;
            }
            else if (at("<?"))
            {
                if (! skipPast("?>"))
                    return false;
            }
            else
            {
                if (! startTag(tagName, selfClosing))
                    return false;
                // A self-closed element has no end tag to wait for, so it is not added.
                if (! selfClosing)
                    open.push_back(tagName);
            }
        }
        return true;
    }

    std::string_view source;
    std::size_t position = 0;
    int maxElements;
    int elements = 0;
};
} // namespace

bool isWellFormedDocument(const char* text, int length, int maxElements)
{
    return ShapeScanner(text, length, maxElements).scan();
}
} // namespace QVA

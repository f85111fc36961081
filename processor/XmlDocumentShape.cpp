#include "processor/XmlDocumentShape.h"

#include <algorithm>
#include <cstdint>
#include <limits>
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

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isNameStart(char c)
{
    return isAsciiLetter(c) || c == '_' || c == ':' || (static_cast<unsigned char>(c) & 0x80) != 0;
}

bool isNameChar(char c)
{
    return isNameStart(c) || isDigit(c) || c == '-' || c == '.';
}

bool isXmlCharacter(std::uint32_t c)
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
           || (c >= 0x10000 && c <= 0x10ffff);
}

// The reader resolves a character number of at most this many digits; past
// them it goes on with a number that is no character.
constexpr std::size_t maxDecimalDigits = 12;
constexpr std::size_t maxHexDigits = 8;

// A reference after its '&': a name, or the number of a character XML allows,
// closed by ';'. Anything else would have the reader step over the end of
// its text or take markup for an entity's name.
bool isReference(std::string_view text, std::size_t& position)
{
    if (position < text.size() && text[position] == '#')
    {
        ++position;
        const bool hex = position < text.size() && (text[position] == 'x' || text[position] == 'X');
        if (hex)
            ++position;
        std::uint32_t code = 0;
        std::size_t digits = 0;
        for (; position < text.size() && text[position] != ';'; ++position, ++digits)
        {
            const int digit = hex ? hexDigitValue(text[position])
                                  : (isDigit(text[position]) ? text[position] - '0' : -1);
            if (digit < 0 || digits == (hex ? maxHexDigits : maxDecimalDigits))
                return false;
            if (code <= 0x10ffff)
                code = code * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
        }
        if (position == text.size() || digits == 0 || !isXmlCharacter(code))
            return false;
        ++position;
        return true;
    }

    if (position == text.size() || !isNameStart(text[position]))
        return false;
    while (position < text.size() && isNameChar(text[position]))
        ++position;
    if (position == text.size() || text[position] != ';')
        return false;
    ++position;
    return true;
}

// Every reference in a run of text or an attribute value is sound, and there
// are at most maxReferences of them.
bool referencesAreSound(std::string_view text, int maxReferences)
{
    int references = 0;
    for (auto position = text.find('&'); position != std::string_view::npos; position = text.find('&', position))
    {
        ++position;
        if (++references > maxReferences || !isReference(text, position))
            return false;
    }
    return true;
}

class ShapeScanner
{
public:
    ShapeScanner(const char* text, int length, int maxElementCount)
        : source(text, findEnd(text, length)), maxElements(maxElementCount),
          maxAttributes(attributesPerElement * maxElementCount)
    {
    }

    bool scan()
    {
        if (!skipMisc())
            return false;
        if (!at("<") || !element())
            return false;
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

    std::string_view name()
    {
        const auto start = position;
        while (position < source.size() && !isSpace(source[position]) && source[position] != '/'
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
                if (!skipPast("-->"))
                    return false;
            }
            else if (at("<?"))
            {
                if (!skipPast("?>"))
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
        if (++elements > maxElements)
            return false;
        ++position;
        tagName = name();
        if (tagName.empty() || tagName.front() == '!' || tagName.front() == '?')
            return false;

        attributeNames.clear();
        for (;;)
        {
            skipSpace();
            if (at("/>") || at(">"))
            {
                selfClosing = at("/>");
                position += selfClosing ? 2 : 1;
                return namesAreUnique();
            }
            const auto attributeName = name();
            if (++attributes > maxAttributes || attributeName.empty())
                return false;
            attributeNames.push_back(attributeName);
            skipSpace();
            if (!at("="))
                return false;
            ++position;
            skipSpace();
            if (position >= source.size() || (source[position] != '"' && source[position] != '\''))
                return false;
            const char quote[] = { source[position], 0 };
            const auto valueStart = ++position;
            if (!skipPast(quote)
                || !referencesAreSound(source.substr(valueStart, position - 1 - valueStart), maxValueReferences))
                return false;
        }
    }

    // An attribute named twice in one tag would be read as one value when
    // loaded and written twice when saved.
    bool namesAreUnique()
    {
        std::sort(attributeNames.begin(), attributeNames.end());
        return std::adjacent_find(attributeNames.begin(), attributeNames.end()) == attributeNames.end();
    }

    bool element()
    {
        std::vector<std::string_view> open;
        std::string_view tagName;
        bool selfClosing = false;
        if (!startTag(tagName, selfClosing))
            return false;
        if (selfClosing)
            return true;
        open.push_back(tagName);

        while (!open.empty())
        {
            const auto next = source.find('<', position);
            if (next == std::string_view::npos
                || !referencesAreSound(source.substr(position, next - position), maxTextReferences))
                return false;
            position = next;

            if (at("</"))
            {
                position += 2;
                if (name() != open.back())
                    return false;
                skipSpace();
                if (!at(">"))
                    return false;
                ++position;
                open.pop_back();
            }
            else if (at("<!--"))
            {
                if (!skipPast("-->"))
                    return false;
            }
            else if (at("<![CDATA["))
            {
                if (!skipPast("]]>"))
                    return false;
            }
            else if (at("<?"))
            {
                // The reader loops for ever on a processing instruction
                // followed by text inside an element; no state has one.
                return false;
            }
            else
            {
                if (!startTag(tagName, selfClosing))
                    return false;
                if (!selfClosing)
                    open.push_back(tagName);
            }
        }
        return true;
    }

    // The reader appends each reference of an attribute value to a text that
    // grows by exactly what it needs, so their cost grows with the square of
    // their number; a run of text has no such cost. Each new attribute name
    // is sorted into a pool shared by the whole process.
    static constexpr int maxValueReferences = 64;
    static constexpr int maxTextReferences = std::numeric_limits<int>::max();
    static constexpr int attributesPerElement = 4;

    std::string_view source;
    std::size_t position = 0;
    int maxElements;
    int maxAttributes;
    int elements = 0;
    int attributes = 0;
    std::vector<std::string_view> attributeNames;
};
} // namespace

bool isWellFormedDocument(const char* text, int length, int maxElements)
{
    return ShapeScanner(text, length, maxElements).scan();
}
} // namespace QVA

#pragma once

namespace QVA
{
// Whether a text is one well-formed XML document that JUCE's reader reads
// inside its bytes and in time that grows with its length: an optional
// prolog of a declaration, processing instructions and comments (no document
// type), then exactly one root element whose tags all close in order with
// matching names, with quoted attribute values under distinct names in each
// tag, no processing instruction inside, every reference a name or the
// number of an XML character closed by ';', and nothing but white space,
// comments or processing instructions after it. Gives false as soon as more
// than maxElements elements are seen, which also bounds their nesting depth,
// more than four attributes per allowed element, or more than 64 references
// in one attribute value. The text ends at length or at its first zero byte;
// it is read as bytes, so it should already be known to be valid UTF-8.
bool isWellFormedDocument(const char* text, int length, int maxElements);
} // namespace QVA

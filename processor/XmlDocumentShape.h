#pragma once

namespace QVA
{
// Whether a text is one well-formed XML document: an optional prolog of a
// declaration, processing instructions and comments (no document type), then
// exactly one root element whose tags all close in order with matching
// names, with quoted attribute values and nothing but white space, comments
// or processing instructions after it. Gives false as soon as more than
// maxElements elements are seen, which also bounds their nesting depth. The
// text ends at length or at its first zero byte.
bool isWellFormedDocument(const char* text, int length, int maxElements);
} // namespace QVA

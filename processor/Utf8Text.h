#pragma once

#include <cstddef>

namespace QVA
{
// Whether bytes are valid UTF-8: shortest forms only, no surrogates, nothing
// above U+10FFFF, no sequence cut off at the end.
bool isValidUtf8(const char* text, std::size_t length);
} // namespace QVA

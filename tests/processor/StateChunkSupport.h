#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>

namespace QVA::test
{
// A state chunk around the given text: magic, length field (-1: the text's
// length), text, zero byte.
inline juce::MemoryBlock makeChunk(const juce::String& xmlText, std::int64_t lengthField = -1,
                                   juce::uint32 magic = 0x21324356)
{
    juce::MemoryOutputStream out;
    const auto text = xmlText.toRawUTF8();
    const auto textLength = static_cast<int>(std::strlen(text));
    out.writeInt(static_cast<int>(magic));
    out.writeInt(lengthField == -1 ? textLength : static_cast<int>(lengthField));
    out.write(text, static_cast<size_t>(textLength));
    out.writeByte(0);
    return out.getMemoryBlock();
}

inline juce::String chunkText(const juce::MemoryBlock& chunk)
{
    return juce::String::fromUTF8(static_cast<const char*>(chunk.getData()) + 8, static_cast<int>(chunk.getSize()) - 9);
}
} // namespace QVA::test

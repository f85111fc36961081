#include "processor/StateChunk.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstring>

namespace QVA
{
namespace
{
constexpr juce::uint32 chunkMagic = 0x21324356;
constexpr int headerSize = 8;
constexpr int maxElements = 1024;

// Every element starts with a '<' that is not followed by '/', so their count
// bounds both the number of elements and how deeply they nest.
bool hasFewEnoughElements(const char* text, int length)
{
    int openings = 0;
    for (int i = 0; i < length && text[i] != 0; ++i)
    {
        if (text[i] == '<' && (i + 1 >= length || text[i + 1] != '/') && ++openings > maxElements)
            return false;
    }
    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> readStateChunk(const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};

    const auto* bytes = static_cast<const char*>(data);
    if (juce::ByteOrder::littleEndianInt(bytes) != chunkMagic)
        return {};

    const auto length = static_cast<juce::int32>(juce::ByteOrder::littleEndianInt(bytes + 4));
    if (length <= 0)
        return {};

    const int textLength = std::min(length, sizeInBytes - headerSize);
    if (! hasFewEnoughElements(bytes + headerSize, textLength))
        return {};

    // The UTF-8 decoder may look up to three bytes past a truncated sequence
    // at the end of the text; a zero-padded copy keeps that inside our memory.
    juce::MemoryBlock padded(static_cast<size_t>(sizeInBytes) + 4, true);
    std::memcpy(padded.getData(), data, static_cast<size_t>(sizeInBytes));
    return juce::AudioProcessor::getXmlFromBinary(padded.getData(), sizeInBytes);
}
} // namespace QVA

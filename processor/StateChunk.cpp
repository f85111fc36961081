#include "processor/StateChunk.h"

#include "processor/XmlDocumentShape.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstring>

namespace QVA
{
namespace
{
constexpr juce::uint32 chunkMagic = 0x21324356;
constexpr int headerSize = 8;
// Far more than any state of this plug-in holds, and a nesting depth the
// recursive XML reader and value tree go through safely.
constexpr int maxElements = 1024;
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
    if (! isWellFormedDocument(bytes + headerSize, textLength, maxElements))
        return {};

    // The UTF-8 decoder may look up to three bytes past a truncated sequence
    // at the end of the text; a zero-padded copy keeps that inside our memory.
    juce::MemoryBlock padded(static_cast<size_t>(sizeInBytes) + 4, true);
    std::memcpy(padded.getData(), data, static_cast<size_t>(sizeInBytes));
    return juce::AudioProcessor::getXmlFromBinary(padded.getData(), sizeInBytes);
}
} // namespace QVA

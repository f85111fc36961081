#include "processor/StateChunk.h"

#include "processor/Utf8Text.h"
#include "processor/XmlDocumentShape.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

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

    // The text ends at its first zero byte, as JUCE reads it. JUCE's UTF-8
    // decoder and XML reader step over the end of a text that is not valid
    // UTF-8 or holds a broken reference, and never finish on some shapes, so
    // they only see a text that passes both checks.
    const auto* text = bytes + headerSize;
    const auto maxTextLength = static_cast<std::size_t>(std::min(length, sizeInBytes - headerSize));
    const auto textLength = static_cast<std::size_t>(std::find(text, text + maxTextLength, '\0') - text);
    if (!isValidUtf8(text, textLength) || !isWellFormedDocument(text, static_cast<int>(textLength), maxElements))
        return {};

    return juce::AudioProcessor::getXmlFromBinary(data, sizeInBytes);
}
} // namespace QVA

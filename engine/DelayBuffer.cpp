/*
 * Builds, replaces, empties and silences the mirrored delay lines that the inline read and write
 * functions work on. Replacement chains the old line behind the new one, so its values outlive the
 * switch by one generation.
 */
#include "engine/DelayBuffer.h"

#include <algorithm>
#include <cstddef>

namespace QVA
{
MirroredChannels::MirroredChannels(std::int32_t numChannels, std::int32_t length)
    : runs(std::make_unique<std::unique_ptr<double[]>[]>(static_cast<std::size_t>(numChannels)))
{
    for (std::int32_t c = 0; c < numChannels; ++c)
        runs[c] = std::make_unique<double[]>(2 * static_cast<std::size_t>(length));
}

DelayBuffer::~DelayBuffer()
{
    destroyDelayBuffer(*this);
}

std::unique_ptr<DelayBuffer> createDelayBuffer(std::unique_ptr<DelayBuffer>&& current, std::int32_t numChannels,
                                               std::int32_t length)
{
    // Releasing the older generation first keeps the chain at two lines. current is dereferenced
    // here, so it must not be null.
    current->previous.reset();

    auto created = std::make_unique<DelayBuffer>();
    created->numChannels = numChannels;
    created->length = length;
    created->writePositions = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(numChannels));
    created->channels = MirroredChannels(numChannels, length);
    // Ownership moves only after the last allocation, so a throw above leaves the caller's line in
    // place.
    created->previous = std::move(current);
    return created;
}

void destroyDelayBuffer(DelayBuffer& buffer)
{
    buffer.channels = MirroredChannels();
    buffer.writePositions.reset();
    buffer.previous.reset(); // its destructor releases what it owns
}

void clearDelayBuffer(DelayBuffer& buffer)
{
    // destroyDelayBuffer leaves numChannels and length as they were, so the missing runs have to
    // be tested for.
    if (buffer.channels.empty() || buffer.numChannels <= 0)
        return;
    for (std::int32_t c = 0; c < buffer.numChannels; ++c)
    {
        std::fill(buffer.channels[c], buffer.channels[c] + 2 * static_cast<std::size_t>(buffer.length), 0.0);
        buffer.writePositions[c] = 0;
    }
}
} // namespace QVA

/*
 * Creates, clears and frees delay lines, which form a chain of a current buffer and the one it
 * replaced. Creating a buffer first frees the older generation of the current one and then links
 * the current one behind the new, so repeated re-creation keeps two generations at most. Freeing
 * runs down the chain, because deleting a previous buffer invokes its own destructor.
 */
#include "engine/DelayBuffer.h"

#include <algorithm>

namespace QVA
{
DelayBuffer::~DelayBuffer()
{
    destroyDelayBuffer(this);
}

DelayBuffer* createDelayBuffer(DelayBuffer* current, std::int32_t numChannels, std::int32_t length)
{
    // `current` must not be null; a default-constructed buffer serves as the start of a chain.
    if (current->previous != nullptr)
    {
        delete current->previous;
        current->previous = nullptr;
    }

    auto* created = new DelayBuffer;
    created->numChannels = numChannels;
    created->length = length;
    created->writePositions = new std::int32_t[static_cast<std::size_t>(numChannels)]();
    created->channels = new double*[static_cast<std::size_t>(numChannels)];
    for (std::int32_t c = 0; c < numChannels; ++c)
        created->channels[c] = new double[2 * static_cast<std::size_t>(length)]();
    created->previous = current;
    return created;
}

void destroyDelayBuffer(DelayBuffer* buffer)
{
    double** channels = buffer->channels;
    std::int32_t* positions = buffer->writePositions;
    // Cleared so that a second call finds nothing to free: the destructor calls this function
    // again after an explicit release.
    buffer->channels = nullptr;
    buffer->writePositions = nullptr;
    if (channels != nullptr)
    {
        for (std::int32_t c = 0; c < buffer->numChannels; ++c)
            delete[] channels[c];
        delete[] channels;
    }
    delete[] positions;

    DelayBuffer* previous = buffer->previous;
    buffer->previous = nullptr;
    delete previous;  // its destructor releases what it owns
}

void clearDelayBuffer(DelayBuffer* buffer)
{
    if (buffer->channels == nullptr || buffer->numChannels <= 0)
        return;
    for (std::int32_t c = 0; c < buffer->numChannels; ++c)
    {
        // Covers both stored copies of every value, hence twice the length.
        std::fill(buffer->channels[c], buffer->channels[c] + 2 * static_cast<std::size_t>(buffer->length), 0.0);
        buffer->writePositions[c] = 0;
    }
}
} // namespace QVA

#pragma once

#include <cstdint>
#include <memory>

namespace QVA
{
// The values of every channel of a delay line, each stored twice: numChannels
// runs of 2 * length doubles, zeroed when made, released with the object.
class MirroredChannels
{
public:
    MirroredChannels() = default;
    // Throws std::bad_alloc when memory runs out, keeping nothing.
    MirroredChannels(std::int32_t numChannels, std::int32_t length);

    bool empty() const { return runs == nullptr; }
    double* operator[](std::int32_t channel) const { return runs[channel].get(); }

private:
    std::unique_ptr<std::unique_ptr<double[]>[]> runs;
};

// Multichannel delay line of doubles. Every value is stored twice, at its
// position p and at p + length, so the `length` most recent values of a
// channel always form one contiguous run and taps need no wrap-around test.
// A line is re-created with createDelayBuffer(), which keeps the buffer it
// replaces alive as `previous` for one more generation: whoever still holds
// the replaced line's address when it is re-created can finish with it, and
// it goes at the next re-creation.
struct DelayBuffer
{
    std::int32_t numChannels = 0;
    std::int32_t length = 0;
    MirroredChannels channels;
    std::unique_ptr<std::int32_t[]> writePositions; // one per channel, 0 .. length - 1
    std::unique_ptr<DelayBuffer> previous;          // the buffer this one replaced

    DelayBuffer() = default;
    // The values go before the positions and the previous generation last.
    ~DelayBuffer();
    DelayBuffer(const DelayBuffer&) = delete;
    DelayBuffer& operator=(const DelayBuffer&) = delete;
};

// A new zeroed buffer that holds `current` as its previous generation; the
// one `current` held before is released first. Call it as
// `line = createDelayBuffer(std::move(line), ...)`. When memory runs out it
// throws std::bad_alloc, keeps nothing it allocated, and leaves `current`
// with the line (only its previous generation is gone).
std::unique_ptr<DelayBuffer> createDelayBuffer(std::unique_ptr<DelayBuffer>&& current, std::int32_t numChannels,
                                               std::int32_t length);

// Releases what the buffer owns, its previous generation included; the
// record itself stays, empty.
void destroyDelayBuffer(DelayBuffer& buffer);

// Silences and rewinds every channel; the previous generation is untouched.
void clearDelayBuffer(DelayBuffer& buffer);

inline void writeDelayBuffer(DelayBuffer& buffer, std::int32_t channel, double value)
{
    const std::int32_t p = buffer.writePositions[channel];
    double* values = buffer.channels[channel];
    values[p] = value;
    values[p + buffer.length] = value;
}

inline void advanceDelayBuffer(DelayBuffer& buffer, std::int32_t channel)
{
    std::int32_t& p = buffer.writePositions[channel];
    if (++p == buffer.length)
        p = 0;
}

// The value k writes back (0 <= k <= length): index p + length - k.
inline double tapDelayBuffer(const DelayBuffer& buffer, std::int32_t channel, std::int32_t k)
{
    return buffer.channels[channel][buffer.writePositions[channel] + buffer.length - k];
}

// Linear interpolation between whole delays; call after the write, before
// the advance, with 0 <= delay <= length - 1.
inline double readDelayBuffer(const DelayBuffer& buffer, std::int32_t channel, double delay)
{
    const auto whole = static_cast<std::int32_t>(delay);
    const double fraction = delay - static_cast<double>(whole);
    const double a = tapDelayBuffer(buffer, channel, whole);
    const double b = tapDelayBuffer(buffer, channel, whole + 1);
    return a + fraction * (b - a);
}
} // namespace QVA

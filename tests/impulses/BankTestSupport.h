#pragma once

#include "resources/impulses/ImpulseBanks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace QVA::banktest
{

// Durations at size 3 in seconds, and the stretch of each size, as the
// banks are meant to hold them.
inline constexpr std::array<double, 6> durationSeconds { 3.5, 2.0, 3.2, 2.929, 4.5, 4.0 };
inline constexpr std::array<double, 6> sizeRatio { 1.0 / 2.0, 2.0 / 3.0, 5.0 / 6.0, 1.0, 4.0 / 3.0, 5.0 / 3.0 };

inline const EmbeddedImpulseBank& bankAt(int rate)
{
    return rate == 44100 ? embeddedBank44100() : embeddedBank48000();
}

inline int storageIndex(int type, int size)
{
    const auto slot = std::find(bankTypeOrder.begin(), bankTypeOrder.end(), type) - bankTypeOrder.begin();
    return static_cast<int>(slot) * 6 + size;
}

// The whole stored array, zeros included.
inline std::vector<float> storedArray(int rate, int type, int size)
{
    const auto& bank = bankAt(rate);
    const int index = storageIndex(type, size);
    const float* data = bank.array(index);
    return { data, data + bank.lengths[static_cast<std::size_t>(index)] };
}

// The part that should carry the response: duration × ratio × rate samples.
inline std::size_t expectedContentLength(int rate, int type, int size)
{
    return static_cast<std::size_t>(
        durationSeconds[static_cast<std::size_t>(type)] * sizeRatio[static_cast<std::size_t>(size)] * rate + 0.5);
}

inline std::vector<double> storedResponse(int rate, int type, int size)
{
    const auto stored = storedArray(rate, type, size);
    return { stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(expectedContentLength(rate, type, size)) };
}

} // namespace QVA::banktest

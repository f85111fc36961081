#pragma once

// Where every spring impulse response lives in the embedded banks and how long
// its content is. Shared by the build-time generator, the accessors and the
// tests, so the three cannot drift apart.

#include <array>
#include <cstdint>

namespace QVA
{

inline constexpr int impulseTypeCount = 6;
inline constexpr int storedSizeCount = 6;
inline constexpr int bankArrayCount = impulseTypeCount * storedSizeCount;

// Types in the order they are stored in each bank; every type holds its sizes
// 0..5 in ascending order.
inline constexpr std::array<int, impulseTypeCount> bankTypeOrder { 4, 3, 0, 1, 2, 5 };

// Array lengths in samples for sizes 0..5.
inline constexpr std::array<std::int32_t, storedSizeCount> longImpulseLengths { 131072, 174762, 218453,
                                                                                262144, 349524, 436906 };
inline constexpr std::array<std::int32_t, storedSizeCount> shortImpulseLengths { 65536,  87381,  109226,
                                                                                 131072, 174762, 218452 };

// Stretch of each stored size relative to size 3, as an exact fraction.
struct ImpulseSizeRatio
{
    int numerator;
    int denominator;
};
inline constexpr std::array<ImpulseSizeRatio, storedSizeCount> impulseSizeRatios {
    { { 1, 2 }, { 2, 3 }, { 5, 6 }, { 1, 1 }, { 4, 3 }, { 5, 3 } }
};

// Length of the non-zero content of each type at size 3, in milliseconds.
inline constexpr std::array<int, impulseTypeCount> impulseDurationsMs { 3500, 2000, 3200, 2929, 4500, 4000 };

inline constexpr std::array<int, 2> bankSampleRates { 44100, 48000 };

// Type 1 is short in both banks; type 3 only in the 44.1 kHz bank.
constexpr bool usesShortLengths(int type, int sampleRate)
{
    return type == 1 || (type == 3 && sampleRate == 44100);
}

constexpr std::int32_t impulseArrayLength(int type, int size, int sampleRate)
{
    return usesShortLengths(type, sampleRate) ? shortImpulseLengths[size] : longImpulseLengths[size];
}

// Samples of non-zero content: the size-3 duration stretched by the size's
// ratio, rounded to the nearest sample in exact integer arithmetic.
constexpr std::int32_t impulseContentLength(int type, int size, int sampleRate)
{
    const auto ratio = impulseSizeRatios[size];
    const std::int64_t numerator = std::int64_t { ratio.numerator } * impulseDurationsMs[type] * sampleRate;
    const std::int64_t denominator = std::int64_t { ratio.denominator } * 1000;
    return static_cast<std::int32_t>((2 * numerator + denominator) / (2 * denominator));
}

// Lengths of one bank's 36 arrays in storage order.
constexpr std::array<std::int32_t, bankArrayCount> bankArrayLengths(int sampleRate)
{
    std::array<std::int32_t, bankArrayCount> lengths {};
    for (int slot = 0; slot < impulseTypeCount; ++slot)
        for (int size = 0; size < storedSizeCount; ++size)
            lengths[slot * storedSizeCount + size] = impulseArrayLength(bankTypeOrder[slot], size, sampleRate);
    return lengths;
}

constexpr std::int64_t bankSampleCount(int sampleRate)
{
    std::int64_t total = 0;
    for (const auto length : bankArrayLengths(sampleRate))
        total += length;
    return total;
}

} // namespace QVA

#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace QVA
{
inline constexpr std::int32_t springTypeCount = 6;
inline constexpr std::int32_t springSizeCount = 7;
inline constexpr std::int32_t impulseResponseCount = springTypeCount * springSizeCount;

// The engine's own copies of the spring impulse responses, entry
// springType * 7 + springSize; size 6 is derived from size 3.
using ImpulseResponseBank = std::array<std::vector<float>, impulseResponseCount>;

// One stored bank: 36 arrays in storage order (types 4, 3, 0, 1, 2, 5, each
// with its sizes 0..5).
struct ImpulseBankSource
{
    double sampleRate = 0.0;
    std::array<const float*, 36> arrays {};
    std::array<std::int32_t, 36> lengths {};
};

// The bank linked into the library for 44100 or 48000 Hz.
ImpulseBankSource embeddedImpulseBank(double bankSampleRate);

// Refills every entry from the source (keeping the entries' storage) and
// derives size 6 of every type by stretching size 3 to twice its length.
// Allocates: preparation only.
void loadImpulseResponseBank(ImpulseResponseBank& bank, const ImpulseBankSource& source);
} // namespace QVA

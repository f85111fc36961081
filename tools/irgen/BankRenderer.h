#pragma once

// Turns the spring models into the stored arrays: each (type, size, rate) is
// the model's spectrum sampled on that array's grid, transformed to time,
// faded at its end, normalised and padded with zeros to its slot length.

#include <cstdint>
#include <vector>

namespace QVA::irgen
{

// The time (size-3 seconds) at which type's response first reaches -50 dB of
// its peak; every array starts there, so its first sample is the onset of
// the first arrival.
double findOnsetSeconds(int type);

// One stored array: impulseArrayLength(type, size, sampleRate) samples.
std::vector<float> renderArray(int type, int size, int sampleRate, double onsetSeconds);

// Both banks, each its 36 arrays back to back in storage order. The work is
// spread over `threads` threads; the result does not depend on their number.
struct GeneratedBanks
{
    std::vector<float> bank44100;
    std::vector<float> bank48000;
};
GeneratedBanks generateBanks(unsigned threads);

} // namespace QVA::irgen

#pragma once

// Read access to the two spring impulse-response banks linked into the
// library: 36 arrays of little-endian 32-bit floats per bank, back to back.

#include "resources/impulses/ImpulseBankLayout.h"

#include <array>
#include <cstdint>

namespace QVA
{

struct EmbeddedImpulseBank
{
    double sampleRate;                          // 44100.0 or 48000.0
    const float* samples;                       // the bank's 36 arrays back to back, storage order
    std::array<std::int32_t, 36> lengths;       // per array in storage order: types 4, 3, 0, 1, 2, 5, each sizes 0..5
    const float* array(int storageIndex) const; // start of one array
};

const EmbeddedImpulseBank& embeddedBank44100();
const EmbeddedImpulseBank& embeddedBank48000();

} // namespace QVA

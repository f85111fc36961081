#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace QVA
{
// One program of the processor's program table: the values it writes, in the
// normalised form the host and the parameter objects take, for parameters
// 0 to numValues - 1.
struct Preset
{
    static constexpr int maxValues = 64;

    std::int32_t index = 0;
    juce::String name;
    float values[maxValues] = {};
    std::int32_t numValues = 0;
};
} // namespace QVA

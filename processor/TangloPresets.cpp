#include "processor/TangloProcessor.h"

#include "engine/ParameterIndex.h"

#include <algorithm>

namespace QVA
{
namespace
{
// A preset holds the parameters from Power through Mix.
constexpr int numPresetValues = ParameterIndex::mix + 1;

struct FactoryPreset
{
    const char* name;
    float values[numPresetValues];
};

// Power, Input A, Input B, Output A, Output B, Mode, Spring, Bass Cut,
// Pre Delay, Spring Size, Decay, Low, Mid, High, Mix, as normalised values.
// "Dense Bass" stores 4 for Spring, which selects the last spring.
constexpr FactoryPreset factoryPresets[] = {
    { "Default", { 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0.1f, 0, 0.5f, 1, 0.5f, 0.5f, 0.5f, 0.5f } },
    { "Dense Bass",
      { 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 4, 0.151974f, 0.494796f, 1, 0, 0.851785f, 0.148686f, 0.691924f, 0.508021f } },
    { "Stoner Guitar",
      { 1, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0, 0.363715f, 0.501851f, 1, 0.502714f, 0.495558f, 0.676908f, 0.321733f,
        0.152944f } },
    { "Surf And Turf",
      { 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.3f, 0.363715f, 0.50096f, 0.833333f, 0.27898f, 0.231056f, 0.503775f,
        0.691924f, 0.28651f } },
    { "Interstellar",
      { 1, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1, 0.363715f, 0.501851f, 1, 0.502714f, 0.554435f, 0.520056f, 0.341211f,
        0.501474f } },
    { "Practice Room",
      { 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.2f, 0.1f, 0.147907f, 0.166667f, 1, 0.5f, 0.5f, 0.68185f, 0.153741f } },
    { "Front Of House",
      { 1, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0.6f, 0.1f, 0.147907f, 0.666667f, 0.375404f, 0.682848f, 0.371411f, 0.68185f,
        0.499427f } },
    { "Isolated Space",
      { 1, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0.8f, 0.198297f, 0.501851f, 1, 0.120317f, 0.554435f, 0.371411f, 0.744168f,
        0.643075f } },
};
} // namespace

void TangloProcessor::createFactoryPresets()
{
    for (const auto& factoryPreset : factoryPresets)
    {
        Preset& preset = presets[numPresets];
        preset.index = numPresets;
        preset.name = factoryPreset.name;
        ++numPresets;
        preset.numValues = numPresetValues;
        std::copy(std::begin(factoryPreset.values), std::end(factoryPreset.values), preset.values);
    }
}
} // namespace QVA

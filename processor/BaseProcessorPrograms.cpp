/*
 * Serves the host's program calls from the preset table. Choosing a program writes its normalised
 * values to the first parameters in index order, telling the host of each. The links are held
 * around the writes, since otherwise writing one parameter of a linked pair would move the partner
 * too.
 */
#include "processor/BaseProcessor.h"

#include "processor/ParameterLink.h"

namespace QVA
{
namespace
{
// Needs at least one preset: with none, index 0 gives -1, so callers return first. With 8 presets,
// 9 gives 7 and -3 gives 0.
int clampProgramIndex(int index, int numPresets)
{
    if (index >= numPresets)
        return numPresets - 1;
    if (index < 0)
        return 0;
    return index;
}
} // namespace

int BaseProcessor::getNumPrograms()
{
    return numPresets;
}

int BaseProcessor::getCurrentProgram()
{
    return currentPreset;
}

void BaseProcessor::setCurrentProgram(int index)
{
    // A set flag makes one call do nothing and is used up by it.
    if (ignoreNextProgramChange.exchange(false, std::memory_order_relaxed))
        return;
    if (numPresets == 0)
        return;

    currentPreset = clampProgramIndex(index, numPresets);
    const Preset& preset = presets[currentPreset];

    holdLinks();
    for (int i = 0; i < preset.numValues; ++i)
    {
        // A choice takes an out-of-range stored value as its nearest end;
        // the host is only ever told a normalised value.
        valueTreeState.getParameter(parameterIds[i])->setValueNotifyingHost(juce::jlimit(0.0f, 1.0f, preset.values[i]));
    }
    releaseLinks();

    ignoreNextProgramChange.store(false, std::memory_order_relaxed);
}

const juce::String BaseProcessor::getProgramName(int index)
{
    if (numPresets == 0)
        return {};
    return presets[clampProgramIndex(index, numPresets)].name;
}

void BaseProcessor::changeProgramName(int, const juce::String&)
{
}

void BaseProcessor::holdLinks()
{
    for (auto* parameterLink : links)
        parameterLink->hold();
}

void BaseProcessor::releaseLinks()
{
    for (auto* parameterLink : links)
        parameterLink->release();
}
} // namespace QVA

#include "processor/BaseProcessor.h"

#include "processor/StateChunk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace QVA
{
namespace
{
const juce::Identifier valueProperty("value");
const juce::Identifier idProperty("id");
const juce::Identifier parameterType("PARAM");

// Reads a stored value as the finite number it must be. The text is read
// here, strictly and in full, so that the value-tree state later converts a
// number rather than parsing text itself (its reader overflows on huge
// exponents).
std::optional<double> readStoredNumber(const juce::var& value)
{
    if (!value.isString())
        return std::nullopt;

    const auto text = value.toString().trim();
    const char* begin = text.toRawUTF8();
    const char* end = begin + text.getNumBytesAsUTF8();
    double number = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, number, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}
} // namespace

void BaseProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    destData.reset();
    if (auto xml = valueTreeState.copyState().createXml())
        copyXmlToBinary(*xml, destData);
}

void BaseProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    auto xml = readStateChunk(data, sizeInBytes);
    if (xml == nullptr || !xml->getTagName().equalsIgnoreCase(valueTreeState.state.getType().toString()))
        return;

    auto newState = juce::ValueTree::fromXml(*xml);

    // A stored value that is not a finite number leaves its parameter as it
    // is, instead of handing the parameter a value it cannot hold.
    for (auto child : newState)
    {
        auto* parameter = valueTreeState.getParameter(child[idProperty].toString());
        if (parameter == nullptr || !child.hasProperty(valueProperty))
            continue;
        const auto number = readStoredNumber(child[valueProperty]);
        child.setProperty(valueProperty, number ? *number : parameter->convertFrom0to1(parameter->getValue()), nullptr);
    }

    // A parameter without a child keeps its value. The value-tree state would
    // give the child it adds for it the parameter's default, so the child is
    // added here, in ascending order of the ids, holding the current value.
    std::vector<juce::String> missingIds;
    for (int i = 0; i < numParameters; ++i)
        if (!newState.getChildWithProperty(idProperty, parameterIds[i]).isValid())
            missingIds.push_back(parameterIds[i]);
    std::sort(missingIds.begin(), missingIds.end());
    for (const auto& id : missingIds)
    {
        auto* parameter = valueTreeState.getParameter(id);
        juce::ValueTree child(parameterType);
        child.setProperty(idProperty, id, nullptr);
        child.setProperty(valueProperty, parameter->convertFrom0to1(parameter->getValue()), nullptr);
        newState.appendChild(child, nullptr);
    }

    holdLinks();
    valueTreeState.replaceState(newState);
    releaseLinks();
}
} // namespace QVA

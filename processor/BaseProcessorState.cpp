#include "processor/BaseProcessor.h"

#include "processor/StateChunk.h"

#include <cmath>

namespace QVA
{
namespace
{
const juce::Identifier valueProperty("value");
const juce::Identifier idProperty("id");

bool readsAsFiniteNumber(const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return std::isfinite(static_cast<double>(value));

    const auto text = value.toString().trim();
    return text.isNotEmpty() && text.containsOnly("0123456789+-.eE") && std::isfinite(text.getDoubleValue());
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
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase(valueTreeState.state.getType().toString()))
        return;

    auto newState = juce::ValueTree::fromXml(*xml);

    // A stored value that is not a finite number leaves its parameter as it
    // is, instead of handing the parameter a value it cannot hold.
    for (auto child : newState)
    {
        if (! child.hasProperty(valueProperty) || readsAsFiniteNumber(child[valueProperty]))
            continue;
        if (auto* parameter = valueTreeState.getParameter(child[idProperty].toString()))
            child.setProperty(valueProperty, parameter->convertFrom0to1(parameter->getValue()), nullptr);
    }

    holdLinks();
    valueTreeState.replaceState(newState);
    releaseLinks();
}
} // namespace QVA

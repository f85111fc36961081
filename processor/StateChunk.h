#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace QVA
{
// Reads the XML of a saved state chunk ("VC2!", length, UTF-8 text). Gives
// nothing for a block that is too short, has another magic number or a length
// field of 0 or less, holds text that is not valid UTF-8 or not one
// well-formed XML document of the shape JUCE's reader handles safely (the
// reader alone accepts some broken ones, such as a cut-off root tag), or
// holds more elements than any state of this plug-in could.
std::unique_ptr<juce::XmlElement> readStateChunk(const void* data, int sizeInBytes);
} // namespace QVA

#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace QVA
{
// Reads the XML of a saved state chunk ("VC2!", length, UTF-8 text). Gives
// nothing for a block that is too short, has another magic number or a length
// field of 0 or less, holds text that is not one well-formed XML document
// (the XML reader alone accepts some, such as a cut-off root tag), or holds
// more elements than any state of this plug-in could.
std::unique_ptr<juce::XmlElement> readStateChunk(const void* data, int sizeInBytes);
} // namespace QVA

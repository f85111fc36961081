#pragma once

#include <juce_core/juce_core.h>

namespace QVA
{
class BaseProcessor;

// The text of the plug-in and host information box: the plug-in, its format,
// the system, the host and the host's last preparation, on eleven lines.
juce::String pluginInfoText(BaseProcessor& processor);
} // namespace QVA

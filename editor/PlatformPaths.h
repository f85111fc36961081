#pragma once

#include <juce_core/juce_core.h>

// Where the plug-in keeps and finds its files on this system.
namespace QVA::PlatformPaths
{
// "settings.json" in the maker's folder under the user's application data.
juce::File settingsFile();

// The folder below which the installer puts the maker's folder with the manuals.
juce::File programFilesFolder();
} // namespace QVA::PlatformPaths

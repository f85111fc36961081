/*
 * Builds the paths from the system's special folders. It creates nothing, so saveSettings() makes
 * the maker's folder when it is missing.
 */
#include "editor/PlatformPaths.h"

#include "editor/ProductInfo.h"

namespace QVA::PlatformPaths
{
juce::File settingsFile()
{
    const auto folder = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    return juce::File(folder.getFullPathName() + "/" + ProductInfo::makerFolder + "/settings.json");
}

juce::File programFilesFolder()
{
    return juce::File::getSpecialLocation(juce::File::globalApplicationsDirectory);
}
} // namespace QVA::PlatformPaths

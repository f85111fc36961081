/*
 * Builds the web addresses and the manual's path from macros and ProductInfo, and opens them
 * through the system. The menu's update and manual actions are defined here too, next to the
 * functions they call.
 */
#include "editor/Links.h"

#include "editor/Menu.h"
#include "editor/PlatformPaths.h"
#include "editor/ProductInfo.h"

namespace QVA
{
juce::String webSiteAddress()
{
    return juce::String("http://") + TANGLO_WEB_HOST;
}

juce::String updatePageAddress()
{
    return TANGLO_UPDATE_URL;
}

juce::String webManualAddress()
{
    // makerFolder and name are used here and in localManual(), so changing either text moves both
    // the web address and the local path.
    return juce::String("https://") + TANGLO_WEB_HOST + "/files/content/products/torvale_kx-31/"
           + ProductInfo::makerFolder + "_" + ProductInfo::name + "_Manual.pdf";
}

juce::File localManual(const juce::File& programFiles)
{
    return programFiles.getChildFile(ProductInfo::makerFolder)
        .getChildFile("Manuals")
        .getChildFile(juce::String(ProductInfo::name) + ".pdf");
}

void openWebsite()
{
    juce::URL(webSiteAddress()).launchInDefaultBrowser();
}

void openManualFrom(const juce::File& programFiles)
{
    const auto manual = localManual(programFiles);
    if (manual.exists())
        manual.startAsProcess();
    else
        juce::URL(webManualAddress()).launchInDefaultBrowser();
}

void Menu::checkForUpdates()
{
    juce::URL(updatePageAddress()).launchInDefaultBrowser();
}

void Menu::openManual()
{
    openManualFrom(PlatformPaths::programFilesFolder());
}
} // namespace QVA

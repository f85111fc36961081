/*
 * Checks which address or path the banner, the menu and the manual opener hand to the system.
 * Tests start with an emptied log; those that open something then read it back through
 * waitForXdgOpen(). The whole list is compared, so a second argument in it fails a test just as a
 * wrong one does.
 */
#include "EditorTestSupport.h"

#include "editor/Links.h"
#include "editor/MenuItemId.h"

namespace QVA::EditorTest
{
namespace
{
// The stand-in xdg-open on PATH records what the plug-in hands to the system.
class Links : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        clearXdgOpenLog();
    }
};

TEST_F(Links, AddressesAreBuiltFromTheMakersHost)
{
    const juce::URL site(webSiteAddress());
    EXPECT_EQ(site.getScheme(), "http");
    EXPECT_EQ(site.getDomain(), TANGLO_WEB_HOST);
    EXPECT_TRUE(site.getSubPath().isEmpty()) << "scheme and host only";

    const juce::URL manual(webManualAddress());
    EXPECT_EQ(manual.getScheme(), "https");
    EXPECT_EQ(manual.getDomain(), TANGLO_WEB_HOST);
    EXPECT_EQ(manual.getFileName(), "Quorvane_Tanglo_Manual.pdf");

    EXPECT_TRUE(updatePageAddress().startsWith("https://"));
    EXPECT_FALSE(updatePageAddress().containsChar('?')) << "no version query";
}

TEST_F(Links, BannerOpensTheWebSite)
{
    // Mouse works on the peer of a window, so the editor needs a place on the desktop; the menu
    // tests below call the handler directly and do without.
    auto& e = openEditor(true);
    Mouse(e).click(e.getBannerButton().getBounds().getCentre());
    EXPECT_EQ(waitForXdgOpen(), juce::StringArray(webSiteAddress()));
}

TEST_F(Links, CheckForUpdatesOpensTheUpdatePageAndLeavesTheSettings)
{
    openEditor().getMenu().handleMenuResult(checkForUpdates);
    EXPECT_EQ(waitForXdgOpen(), juce::StringArray(TANGLO_UPDATE_URL));
    EXPECT_FALSE(settingsFolder().exists());
}

TEST_F(Links, ManualFromTheMenuFallsBackToTheWebWhenNotInstalled)
{
    // A manual installed on this machine would be opened instead of the web address, so the test
    // stops here in that case.
    ASSERT_FALSE(localManual(juce::File::getSpecialLocation(juce::File::globalApplicationsDirectory)).exists());
    openEditor().getMenu().handleMenuResult(openManual);
    EXPECT_EQ(waitForXdgOpen(), juce::StringArray(webManualAddress()));
}

TEST_F(Links, InstalledManualIsOpenedLocallyAndNeverTheBrowser)
{
    const auto programFiles = testHome().getChildFile("programs");
    programFiles.deleteRecursively();
    const auto manual = programFiles.getChildFile("Quorvane/Manuals/Tanglo.pdf");

    openManualFrom(programFiles.getChildFile("Quorvane-missing"));
    EXPECT_EQ(waitForXdgOpen(), juce::StringArray(webManualAddress())) << "without the maker's folder";

    for (const bool asFolder : { false, true })
    {
        clearXdgOpenLog();
        // Clears the path for the next kind: the second pass needs a folder where the first pass
        // left a file.
        manual.deleteRecursively();
        if (asFolder)
            manual.createDirectory();
        else
            ASSERT_TRUE(manual.create());
        openManualFrom(programFiles);
        EXPECT_EQ(waitForXdgOpen(), juce::StringArray(manual.getFullPathName())) << "folder " << asFolder;
    }
    programFiles.deleteRecursively();
}
} // namespace
} // namespace QVA::EditorTest

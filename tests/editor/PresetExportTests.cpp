/*
 * Checks the text of an exported preset and how the file reaches the disk. Most tests set
 * parameters on the processor, call exportNow(), which goes past the file dialog, and compare the
 * bytes read back. Others cover a write that fails, a chooser without a result and the life of the
 * real dialog, which needs an editor on the desktop.
 */
#include "EditorTestSupport.h"

#include "editor/PresetExport.h"
#include "engine/ParameterIndex.h"
#include "processor/ParameterLink.h"

#include <csignal>
#include <sys/resource.h>

namespace QVA::EditorTest
{
namespace
{
// Lines end in CR LF, the last one included: 18 lines give 36 bytes of line ends, which with 190
// bytes of text make the 226 checked below. Switches show both number and word.
const std::string defaultExport = "Preset for Tanglo\r\n"
                                  "\r\n"
                                  "Mode: 1\r\n"
                                  "Spring Size: 3\r\n"
                                  "Input A: 0.5\r\n"
                                  "Input B: 0.5\r\n"
                                  "Output A: 0.5\r\n"
                                  "Output B: 0.5\r\n"
                                  "Bass Cut: 0.1\r\n"
                                  "Pre Delay: 0\r\n"
                                  "Decay: 1\r\n"
                                  "Low: 0.5\r\n"
                                  "Mid: 0.5\r\n"
                                  "High: 0.5\r\n"
                                  "Mix: 0.5\r\n"
                                  "Power: 1 On\r\n"
                                  "Dry Mute: 0 Off\r\n"
                                  "Link: 1 On\r\n";

class PresetExport : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The home folder is shared between tests, so an export left by an earlier one has to go
        // before files are counted or compared.
        testHome().getChildFile("Documents").deleteRecursively();
    }

    // Counts direct children only, so a Documents folder is one entry however much it holds.
    // Hidden entries such as .config are left out.
    int visibleFilesInHome() const
    {
        return testHome().getNumberOfChildFiles(juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles,
                                                "*");
    }

    juce::File target() const { return testHome().getChildFile("Documents/export.h"); }

    std::string exportNow()
    {
        target().getParentDirectory().createDirectory();
        exportPresetTo(*editor, target());
        return fileText(target());
    }
};

TEST_F(PresetExport, DefaultsGiveThe226ByteExample)
{
    openEditor();
    const auto text = exportNow();
    EXPECT_EQ(text, defaultExport);
    EXPECT_EQ(text.size(), 226u);
}

TEST_F(PresetExport, ValuesAreWrittenWithSixSignificantDigits)
{
    openEditor();
    struct Case
    {
        int parameter;
        float value;
        const char* line;
    };
    // Very small values switch to exponent form, so 0.00005 becomes 5e-05, and whole numbers lose
    // their decimals. The mode is shown counting from 1: parameter value 1.0 is written as 2.
    const Case cases[] = { { ParameterIndex::inputA, 0.00005f, "Input A: 5e-05\r\n" },
                           { ParameterIndex::inputB, 0.151974f, "Input B: 0.151974\r\n" },
                           { ParameterIndex::decay, 1.0f, "Decay: 1\r\n" },
                           { ParameterIndex::mode, 1.0f, "Mode: 2\r\n" },
                           { ParameterIndex::power, 0.0f, "Power: 0 Off\r\n" },
                           { ParameterIndex::link, 0.0f, "Link: 0 Off\r\n" },
                           { ParameterIndex::dryMute, 1.0f, "Dry Mute: 1 On\r\n" } };
    // The two inputs get different values below, so the link between them is switched off first.
    // All values are set before the single export.
    processor->inputLink->enabled = false;
    for (const auto& c : cases)
        setParameter(*processor, c.parameter, c.value);
    const auto text = exportNow();
    for (const auto& c : cases)
        EXPECT_NE(text.find(c.line), std::string::npos) << c.line;
}

TEST_F(PresetExport, SpringIsNeverWritten)
{
    openEditor();
    setParameter(*processor, ParameterIndex::spring, 1.0f);
    const auto text = exportNow();
    // The colon matters: "Spring Size:" is a legitimate line and must not match.
    EXPECT_EQ(text.find("Spring:"), std::string::npos);
    EXPECT_EQ(text.find("Spring F"), std::string::npos);
}

TEST_F(PresetExport, ExistingFileIsReplacedAsAWhole)
{
    openEditor();
    target().getParentDirectory().createDirectory();
    // 100 times 12 bytes is 1200, far longer than the 226 of the export, so any old tail left
    // behind would show.
    target().replaceWithText(juce::String::repeatedString("old content\n", 100));
    EXPECT_EQ(exportNow(), defaultExport);
}

TEST_F(PresetExport, FailedWriteLeavesTheOldFile)
{
    openEditor();
    target().getParentDirectory().createDirectory();
    target().replaceWithText("previous export");

    rlimit original {};
    getrlimit(RLIMIT_FSIZE, &original);
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the export can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    // Only the soft limit is lowered, which a process may raise again by itself. 100 bytes stop
    // the 226-byte export part-way.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    exportPresetTo(*editor, target());
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(fileText(target()), "previous export");
}

TEST_F(PresetExport, CancelledDialogWritesNothing)
{
    auto& e = openEditor();
    // This chooser is never launched and so holds no result, which is the state a cancelled dialog
    // leaves.
    juce::FileChooser cancelled("Save Preset...", testHome(), "*.h", false);
    e.getMenu().writePresetFile(cancelled);
    EXPECT_EQ(visibleFilesInHome(), 0);
}

TEST_F(PresetExport, EachSaveStartsANewDialogThatClosesWithTheEditor)
{
    auto& e = openEditor(true);
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();
    e.getMenu().handleMenuResult(savePreset);
    pumpMessages(100);
    ASSERT_NE(e.getMenu().getPresetChooser(), nullptr);
    EXPECT_GT(juce::Desktop::getInstance().getNumComponents(), windowsBefore) << "the dialog is open";
    const int windowsWithDialog = juce::Desktop::getInstance().getNumComponents();

    e.getMenu().handleMenuResult(savePreset);
    pumpMessages(100);
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), windowsWithDialog)
        << "the new dialog takes the place of the old one";

    closeEditor();
    pumpMessages(100);
    // windowsBefore included the editor's own window, so with editor and dialog both gone the
    // count is one lower.
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), windowsBefore - 1)
        << "closing the window closes the dialog";
    EXPECT_EQ(visibleFilesInHome(), 0);
}
} // namespace
} // namespace QVA::EditorTest

/*
 * Checks how the three menu settings are read from and written to settings.json. A test puts a
 * file in place or leaves it out, opens an editor, which loads the settings, and then passes item
 * ids to the menu, which saves on a setting but not on an action. Files are compared byte for
 * byte, so order, spacing and line ends count. The final tests cover obstacles on disk, two
 * editors sharing the file and a write that fails.
 */
#include "EditorTestSupport.h"

#include "editor/MenuItemId.h"

#include <csignal>
#include <sys/resource.h>

namespace QVA::EditorTest
{
namespace
{
// Lines end in CR LF but nothing follows the closing brace, which gives 82 bytes. "circular" is
// two letters longer than "linear", hence 84 for the file below.
const std::string defaultFile = "{\r\n"
                                "  \"knob_mode\": \"linear\",\r\n"
                                "  \"knob_sensitivity\": \"normal\",\r\n"
                                "  \"gui_size\": \"m\"\r\n"
                                "}";

const std::string circularFile = "{\r\n"
                                 "  \"knob_mode\": \"circular\",\r\n"
                                 "  \"knob_sensitivity\": \"normal\",\r\n"
                                 "  \"gui_size\": \"m\"\r\n"
                                 "}";

class SettingsFile : public EditorFixture
{
protected:
    juce::File file() const { return settingsFolder().getChildFile("settings.json"); }

    // The fixture starts without a settings folder, so it is created first. The data is written as
    // bytes, so the text reaches the disk without any change of line ends.
    void writeFile(const std::string& text)
    {
        settingsFolder().createDirectory();
        file().replaceWithData(text.data(), text.size());
    }
};

TEST_F(SettingsFile, LivesInTheMakersFolderUnderTheUsersApplicationData)
{
    EXPECT_EQ(openEditor().getMenu().getSettingsFile().getFullPathName(),
              testHome().getFullPathName() + "/.config/Quorvane/settings.json");
}

TEST_F(SettingsFile, WithoutAFileTheDefaultsApplyAndNothingIsWrittenUntilASettingIsChosen)
{
    auto& menu = openEditor().getMenu();
    EXPECT_EQ(menu.getKnobMode(), knobModeLinear);
    EXPECT_EQ(menu.getKnobSensitivity(), sensitivityNormal);
    EXPECT_EQ(menu.getGuiSize(), guiSizeM);
    closeEditor();
    EXPECT_FALSE(settingsFolder().exists()) << "opening and closing writes nothing";

    auto& again = openEditor().getMenu();
    // Medium is already in effect, yet choosing it must create the file: a save follows the
    // choice, not a change of value.
    again.handleMenuResult(guiSizeM);
    EXPECT_EQ(fileText(file()), defaultFile);
    EXPECT_EQ(fileText(file()).size(), 82u);
}

TEST_F(SettingsFile, CircularWritesExactly84Bytes)
{
    openEditor().getMenu().handleMenuResult(knobModeCircular);
    EXPECT_EQ(fileText(file()), circularFile);
    EXPECT_EQ(fileText(file()).size(), 84u);
}

TEST_F(SettingsFile, AlreadyTickedItemRewritesTheSameContentAndActionItemsWriteNothing)
{
    auto& menu = openEditor().getMenu();
    menu.handleMenuResult(knobModeCircular);
    // Puts foreign content in the file so that a rewrite can be told from a skipped save; without
    // it the file would look right either way.
    writeFile("stale");
    menu.handleMenuResult(knobModeCircular);
    EXPECT_EQ(fileText(file()), circularFile);

    writeFile("untouched");
    // 0 stands for a dismissed menu and 99 for an id no item has. The casts give the list a single
    // element type, which the loop needs.
    for (const int id : { int(checkForUpdates), int(openManual), int(MenuItemId::about), 0, 99 })
        menu.handleMenuResult(id);
    EXPECT_EQ(fileText(file()), "untouched");
    closeEditor();
    EXPECT_EQ(fileText(file()), "untouched") << "closing the window writes nothing";
}

// One file content with the menu ids expected after loading it; the name becomes part of the
// test's name, where GoogleTest accepts only letters, digits and underscores.
struct LoadCase
{
    const char* name;
    std::string content;
    int knobMode;
    int sensitivity;
    int guiSize;
};

// The base fixture is already a gtest Test, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsFileLoading : public SettingsFile, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(SettingsFileLoading, ReadsWhatItCanAndDefaultsTheRest)
{
    const auto& c = GetParam();
    writeFile(c.content);
    auto& menu = openEditor().getMenu();
    EXPECT_EQ(menu.getKnobMode(), c.knobMode);
    EXPECT_EQ(menu.getKnobSensitivity(), c.sensitivity);
    EXPECT_EQ(menu.getGuiSize(), c.guiSize);
    EXPECT_EQ(fileText(file()), c.content) << "loading never writes";
}

// Values are matched with their case, and a member with an unusable value falls back alone: in
// "numeric" the circular mode survives. A syntax error drops the whole file, so "malformed" loses
// even the valid mode before the missing comma. Text after a complete object does no harm, and an
// object inside an array is not looked at.
INSTANTIATE_TEST_SUITE_P(
    Contents, SettingsFileLoading,
    ::testing::Values(
        LoadCase { "all_set", R"({"gui_size":"xl","knob_sensitivity":"low","knob_mode":"circular","other":1})",
                   knobModeCircular, sensitivityLow, guiSizeXL },
        LoadCase { "each_size_xs", R"({"gui_size": "xs"})", knobModeLinear, sensitivityNormal, guiSizeXS },
        LoadCase { "medium_xxl", R"({"knob_sensitivity": "medium", "gui_size": "xxl"})", knobModeLinear,
                   sensitivityMedium, guiSizeXXL },
        LoadCase { "capitalised", R"({"knob_mode": "Circular", "gui_size": "S"})", knobModeLinear, sensitivityNormal,
                   guiSizeM },
        LoadCase { "numeric", R"({"knob_mode": "circular", "gui_size": 2, "knob_sensitivity": true})", knobModeCircular,
                   sensitivityNormal, guiSizeM },
        LoadCase { "malformed", R"({"knob_mode": "circular", "gui_size": "l" "knob_sensitivity": "low"})",
                   knobModeLinear, sensitivityNormal, guiSizeM },
        LoadCase { "array", R"([{"knob_mode": "circular"}])", knobModeLinear, sensitivityNormal, guiSizeM },
        LoadCase { "empty", "", knobModeLinear, sensitivityNormal, guiSizeM },
        LoadCase { "trailing_text", R"({"gui_size": "l"} garbage)", knobModeLinear, sensitivityNormal, guiSizeL }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, FurtherMembersLastOnlyUntilTheNextSave)
{
    writeFile(R"({"extra": "x", "gui_size": "s", "knob_mode": "circular"})");
    auto& menu = openEditor().getMenu();
    EXPECT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 0.9f) << "loading applies the scale";
    // Saving writes the three known settings in a fixed order and nothing else, so "extra"
    // disappears while the loaded mode and size are kept.
    menu.handleMenuResult(sensitivityLow);
    EXPECT_EQ(fileText(file()), "{\r\n"
                                "  \"knob_mode\": \"circular\",\r\n"
                                "  \"knob_sensitivity\": \"low\",\r\n"
                                "  \"gui_size\": \"s\"\r\n"
                                "}");
}

TEST_F(SettingsFile, AFolderInTheFilesPlaceGivesDefaults)
{
    // Creates a directory named settings.json, so the path exists but cannot be read as a file.
    file().createDirectory();
    auto& menu = openEditor().getMenu();
    EXPECT_EQ(menu.getKnobMode(), knobModeLinear);
    EXPECT_TRUE(file().isDirectory());
}

TEST_F(SettingsFile, APlainFileInTheFoldersPlaceIsReplacedByTheFolder)
{
    settingsFolder().replaceWithText("not a folder");
    // Linear is the default, but the choice still forces a save, and that save has to clear the
    // plain file out of the way first.
    openEditor().getMenu().handleMenuResult(knobModeLinear);
    EXPECT_TRUE(settingsFolder().isDirectory());
    EXPECT_EQ(fileText(file()), defaultFile);
}

TEST_F(SettingsFile, EachEditorSavesItsOwnFullSet)
{
    auto& first = openEditor();
    auto otherProcessor = makeProcessor();
    TangloEditor second(*otherProcessor);
    first.getMenu().handleMenuResult(sensitivityLow);
    // The second editor never saw the first one's choice and writes its own three values. The last
    // save wins as a whole: "low" is replaced by "normal" and not merged.
    second.getMenu().handleMenuResult(guiSizeXL);
    EXPECT_EQ(fileText(file()), "{\r\n"
                                "  \"knob_mode\": \"linear\",\r\n"
                                "  \"knob_sensitivity\": \"normal\",\r\n"
                                "  \"gui_size\": \"xl\"\r\n"
                                "}");
}

// A write that fails part-way (here: the file-size limit stops it after a
// few bytes) must leave the previous settings as they were.
TEST_F(SettingsFile, FailedWriteKeepsThePreviousFile)
{
    auto& menu = openEditor().getMenu();
    // A normal save comes first, so that there is a complete file for the failed write to
    // endanger.
    menu.handleMenuResult(knobModeCircular);
    ASSERT_EQ(fileText(file()), circularFile);

    rlimit original {};
    getrlimit(RLIMIT_FSIZE, &original);
    // Without this the signal for passing the size limit would end the test process before the
    // save could report a failure.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    // The new content would be 81 bytes, so a limit of 20 stops it early. The limit holds for the
    // whole process and is lifted again before anything else is checked.
    small.rlim_cur = 20;
    setrlimit(RLIMIT_FSIZE, &small);
    menu.handleMenuResult(sensitivityLow);
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(fileText(file()), circularFile);
    EXPECT_EQ(settingsFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories
                                                         | juce::File::ignoreHiddenFiles,
                                                     "*"),
              1);
    // Counts hidden entries too, so a temporary file with a leading dot, which the count above
    // skips, would be noticed here.
    EXPECT_EQ(settingsFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1)
        << "no temporary file is left behind";

    // With the limit lifted the same choice must succeed, which shows that the failure did not
    // block later saves or lose the circular mode.
    menu.handleMenuResult(sensitivityLow);
    EXPECT_EQ(fileText(file()), "{\r\n"
                                "  \"knob_mode\": \"circular\",\r\n"
                                "  \"knob_sensitivity\": \"low\",\r\n"
                                "  \"gui_size\": \"m\"\r\n"
                                "}")
        << "the next save writes the settings in effect";
}
} // namespace
} // namespace QVA::EditorTest

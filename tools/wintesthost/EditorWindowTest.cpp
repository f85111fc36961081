/*
 * Checks that the plug-in's editor attaches to a real host window, has the size its settings file
 * asks for and disappears on closing. Each case first prepares the settings file, then loads the
 * plug-in, creates the parent window and opens the editor twice, pumping messages after each open
 * and close so that the windows can settle. All cases use the same file in the user's profile, so
 * they must not run in parallel.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "tools/wintesthost/CrossBuildScenario.h"
#include "tools/wintesthost/WindowsTestArguments.h"

namespace QVA
{
namespace
{
// The editor's size at scale 1.0; the expected sizes are multiples of it.
constexpr int logicalWidth = 1280;
constexpr int logicalHeight = 559;

// A top-level window standing in for the host's plug-in window frame.
class HostWindow
{
public:
    HostWindow()
    {
        // Static, so the lambda below can use it without a capture.
        static const wchar_t* const className = L"TangloTestHostWindow";
        // Registered once per process, since a second RegisterClassW with the same name would
        // fail.
        static const bool registered = []
        {
            WNDCLASSW windowClass {};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = className;
            return RegisterClassW(&windowClass) != 0;
        }();
        // If either step fails the handle stays null, which the test asserts on before using the
        // window.
        if (registered)
            handle = CreateWindowExW(0, className, L"Tanglo test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 2800,
                                     1400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    ~HostWindow()
    {
        if (handle != nullptr)
            DestroyWindow(handle);
    }

    // A copy would destroy the same window a second time.
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND get() const { return handle; }

    // Null when the window has no child, which is how the test sees that the editor has gone.
    HWND firstChild() const { return GetWindow(handle, GW_CHILD); }

private:
    HWND handle = nullptr;
};

// Runs the message loop and the editor's idle call for a while, as a host's
// user-interface thread does.
void runMessageLoop(VstHost& host, int milliseconds)
{
    // A minimum, not an exact time: the pass under way when it expires is still completed.
    const auto end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (GetTickCount64() < end)
    {
        MSG message;
        // PeekMessageW returns at once when the queue is empty; GetMessageW would block there and
        // hold up the idle call.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        host.dispatch(Vst2::effEditIdle);
        Sleep(10);
    }
}

// Empty when the shell cannot name the folder.
std::filesystem::path roamingAppData()
{
    wchar_t path[MAX_PATH] {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

// Puts a settings file with the given GUI size where the plug-in reads it (or
// removes the file for an empty size) and removes it again afterwards.
class SettingsFile
{
public:
    explicit SettingsFile(const std::string& guiSize) : path(roamingAppData() / "Quorvane" / "settings.json")
    {
        // Removing a file that does not exist is not an error, so this also works on a fresh
        // profile.
        std::filesystem::remove(path);
        if (guiSize.empty())
            return;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the plug-in is loaded. Binary mode keeps each \r\n from becoming \r\r\n.
        std::ofstream(path, std::ios::binary) << "{\r\n  \"knob_mode\": \"linear\",\r\n  \"knob_sensitivity\": "
                                                 "\"normal\",\r\n  \"gui_size\": \""
                                              << guiSize << "\"\r\n}";
    }

    ~SettingsFile() { std::filesystem::remove(path); }

    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

private:
    std::filesystem::path path;
};

struct EditorCase
{
    const char* name;
    const char* guiSize; // in the settings file; "" for no file
    // The factor the editor should apply for this guiSize.
    double scale;
};

class WindowsPluginEditor : public testing::TestWithParam<EditorCase>
{
};

// Opens the editor inside a host window twice (every opening makes a new
// editor) and closes it again, with the settings file in the user's roaming
// application-data folder choosing the window's scale.
TEST_P(WindowsPluginEditor, OpensInsideTheHostWindowAtTheChosenScaleAndCloses)
{
    // Declared first so that the file exists before the plug-in loads and is removed last, after
    // the window and the instance have gone.
    const SettingsFile settings(GetParam().guiSize);
    auto host = CrossBuildScenario::loadPlugin(WindowsTestArguments::pluginPath());
    host->open();
    const HostWindow parent;
    ASSERT_NE(parent.get(), nullptr) << "CreateWindowExW failed with error " << GetLastError();

    // For scale 1.5 the height is 838.5, which lround takes to 839; the tolerance of 1 below also
    // accepts an editor that truncates to 838.
    const int expectedWidth = static_cast<int>(std::lround(logicalWidth * GetParam().scale));
    const int expectedHeight = static_cast<int>(std::lround(logicalHeight * GetParam().scale));
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE("opening " + std::to_string(opening + 1));
        ASSERT_NE(host->dispatch(Vst2::effEditOpen, 0, 0, parent.get()), 0);
        runMessageLoop(*host, 300);

        // The plug-in sets this pointer to a rectangle of its own, so the test must not free it.
        Vst2::ERect* rect = nullptr;
        ASSERT_NE(host->dispatch(Vst2::effEditGetRect, 0, 0, &rect), 0);
        ASSERT_NE(rect, nullptr);
        EXPECT_NEAR(rect->right - rect->left, expectedWidth, 1);
        EXPECT_NEAR(rect->bottom - rect->top, expectedHeight, 1);

        const HWND editorWindow = parent.firstChild();
        ASSERT_NE(editorWindow, nullptr) << "the editor did not attach to the host window";
        RECT client {};
        GetClientRect(editorWindow, &client);
        EXPECT_NEAR(client.right - client.left, expectedWidth, 1);
        EXPECT_NEAR(client.bottom - client.top, expectedHeight, 1);

        host->dispatch(Vst2::effEditClose);
        // Gives pending messages time to be handled before the check that the child is gone.
        runMessageLoop(*host, 100);
        EXPECT_EQ(parent.firstChild(), nullptr) << "the editor window outlived effEditClose";
    }
}

// The case names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(SettingsFiles, WindowsPluginEditor,
                         testing::Values(EditorCase { "NoSettingsFile", "", 1.0 }, EditorCase { "SizeXL", "xl", 1.5 },
                                         EditorCase { "SizeXS", "xs", 0.8 }),
                         [](const testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });
} // namespace
} // namespace QVA

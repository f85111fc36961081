/*
 * Tests platform-dependent code linked into this program: the folders it finds and the impulse
 * banks embedded in it. Paths are checked against a separate answer from the Windows shell or the
 * environment, and the banks against the generated files in the reference folder.
 */
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "editor/Links.h"
#include "editor/PlatformPaths.h"
#include "resources/impulses/ImpulseBanks.h"
#include "tools/wintesthost/WindowsTestArguments.h"

namespace QVA
{
namespace
{
// Empty on failure, so callers must check the result before comparing with it.
juce::String shellFolder(int csidl)
{
    wchar_t path[MAX_PATH] {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return juce::String(path);
}

// An unset variable gives an empty string, because getenv returns null for it.
juce::String environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? juce::String(value) : juce::String();
}

bool runsUnderWow64()
{
    BOOL wow64 = FALSE;
    // True only if the call succeeded and also set the flag; a failed call counts as not running
    // under WOW64.
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

TEST(WindowsPlatformPaths, SettingsFileIsInTheRoamingApplicationDataFolder)
{
    const auto roaming = shellFolder(CSIDL_APPDATA);
    ASSERT_TRUE(roaming.isNotEmpty());
    EXPECT_EQ(PlatformPaths::settingsFile().getFullPathName(), roaming + "\\Quorvane\\settings.json");
}

// A 32-bit host on 64-bit Windows finds the manual its own installer put in
// the 32-bit program-files folder.
TEST(WindowsPlatformPaths, ManualIsInTheProgramFilesFolderOfTheProcessBitness)
{
    const auto programFiles = PlatformPaths::programFilesFolder().getFullPathName();
    ASSERT_TRUE(programFiles.isNotEmpty());
    // Four-byte pointers mean a 32-bit process, and WOW64 means that Windows itself is 64-bit.
    if (sizeof(void*) == 4 && runsUnderWow64())
    {
        EXPECT_EQ(programFiles, environment("ProgramFiles(x86)"));
        EXPECT_NE(programFiles, environment("ProgramW6432"));
    }
    else
    {
        // ProgramW6432 exists only on 64-bit Windows; a 32-bit system falls back to ProgramFiles.
        EXPECT_EQ(programFiles,
                  environment("ProgramW6432").isNotEmpty() ? environment("ProgramW6432") : environment("ProgramFiles"));
    }
    EXPECT_EQ(localManual(PlatformPaths::programFilesFolder()).getFullPathName(),
              programFiles + "\\Quorvane\\Manuals\\Tanglo.pdf");
}

struct BankCase
{
    const char* file;
    // A function rather than a reference, so the bank is fetched when the test runs, not when the
    // cases are registered.
    const EmbeddedImpulseBank& (*bank)();
    double sampleRate;
};

class WindowsEmbeddedBank : public testing::TestWithParam<BankCase>
{
};

// The banks reach the DLL through the assembler's .incbin in a COFF object;
// what the code reads must be the generated file, byte for byte, aligned
// for float access.
TEST_P(WindowsEmbeddedBank, IsTheGeneratedBankByteForByte)
{
    const auto path = WindowsTestArguments::referenceFolder() + "/" + GetParam().file;
    // Text mode on Windows would alter line-end bytes and could stop early at a 0x1A byte.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::vector<char> expected { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };

    const auto& bank = GetParam().bank();
    EXPECT_EQ(bank.sampleRate, GetParam().sampleRate);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bank.samples) % alignof(float), 0u);
    // The type of the start value is the type of the sum, so the lengths are added in 64 bits.
    const auto numSamples = std::accumulate(bank.lengths.begin(), bank.lengths.end(), std::int64_t { 0 });
    // Must hold before the memcmp below, which would otherwise read past the shorter of the two.
    ASSERT_EQ(static_cast<size_t>(numSamples) * sizeof(float), expected.size());
    EXPECT_EQ(std::memcmp(bank.samples, expected.data(), expected.size()), 0);
}

// The rate is cut to an integer because test names may not contain a point: Bank44100 and
// Bank48000.
INSTANTIATE_TEST_SUITE_P(Banks, WindowsEmbeddedBank,
                         testing::Values(BankCase { "impulses_44100.bin", &embeddedBank44100, 44100.0 },
                                         BankCase { "impulses_48000.bin", &embeddedBank48000, 48000.0 }),
                         [](const testing::TestParamInfo<BankCase>& info)
                         { return "Bank" + std::to_string(static_cast<int>(info.param.sampleRate)); });
} // namespace
} // namespace QVA

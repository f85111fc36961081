/*
 * Reads the reference transcript on first use, keeps it for later calls, and words the difference
 * between two byte strings.
 */
#include "tools/wintesthost/ReferenceTranscript.h"

#include <algorithm>

#include "tools/wintesthost/TranscriptFiles.h"
#include "tools/wintesthost/WindowsTestArguments.h"

namespace QVA
{
const CrossBuildScenario::Transcript& referenceTranscript()
{
    static const auto transcript = TranscriptFiles::read(WindowsTestArguments::referenceFolder());
    return transcript;
}

std::string describeDifference(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual)
{
    // The four-iterator form stops at the shorter end, so 1 2 3 against 1 2 differs at byte 2.
    const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    if (e == expected.end() && a == actual.end())
        return {};
    return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size())
           + ", first difference at byte " + std::to_string(e - expected.begin());
}
} // namespace QVA

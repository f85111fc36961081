#pragma once

#include "tools/wintesthost/CrossBuildScenario.h"

namespace QVA
{
// The Linux build's transcript, read once from the reference folder.
const CrossBuildScenario::Transcript& referenceTranscript();

// "" when the two byte strings are equal, else where and how they differ.
std::string describeDifference(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual);
} // namespace QVA

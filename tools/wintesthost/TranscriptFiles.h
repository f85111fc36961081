#pragma once

#include <string>

#include "tools/wintesthost/CrossBuildScenario.h"

// The reference transcript on disk, one file per part in a folder:
// identity.txt ("key<TAB>value" lines), texts.txt, chunk.bin,
// parameters.txt and one <render>.f64 per take (channel count and length as
// two little-endian 32-bit integers, then each channel's samples as
// little-endian doubles; every target here is little-endian).
namespace QVA::TranscriptFiles
{
// Both throw std::runtime_error naming the file that failed.
void write(const CrossBuildScenario::Transcript& transcript, const std::string& folder);
CrossBuildScenario::Transcript read(const std::string& folder);
} // namespace QVA::TranscriptFiles

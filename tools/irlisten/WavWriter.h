#pragma once

// Mono 32-bit float WAV files.

#include <filesystem>
#include <vector>

namespace QVA::irlisten
{

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

} // namespace QVA::irlisten

/*
 * Assembles a complete WAV file in memory, a 44-byte header followed by the samples, and writes it
 * in one go, replacing an existing file.
 */
#include "tools/irlisten/WavWriter.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace QVA::irlisten
{

namespace
{

// Shifting out the lowest byte first gives the order WAV requires whatever the host's own byte
// order.
void putLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Copies exactly four characters without a terminator, so shorter tags need their padding space,
// as in "fmt ".
void putTag(std::vector<unsigned char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 4);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header plus the
    // data.
    putLittleEndian(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 3, 2); // IEEE float
    putLittleEndian(out, 1, 2); // mono
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per frame and bits per sample; all three follow from one
    // channel of 4-byte samples and must change together.
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate) * 4, 4);
    putLittleEndian(out, 4, 2);
    putLittleEndian(out, 32, 2);
    putTag(out, "data");
    putLittleEndian(out, dataBytes, 4);
    for (float s : samples)
        putLittleEndian(out, std::bit_cast<std::uint32_t>(s), 4);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in error as well, so this one check also catches a missing
    // folder.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace QVA::irlisten

/*
 * Turns an RGB image into a complete PNG in memory and writes it to a file. The scanlines are
 * first gathered into one buffer, which is then cut into stored deflate blocks inside a zlib
 * stream and wrapped in a single IDAT chunk. Two checksums are involved: Adler-32 covers the raw
 * scanlines, while a CRC-32 guards each chunk.
 */
#include "tools/irlisten/PngWriter.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace QVA::irlisten
{

namespace
{

// Passing an earlier result as crc continues the checksum over further data, because the inversion
// on entry undoes the one on exit.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    static const auto table = []
    {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t n = 0; n < 256; ++n)
        {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
    return ~crc;
}

// Reducing after every byte keeps both sums below 65521, so each fits its 16-bit half. The single
// byte 0x61 gives a = 98 and b = 98, hence 0x00620062.
std::uint32_t adler32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t a = 1, b = 0;
    for (auto byte : data)
    {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body)
{
    // The length counts the body alone, whereas the CRC also covers the four type bytes; that is
    // why start is taken after the length is written.
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBigEndian(out, crc32(&out[start], out.size() - start));
}

} // namespace

std::vector<std::uint8_t> encodePng(const RgbImage& image)
{
    // Scanlines, each behind filter type 0.
    std::vector<std::uint8_t> raw;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
    {
        raw.push_back(0);
        const auto* row = &image.pixels[static_cast<std::size_t>(y) * rowBytes];
        raw.insert(raw.end(), row, row + rowBytes);
    }

    // The two-byte zlib header announces deflate without a preset dictionary; read as 0x7801 it is
    // a multiple of 31, as the format's header check demands.
    std::vector<std::uint8_t> zlib { 0x78, 0x01 };
    std::size_t offset = 0;
    do
    {
        // A stored block holds its length in 16 bits, so longer data is split: 70000 bytes become
        // blocks of 65535 and 4465. The do-while still emits one final, empty block when there are
        // no scanlines.
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(length));
        zlib.push_back(static_cast<std::uint8_t>(length >> 8));
        // The length is followed by its one's complement, both low byte first, unlike the
        // big-endian numbers elsewhere in the PNG.
        zlib.push_back(static_cast<std::uint8_t>(~length));
        zlib.push_back(static_cast<std::uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                    raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    putBigEndian(zlib, adler32(raw));

    std::vector<std::uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), { 8, 2, 0, 0, 0 }); // 8 bits, RGB, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", {});
    return png;
}

void writePng(const std::filesystem::path& path, const RgbImage& image)
{
    const auto bytes = encodePng(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace QVA::irlisten

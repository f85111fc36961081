/*
 * Encodes a small pattern as a PNG and takes the bytes apart again with a reader of its own, so
 * the check needs no image library. The reader joins the IDAT chunks, walks the stored deflate
 * blocks inside them and returns the raw scanlines, which the test compares with the pixels.
 */
#include "tools/irlisten/PngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using QVA::irlisten::RgbImage;

std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return (std::uint32_t { bytes[at] } << 24) | (std::uint32_t { bytes[at + 1] } << 16)
           | (std::uint32_t { bytes[at + 2] } << 8) | bytes[at + 3];
}

// Reads back the scanlines of a PNG made of stored deflate blocks.
std::vector<std::uint8_t> storedScanlines(const std::vector<std::uint8_t>& png)
{
    std::vector<std::uint8_t> zlib;
    for (std::size_t at = 8; at + 8 <= png.size();)
    {
        const std::uint32_t length = bigEndian(png, at);
        if (std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                        png.begin() + static_cast<std::ptrdiff_t>(at + 8))
            == "IDAT")
            zlib.insert(zlib.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                        png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        // Besides its data a chunk has 12 bytes: length, type and CRC, four each.
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    // The blocks start after the two-byte zlib header.
    std::size_t at = 2;
    for (bool last = false; !last;)
    {
        // Bit 0 of the first byte marks the last block. Then come the length and its complement,
        // two bytes each with the low byte first, so the data starts at offset 5.
        last = zlib[at] & 1;
        const std::size_t length = zlib[at + 1] | (zlib[at + 2] << 8);
        EXPECT_EQ(length ^ 0xffffu, static_cast<std::size_t>(zlib[at + 3] | (zlib[at + 4] << 8)));
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
        at += 5 + length;
    }
    EXPECT_EQ(at + 4, zlib.size()) << "Adler-32 after the last block";
    return raw;
}

TEST(PreviewPng, CarriesThePixelsInValidChunks)
{
    // Wide enough that the scanlines need more than one stored block.
    RgbImage image(12000, 3);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.set(x, y, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                      static_cast<std::uint8_t>(x ^ y));
    const auto png = QVA::irlisten::encodePng(image);

    ASSERT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t> { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' }));
    // IHDR comes first: 8 bytes of signature, then 8 of length and type, put the width at 16 and
    // the height at 20.
    EXPECT_EQ(bigEndian(png, 16), 12000u);
    EXPECT_EQ(bigEndian(png, 20), 3u);
    // Every PNG ends in the same empty IEND chunk with this CRC.
    EXPECT_EQ(bigEndian(png, png.size() - 4), 0xae426082u);

    const auto raw = storedScanlines(png);
    // A row is one filter byte and 36000 colour bytes, so three rows make 108003 bytes, more than
    // the 65535 a stored block can hold.
    ASSERT_EQ(raw.size(), 3u * (1 + 12000 * 3));
    for (int y = 0; y < image.height; ++y)
    {
        const std::size_t row = static_cast<std::size_t>(y) * (1 + 12000 * 3);
        EXPECT_EQ(raw[row], 0) << "filter type of row " << y;
        EXPECT_TRUE(std::equal(raw.begin() + static_cast<std::ptrdiff_t>(row + 1),
                               raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + 12000 * 3),
                               image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * 12000 * 3));
    }
}

} // namespace

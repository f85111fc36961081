#pragma once

// Minimal PNG encoder: 8-bit RGB, zlib stream of stored (uncompressed)
// deflate blocks. Enough for pictures that people look at, with no library.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace QVA::irlisten
{

struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // rows top to bottom, R G B per pixel

    RgbImage(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0)
    {
    }
    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        auto* p =
            &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
};

std::vector<std::uint8_t> encodePng(const RgbImage& image);
void writePng(const std::filesystem::path& path, const RgbImage& image);

} // namespace QVA::irlisten

/*
 * Supplies the arithmetic for painting artwork pixel by pixel: soft edges, repeatable noise and
 * colour mixing. valueNoise ties the helpers together, hashing the four lattice points around a
 * position with latticeNoise and easing between them with smoothStep. The functions keep no state,
 * so they can be called in any order.
 */
#include "Shading.h"

#include <algorithm>
#include <cmath>

namespace artgen
{
float smoothStep(float edge0, float edge1, float x)
{
    // The edges must differ, as their distance is the divisor; edge0 above edge1 gives a falling
    // ramp.
    const auto t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float discCoverage(float distance, float radius)
{
    // At radius 10, distance 9.5 gives 1, 10 gives 0.5 and 10.5 gives 0.
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

float latticeNoise(int x, int y, std::uint32_t seed)
{
    auto h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u
             ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits, 0 to 65535, map onto -1 to 1.
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

float valueNoise(float x, float y, std::uint32_t seed)
{
    // floor, unlike a plain cast, finds the right cell for negative positions too: -0.25 lies in
    // cell -1 at fraction 0.75.
    const auto x0 = static_cast<int>(std::floor(x));
    const auto y0 = static_cast<int>(std::floor(y));
    const auto fx = smoothStep(0.0f, 1.0f, x - static_cast<float>(x0));
    const auto fy = smoothStep(0.0f, 1.0f, y - static_cast<float>(y0));
    const auto top = latticeNoise(x0, y0, seed) * (1.0f - fx) + latticeNoise(x0 + 1, y0, seed) * fx;
    const auto bottom = latticeNoise(x0, y0 + 1, seed) * (1.0f - fx) + latticeNoise(x0 + 1, y0 + 1, seed) * fx;
    return top * (1.0f - fy) + bottom * fy;
}

juce::Colour mixColours(juce::Colour a, juce::Colour b, float amountOfB)
{
    const auto t = std::clamp(amountOfB, 0.0f, 1.0f);
    const auto channel = [t](juce::uint8 from, juce::uint8 to)
    { return static_cast<juce::uint8>(std::lround(from + (to - from) * t)); };
    return juce::Colour(channel(a.getRed(), b.getRed()), channel(a.getGreen(), b.getGreen()),
                        channel(a.getBlue(), b.getBlue()), channel(a.getAlpha(), b.getAlpha()));
}

juce::Colour scaledBy(juce::Colour colour, float factor)
{
    const auto channel = [factor](juce::uint8 value)
    { return static_cast<juce::uint8>(std::clamp(std::lround(value * factor), 0L, 255L)); };
    return juce::Colour(channel(colour.getRed()), channel(colour.getGreen()), channel(colour.getBlue()),
                        colour.getAlpha());
}
} // namespace artgen

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// Small numeric helpers for the per-pixel parts of the artwork. Every noise
// value is a pure function of its inputs, so the pictures come out the same
// on every run and on every thread.
namespace artgen
{
float smoothStep(float edge0, float edge1, float x);

// Anti-aliased coverage of a disc edge: 1 inside radius, 0 beyond, with a
// one-pixel soft edge.
float discCoverage(float distance, float radius);

// White noise in -1..1 for an integer lattice point.
float latticeNoise(int x, int y, std::uint32_t seed);

// Smooth value noise in -1..1 (bilinear over the lattice, smoothstep-eased).
float valueNoise(float x, float y, std::uint32_t seed);

// Linear blend of two colours, alpha included.
juce::Colour mixColours(juce::Colour a, juce::Colour b, float amountOfB);

// A colour scaled in brightness by factor (clamped to the displayable range).
juce::Colour scaledBy(juce::Colour colour, float factor);

// Calls shade(x, y) for every pixel of image and composites the returned
// (non-premultiplied) colour over what is there.
template <typename Shader>
void shadePixels(juce::Image& image, Shader&& shade)
{
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto colour = shade(x, y);
            if (colour.getAlpha() == 0)
                continue;
            auto destination = pixels.getPixelColour(x, y);
            pixels.setPixelColour(x, y, destination.overlaidWith(colour));
        }
}
} // namespace artgen

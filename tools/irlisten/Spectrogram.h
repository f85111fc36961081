#pragma once

// Paints a spectrogram (linear frequency, dB colour) into part of an image.

#include "tools/irlisten/PngWriter.h"

#include <vector>

namespace QVA::irlisten
{

struct SpectrogramView
{
    int x, y, width, height; // area of the image
    double startSeconds, endSeconds;
    double maxHz;   // top row; the bottom row is 0 Hz
    int window;     // Hann window length in samples (power of two)
    double rangeDb; // levels this far below the loudest point are black
};

void paintSpectrogram(RgbImage& image, const SpectrogramView& view, const std::vector<double>& signal,
                      double sampleRate);

} // namespace QVA::irlisten

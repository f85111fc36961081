/*
 * Draws a signal's spectrogram into a rectangle of an image in two passes. The first transforms
 * one Hann-windowed frame per column and stores the strongest bin of each row's frequency span in
 * dB. The second finds the loudest stored level and turns every other level into a colour relative
 * to it through heat. The passes cannot be merged, because that reference is known only once all
 * columns are done.
 */
#include "tools/irlisten/Spectrogram.h"

#include "tools/irgen/Fft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace QVA::irlisten
{

namespace
{

// Black through purple, red and yellow to white.
void heat(double level, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b)
{
    static constexpr std::array<std::array<double, 3>, 5> stops {
        { { 0, 0, 0 }, { 90, 20, 130 }, { 220, 50, 40 }, { 250, 200, 30 }, { 255, 255, 255 } }
    };
    // Stretches the level over the four intervals between the five stops. A level of 0.6 becomes
    // 2.4: 40% of the way from red to yellow, or (232, 110, 36).
    level = std::clamp(level, 0.0, 1.0) * (stops.size() - 1);
    // Capped at the last interval, so that a level of exactly 1 mixes fully to white instead of
    // reading past the table.
    const auto i = std::min<std::size_t>(static_cast<std::size_t>(level), stops.size() - 2);
    const double f = level - static_cast<double>(i);
    const auto mix = [&](int c)
    { return static_cast<std::uint8_t>(std::lround(stops[i][c] + f * (stops[i + 1][c] - stops[i][c]))); };
    r = mix(0);
    g = mix(1);
    b = mix(2);
}

} // namespace

void paintSpectrogram(RgbImage& image, const SpectrogramView& view, const std::vector<double>& signal,
                      double sampleRate)
{
    // Half of each frame stays zero, which places the bins twice as densely: a window of 1024 at
    // 48 kHz gives one every 23.4 Hz. The actual resolution still comes from the window.
    const std::size_t fftSize = 2 * static_cast<std::size_t>(view.window);
    const irgen::RealFft fft(fftSize);
    std::vector<double> levels(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height), -400.0);
    std::vector<double> frame(fftSize);
    for (int column = 0; column < view.width; ++column)
    {
        const double t = view.startSeconds + (column + 0.5) / view.width * (view.endSeconds - view.startSeconds);
        const auto centre = static_cast<long>(t * sampleRate);
        // The frame is reused between columns. Samples outside the signal are skipped below, so
        // without this they would keep values from the column before.
        std::fill(frame.begin(), frame.end(), 0.0);
        for (int n = 0; n < view.window; ++n)
        {
            const long index = centre - view.window / 2 + n;
            if (index < 0 || index >= static_cast<long>(signal.size()))
                continue;
            // The half-sample offset makes the window symmetric, with no weight of exactly zero.
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (n + 0.5) / view.window);
            frame[static_cast<std::size_t>(n)] = signal[static_cast<std::size_t>(index)] * hann;
        }
        const auto bins = fft.forward(frame);
        const double binHz = sampleRate / static_cast<double>(fftSize);
        for (int row = 0; row < view.height; ++row)
        {
            const double lo = view.maxHz * (view.height - row - 1) / view.height;
            const double hi = view.maxHz * (view.height - row) / view.height;
            auto first = static_cast<std::size_t>(lo / binHz);
            // Ensures at least one bin per row. With 512-point frames at 48 kHz bins are 93.75 Hz
            // apart, so rows 50 Hz high share bins instead of staying empty.
            auto last = std::max(first, static_cast<std::size_t>(hi / binHz));
            last = std::min(last, bins.size() - 1);
            double power = 0.0;
            // The maximum, unlike a mean, keeps a narrow line at full strength when a row spans
            // several bins.
            for (std::size_t k = first; k <= last; ++k)
                power = std::max(power, irgen::norm(bins[k]));
            levels[static_cast<std::size_t>(row) * static_cast<std::size_t>(view.width)
                   + static_cast<std::size_t>(column)] = 10.0 * std::log10(power + 1e-300);
        }
    }
    // Each call has its own reference, so equal colours in two panels need not mean equal levels.
    const double loudest = *std::max_element(levels.begin(), levels.end());
    for (int row = 0; row < view.height; ++row)
    {
        for (int column = 0; column < view.width; ++column)
        {
            const double db = levels[static_cast<std::size_t>(row) * static_cast<std::size_t>(view.width)
                                     + static_cast<std::size_t>(column)]
                              - loudest;
            std::uint8_t r, g, b;
            // The loudest point maps to 1, and -rangeDb or lower to black. With a range of 90 dB,
            // a level of -45 dB gives 0.5, the red stop.
            heat(1.0 + db / view.rangeDb, r, g, b);
            image.set(view.x + column, view.y + row, r, g, b);
        }
    }
}

} // namespace QVA::irlisten

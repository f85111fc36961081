/*
 * Reduces an impulse response to a few numbers describing how it sounds: echo separation, energy
 * above the transition, decay times per band and loss of brightness. The measures work
 * independently on the same unmodified samples, either through a zero-phase band filter and an
 * envelope or decay fit, or through a zero-padded Fourier transform. Some return NaN when the
 * response or the frequency range leaves nothing to measure, so callers must expect it.
 */
#include "tools/irlisten/RealismFigures.h"

#include "tools/irgen/Fft.h"
#include "tools/irlisten/ButterworthBand.h"
#include "tools/irlisten/ResponseAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace QVA::irlisten
{

namespace
{

// Linear interpolation between the order statistics, as the usual
// percentile definition.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const double position = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (position - static_cast<double>(below)) * (values[above] - values[below]);
}

// Compares the loudest point of the 300–700 Hz envelope with its 10th percentile in two 0.1 s
// windows and keeps the larger ratio. Separate echoes leave deep gaps and a high figure; a smooth
// tail stays near 0 dB.
double echoCombDb(const std::vector<double>& response, double sampleRate)
{
    const auto envelope = hilbertEnvelope(butterworthBand(response, sampleRate, 300.0, 700.0));
    double worst = 0.0;
    for (double start : { 0.5, 1.0 })
    {
        const auto from = static_cast<std::size_t>(start * sampleRate);
        const auto to = std::min(envelope.size(), from + static_cast<std::size_t>(0.1 * sampleRate));
        // A window beyond the end is skipped, so a response of half a second or less yields 0 dB.
        if (from >= to)
            continue;
        const std::vector<double> window(envelope.begin() + static_cast<std::ptrdiff_t>(from),
                                         envelope.begin() + static_cast<std::ptrdiff_t>(to));
        const double loudest = *std::max_element(window.begin(), window.end());
        worst = std::max(worst, 20.0 * std::log10(loudest / percentile(window, 0.1)));
    }
    return worst;
}

double aboveTransitionDb(const std::vector<double>& response, double sampleRate, double lowestTransitionHz)
{
    constexpr double topHz = 9000.0;
    const double fromHz = 1.5 * lowestTransitionHz;
    // The upper band starts at 1.5 times the transition and closes at 6000 Hz: a transition of
    // 6200 Hz would start it at 9300 Hz, above topHz.
    if (fromHz >= topHz)
        return std::numeric_limits<double>::quiet_NaN();
    const auto length = std::min(response.size(), static_cast<std::size_t>(0.3 * sampleRate));
    std::vector<double> head(irgen::nextPowerOfTwo(length), 0.0);
    std::copy(response.begin(), response.begin() + static_cast<std::ptrdiff_t>(length), head.begin());
    const auto bins = irgen::RealFft(head.size()).forward(head);
    const double binHz = sampleRate / static_cast<double>(head.size());
    const auto meanPower = [&](double lo, double hi)
    {
        double sum = 0.0;
        int count = 0;
        // Starts at the first bin not below lo. With 0.3 s at 48 kHz padded to 16384 samples, the
        // bins are about 2.93 Hz apart and 250 Hz starts at bin 86.
        for (std::size_t k = static_cast<std::size_t>(std::ceil(lo / binHz)); k < bins.size() && k * binHz <= hi; ++k)
        {
            sum += irgen::norm(bins[k]);
            ++count;
        }
        // A mean rather than a sum, so that the different widths of the two bands do not affect
        // their ratio.
        return sum / count;
    };
    return 10.0 * std::log10(meanPower(fromHz, topHz) / meanPower(250.0, 2000.0));
}

} // namespace

// Builds the analytic signal, whose real part is the input and whose imaginary part is the input
// shifted by a quarter period; its magnitude is the envelope. The padding up to a power of two is
// dropped again, so the result is as long as the input.
std::vector<double> hilbertEnvelope(const std::vector<double>& signal)
{
    const std::size_t size = irgen::nextPowerOfTwo(signal.size());
    std::vector<irgen::Complex> data(size);
    for (std::size_t i = 0; i < signal.size(); ++i)
        data[i] = { signal[i], 0.0 };
    const irgen::Fft fft(size);
    fft.forward(data);
    // Keep DC and Nyquist, double the positive and drop the negative
    // frequencies; the inverse's 1/N folded into the same factors.
    const double scale = 1.0 / static_cast<double>(size);
    for (std::size_t k = 0; k < size; ++k)
    {
        const double weight = k == 0 || k == size / 2 ? 1.0 : (k < size / 2 ? 2.0 : 0.0);
        data[k] = data[k] * (weight * scale);
    }
    fft.inverse(data);
    std::vector<double> envelope(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        envelope[i] = irgen::abs(data[i]);
    return envelope;
}

double spectralCentroid(const std::vector<double>& signal, double sampleRate, std::size_t from, std::size_t to)
{
    to = std::min(to, signal.size());
    // Also catches a range starting past the end, because to has just been clamped to the signal.
    // Two samples are the minimum that keeps the window's divisor, length - 1, above zero.
    if (to < from + 2)
        return std::numeric_limits<double>::quiet_NaN();
    const std::size_t length = to - from;
    std::vector<double> frame(irgen::nextPowerOfTwo(length), 0.0);
    for (std::size_t n = 0; n < length; ++n)
    {
        const double hann =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(length - 1));
        frame[n] = signal[from + n] * hann;
    }
    const auto bins = irgen::RealFft(frame.size()).forward(frame);
    const double binHz = sampleRate / static_cast<double>(frame.size());
    double weighted = 0.0, total = 0.0;
    for (std::size_t k = 0; k < bins.size(); ++k)
    {
        const double power = irgen::norm(bins[k]);
        weighted += power * static_cast<double>(k) * binHz;
        total += power;
    }
    // The power-weighted mean frequency. A silent frame has no power, and 0 / 0 gives NaN here
    // too.
    return weighted / total;
}

double octaveBandT60(const std::vector<double>& signal, double sampleRate, double centreHz)
{
    // Edges a factor of √2 either side of the centre span one octave: 500 Hz gives about 354 to
    // 707 Hz. The upper edge has to stay below half the sample rate for the filter design to hold.
    return schroederT60(butterworthBand(signal, sampleRate, centreHz / std::numbers::sqrt2,
                                        centreHz * std::numbers::sqrt2),
                        sampleRate);
}

RealismFigures measureRealism(const std::vector<double>& response, double sampleRate, double lowestTransitionHz)
{
    RealismFigures figures {};
    figures.echoCombDb = echoCombDb(response, sampleRate);
    figures.aboveTransitionDb = aboveTransitionDb(response, sampleRate, lowestTransitionHz);
    figures.t60At500Hz = octaveBandT60(response, sampleRate, 500.0);
    figures.t60At4kHz = octaveBandT60(response, sampleRate, 4000.0);
    figures.t60At8kHz = octaveBandT60(response, sampleRate, 8000.0);
    const auto at = [&](double seconds) { return static_cast<std::size_t>(seconds * sampleRate); };
    // Positive when the tail is darker than the start: a centroid going from 4000 to 3000 Hz gives
    // 0.25. A response that ends by 1.5 s makes the late centroid NaN, and so this figure as well.
    figures.centroidFall = 1.0
                           - spectralCentroid(response, sampleRate, at(1.5), at(2.0))
                                 / spectralCentroid(response, sampleRate, 0, at(0.1));
    figures.firstMillisecondDb = peakLevelDb(response, 0, at(0.001));
    return figures;
}

} // namespace QVA::irlisten

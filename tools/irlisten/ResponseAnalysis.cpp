/*
 * Measures impulse responses given as vectors of samples: decay, echo spacing, spectral lines,
 * levels and similarity. The functions share no state; each reads its input by const reference and
 * returns a new result. They build on one another in two places: echoSpacing searches the output
 * of echoAutocorrelation, which starts from bandPass, and peakCrossCorrelation scans the output of
 * spectralProduct. Many results are ratios to a signal's own energy or peak, so callers must pass
 * signals that are neither empty nor silent.
 */
#include "tools/irlisten/ResponseAnalysis.h"

#include "tools/irgen/Fft.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace QVA::irlisten
{

using irgen::Complex;

namespace
{
// At 48 kHz this covers 57600 samples, which the decimation by 12 reduces to 4800 envelope points.
constexpr double echoAnalysisSeconds = 1.2;
}

// Costs one pass over the signal per frequency, but hz need not fall on an FFT bin. The sum is not
// divided by the length.
Complex dtft(const std::vector<double>& signal, double sampleRate, double hz)
{
    // A rotating phasor, re-anchored exactly every block to bound drift.
    const double omega = -2.0 * std::numbers::pi * hz / sampleRate;
    const Complex step = irgen::unitPhasor(omega);
    Complex sum {};
    constexpr std::size_t block = 4096;
    for (std::size_t start = 0; start < signal.size(); start += block)
    {
        // Rounding errors from the repeated multiplication below build up over at most 4096 steps;
        // without the fresh start a long response would slowly lose phase and amplitude accuracy.
        Complex phasor = irgen::unitPhasor(omega * static_cast<double>(start));
        const std::size_t end = std::min(signal.size(), start + block);
        for (std::size_t n = start; n < end; ++n)
        {
            sum = sum + phasor * signal[n];
            phasor = phasor * step;
        }
    }
    return sum;
}

std::vector<double> bandPass(const std::vector<double>& signal, double sampleRate, double lowHz, double highHz)
{
    // The brick-wall mask rings in time and the FFT is circular. The zeros after the signal take
    // up ringing that would otherwise wrap round from the end onto the start.
    const std::size_t size = irgen::nextPowerOfTwo(2 * signal.size());
    std::vector<double> padded(size, 0.0);
    std::copy(signal.begin(), signal.end(), padded.begin());
    const irgen::RealFft fft(size);
    auto bins = fft.forward(padded);
    for (std::size_t k = 0; k < bins.size(); ++k)
    {
        const double hz = static_cast<double>(k) * sampleRate / static_cast<double>(size);
        // Bins exactly on either edge are kept. The mask has no phase, so the result is not
        // delayed against the input, but ringing can appear ahead of an onset.
        if (hz < lowHz || hz > highHz)
            bins[k] = {};
    }
    auto filtered = fft.inverse(bins);
    filtered.resize(signal.size());
    return filtered;
}

double schroederT60(const std::vector<double>& signal, double sampleRate, double fromDb, double toDb)
{
    std::vector<double> curve(signal.size());
    double energy = 0.0;
    // Summing from the end makes curve[i] the energy still to come from sample i onwards. It can
    // only fall with rising i, so the fit sees a smooth decay even where the signal fluctuates.
    for (std::size_t i = signal.size(); i-- > 0;)
    {
        energy += signal[i] * signal[i];
        curve[i] = energy;
    }
    const double total = curve.front();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int count = 0;
    for (std::size_t i = 0; i < curve.size(); ++i)
    {
        // The floor keeps the logarithm finite where the tail is exactly zero; such points land at
        // -3000 dB and are dropped by the range check.
        const double db = 10.0 * std::log10(std::max(curve[i] / total, 1e-300));
        if (db > fromDb || db < toDb)
            continue;
        const double t = static_cast<double>(i) / sampleRate;
        sx += t;
        sy += db;
        sxx += t * t;
        sxy += t * db;
        ++count;
    }
    // Ordinary least-squares slope, which needs at least two points in the range. A fall of 30 dB
    // in 1.5 s gives -20 dB per second and so a decay time of 3 s.
    const double slope = (count * sxy - sx * sy) / (count * sxx - sx * sx); // dB per second
    return -60.0 / slope;
}

EchoAutocorrelation echoAutocorrelation(const std::vector<double>& signal, double sampleRate, double maxSeconds)
{
    const auto band = bandPass(signal, sampleRate, 80.0, 500.0);
    // Energy envelope smoothed over 2 ms, flattened by its own slow trend
    // (50 ms), so the decay does not dominate the correlation.
    const auto smooth = [&](const std::vector<double>& x, double seconds)
    {
        // Setting the lowest bit makes the width odd, so the window is centred on its sample: 2 ms
        // at 48 kHz is 96, becomes 97, and reaches 48 samples to either side.
        const auto width = static_cast<std::size_t>(seconds * sampleRate) | 1u;
        std::vector<double> prefix(x.size() + 1, 0.0);
        std::partial_sum(x.begin(), x.end(), prefix.begin() + 1);
        std::vector<double> out(x.size());
        for (std::size_t i = 0; i < x.size(); ++i)
        {
            // Near the ends the window is cut short and the sum divided by the samples really
            // covered, so the mean does not sag towards zero there.
            const std::size_t lo = i >= width / 2 ? i - width / 2 : 0;
            const std::size_t hi = std::min(x.size(), i + width / 2 + 1);
            out[i] = (prefix[hi] - prefix[lo]) / static_cast<double>(hi - lo);
        }
        return out;
    };
    std::vector<double> power(band.size());
    std::transform(band.begin(), band.end(), power.begin(), [](double s) { return s * s; });
    const auto envelope = smooth(power, 0.002);
    const auto trend = smooth(envelope, 0.050);

    // The early part, where the echoes are still distinct, at about 4 kHz.
    const auto decimation = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate / 4000.0));
    const auto length = std::min(envelope.size(), static_cast<std::size_t>(echoAnalysisSeconds * sampleRate));
    std::vector<double> detail;
    // Subtracting 1 centres the flattened envelope on zero. Without that, its constant part would
    // correlate at every lag and hide the echo peaks.
    for (std::size_t i = 0; i < length; i += decimation)
        detail.push_back(trend[i] > 0.0 ? envelope[i] / trend[i] - 1.0 : 0.0);

    EchoAutocorrelation result;
    // The true rate after whole-number decimation, needed to turn lags into seconds: 44.1 kHz is
    // divided by 11 and gives about 4009 Hz, not 4000.
    result.rate = sampleRate / static_cast<double>(decimation);
    const auto maxLag = std::min(detail.size(), static_cast<std::size_t>(maxSeconds * result.rate) + 1);
    result.values.resize(maxLag);
    for (std::size_t lag = 0; lag < maxLag; ++lag)
    {
        double sum = 0.0;
        // The sum is not corrected for the shrinking overlap, so longer lags come out slightly
        // lower. This favours the echo spacing itself over its multiples.
        for (std::size_t i = 0; i + lag < detail.size(); ++i)
            sum += detail[i] * detail[i + lag];
        result.values[lag] = sum;
    }
    const double zeroLag = result.values.front();
    for (auto& value : result.values)
        value /= zeroLag;
    return result;
}

double echoSpacing(const std::vector<double>& signal, double sampleRate, double minSeconds, double maxSeconds)
{
    const auto correlation = echoAutocorrelation(signal, sampleRate, maxSeconds);
    // Lag 0 holds the largest value, 1, so minSeconds must skip it and its flank, yet stay below
    // the longest lag computed.
    const auto first = static_cast<std::size_t>(minSeconds * correlation.rate);
    const auto best = std::max_element(correlation.values.begin() + static_cast<std::ptrdiff_t>(first),
                                       correlation.values.end());
    // The answer is a whole number of lags, so at a 4 kHz envelope rate it moves in steps of 0.25
    // ms.
    return static_cast<double>(best - correlation.values.begin()) / correlation.rate;
}

std::vector<double> spectralProduct(const std::vector<double>& a, const std::vector<double>& b, bool correlateInstead)
{
    // The full linear result has a.size() + b.size() - 1 samples, so this size leaves no
    // wrap-around. When correlating, negative lags sit at the end of the buffer, with lag -1 in
    // the last element.
    const std::size_t size = irgen::nextPowerOfTwo(a.size() + b.size());
    const irgen::RealFft fft(size);
    std::vector<double> pa(size, 0.0), pb(size, 0.0);
    std::copy(a.begin(), a.end(), pa.begin());
    std::copy(b.begin(), b.end(), pb.begin());
    auto fa = fft.forward(pa);
    const auto fb = fft.forward(pb);
    for (std::size_t k = 0; k < fa.size(); ++k)
        fa[k] = fa[k] * (correlateInstead ? irgen::conj(fb[k]) : fb[k]);
    return fft.inverse(fa);
}

double peakCrossCorrelation(const std::vector<double>& a, const std::vector<double>& b)
{
    const auto correlation = spectralProduct(a, b, true);
    const double ea = std::inner_product(a.begin(), a.end(), a.begin(), 0.0);
    const double eb = std::inner_product(b.begin(), b.end(), b.begin(), 0.0);
    double peak = 0.0;
    // The whole buffer is scanned because it holds both positive and negative lags. The absolute
    // value lets an inverted copy count as fully alike.
    for (double c : correlation)
        peak = std::max(peak, std::abs(c));
    // Dividing by both energies removes level differences: a scaled or shifted copy gives 1, and
    // apart from rounding nothing exceeds it.
    return peak / std::sqrt(ea * eb);
}

double spectralLineProminenceDb(const std::vector<double>& signal, double sampleRate, double lowHz, double highHz)
{
    const std::size_t size = irgen::nextPowerOfTwo(signal.size());
    std::vector<double> padded(size, 0.0);
    std::copy(signal.begin(), signal.end(), padded.begin());
    const auto bins = irgen::RealFft(size).forward(padded);
    const double binHz = sampleRate / static_cast<double>(size);
    // Number of bins in 100 Hz. A transform of 262144 points at 48 kHz has bins 0.183 Hz apart,
    // which gives 546. The signal must be long enough for at least one.
    const auto halfWidth = static_cast<std::size_t>(100.0 / binHz);
    std::vector<double> prefix(bins.size() + 1, 0.0);
    for (std::size_t k = 0; k < bins.size(); ++k)
        prefix[k + 1] = prefix[k] + irgen::norm(bins[k]);
    // Both limits also keep the averaging window inside the spectrum, so the prefix lookups stay
    // in bounds.
    const auto first = std::max(halfWidth, static_cast<std::size_t>(lowHz / binHz));
    const auto last = std::min(bins.size() - halfWidth, static_cast<std::size_t>(highHz / binHz));
    double largest = 0.0;
    for (std::size_t k = first; k < last; ++k)
    {
        // The mean includes the line itself, which caps the ratio at 2 * halfWidth: with 546 bins
        // a side, about 30 dB.
        const double localMean = (prefix[k + halfWidth] - prefix[k - halfWidth]) / static_cast<double>(2 * halfWidth);
        if (localMean > 0.0)
            largest = std::max(largest, irgen::norm(bins[k]) / localMean);
    }
    return 10.0 * std::log10(largest);
}

double peakLevelDb(const std::vector<double>& signal, std::size_t from, std::size_t to)
{
    double overall = 0.0, inRange = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        overall = std::max(overall, std::abs(signal[i]));
        if (i >= from && i < to)
            inRange = std::max(inRange, std::abs(signal[i]));
    }
    // The floor gives a very low but finite level when the range is empty or silent; 0 dB means
    // the overall peak lies inside it.
    return 20.0 * std::log10(std::max(inRange, 1e-300) / overall);
}

} // namespace QVA::irlisten

#pragma once

// Measurements of impulse responses, shared by the preview tool and the
// tests of the generated banks.

#include "tools/irgen/Complex.h"

#include <vector>

namespace QVA::irlisten
{

// Discrete-time Fourier transform of `signal` at `hz`.
irgen::Complex dtft(const std::vector<double>& signal, double sampleRate, double hz);

// `signal` band-limited to lowHz..highHz by a brick-wall mask in one long FFT.
std::vector<double> bandPass(const std::vector<double>& signal, double sampleRate, double lowHz, double highHz);

// Decay time from the backward-integrated energy curve, by a least-squares
// line through the part between fromDb and toDb, extrapolated to -60 dB.
double schroederT60(const std::vector<double>& signal, double sampleRate, double fromDb = -5.0, double toDb = -35.0);

// Autocorrelation of the echo envelope (80–500 Hz band, first 1.2 s, the
// decay trend divided out), normalised to 1 at lag 0: values[i] belongs to a
// lag of i / rate seconds, up to maxSeconds.
struct EchoAutocorrelation
{
    double rate = 0.0;
    std::vector<double> values;
};
EchoAutocorrelation echoAutocorrelation(const std::vector<double>& signal, double sampleRate, double maxSeconds);

// Lag (seconds) of the strongest peak of the autocorrelation of the echo
// envelope (80–500 Hz band, first 1.2 s) between minSeconds and maxSeconds.
double echoSpacing(const std::vector<double>& signal, double sampleRate, double minSeconds, double maxSeconds);

// Largest |normalised cross-correlation| of a and b over all lags.
// The linear (not circular) convolution of a and b, or with
// correlateInstead their cross-correlation, by FFT; a.size() + b.size() rounded
// up to a power of two samples long.
std::vector<double> spectralProduct(const std::vector<double>& a, const std::vector<double>& b, bool correlateInstead);

double peakCrossCorrelation(const std::vector<double>& a, const std::vector<double>& b);

// How far a single spectral line stands out: the largest ratio (dB) of one
// bin's power to the mean power within ±100 Hz, over the bins between lowHz
// and highHz of one long transform of the signal. A noise-like spectrum
// gives about 10 dB; a sustained tone gives far more.
double spectralLineProminenceDb(const std::vector<double>& signal, double sampleRate, double lowHz, double highHz);

// Level (dB relative to the peak) of the loudest sample in [from, to).
double peakLevelDb(const std::vector<double>& signal, std::size_t from, std::size_t to);

} // namespace QVA::irlisten

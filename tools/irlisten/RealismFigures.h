#pragma once

// The figures by which a synthesised spring is judged against measured tanks:
// how periodic its echo train stays, how much it holds above the transition
// frequency, how fast its highs die, how much the tail darkens and how softly
// it starts. Shared by the preview tool and the bank tests.

#include <cstddef>
#include <vector>

namespace QVA::irlisten
{

struct RealismFigures
{
    // 300–700 Hz envelope, max over 10th percentile in the 100 ms from 0.5 s
    // and from 1.0 s, the larger of the two (dB). A comb at the echo rate
    // gives a large value, a washed-out train about 15 dB.
    double echoCombDb;
    // First 300 ms: mean power from 1.5·fc to 9 kHz against the mean from
    // 250 Hz to 2 kHz (dB); not measured (NaN) when 1.5·fc is above 9 kHz.
    double aboveTransitionDb;
    // Decay times in the octave bands at 500 Hz, 4 kHz and 8 kHz (s).
    double t60At500Hz;
    double t60At4kHz;
    double t60At8kHz;
    // How far the spectral centroid of 1.5–2.0 s lies below that of the
    // first 100 ms, as a fraction of the latter.
    double centroidFall;
    // Loudest of the first millisecond against the response's peak (dB).
    double firstMillisecondDb;
};

// lowestTransitionHz: the lowest fc among the type's springs.
RealismFigures measureRealism(const std::vector<double>& response, double sampleRate, double lowestTransitionHz);

// |analytic signal| of `signal`, by one FFT (zero-padded to a power of two).
std::vector<double> hilbertEnvelope(const std::vector<double>& signal);

// Power-weighted mean frequency of the Hann-windowed samples [from, to);
// NaN when fewer than two of them lie within the signal.
double spectralCentroid(const std::vector<double>& signal, double sampleRate, std::size_t from, std::size_t to);

// Decay time (Schroeder, -5..-35 dB) of one octave band centred on centreHz.
double octaveBandT60(const std::vector<double>& signal, double sampleRate, double centreHz);

} // namespace QVA::irlisten

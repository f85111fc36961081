/*
 * Builds the phrase by adding each sound into one zeroed buffer, so overlapping notes sum. The
 * helpers take their start time in seconds and stop at the buffer's end. Noise is drawn by key and
 * sample index rather than from a running generator, so the phrase repeats exactly at a given
 * sample rate.
 */
#include "tools/irlisten/TestPhrase.h"

#include "tools/irgen/CounterRandom.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace QVA::irlisten
{

namespace
{

void addNoiseHit(std::vector<double>& out, double sampleRate, double at)
{
    const auto start = static_cast<std::size_t>(at * sampleRate);
    // By 0.12 s the noise has decayed to about 3%, so the cut is barely audible.
    const auto length = static_cast<std::size_t>(0.12 * sampleRate);
    const auto key = irgen::streamKey({ 0x5a11ull });
    double low = 0.0;
    for (std::size_t n = 0; n < length && start + n < out.size(); ++n)
    {
        const double white = 2.0 * irgen::uniformAt(key, n, 0) - 1.0;
        // A one-pole low-pass follows the noise; half of it is subtracted below to thin out the
        // lows, leaving the 185 Hz sine to supply the body.
        low += 0.3 * (white - low);
        const double t = static_cast<double>(n) / sampleRate;
        const double body = std::sin(2.0 * std::numbers::pi * 185.0 * t) * std::exp(-t / 0.03);
        out[start + n] += 0.5 * (white - 0.5 * low) * std::exp(-t / 0.035) + 0.4 * body;
    }
}

// Karplus–Strong string: a noise burst circulating in an averaging delay line.
void addPluck(std::vector<double>& out, double sampleRate, double at, double hz, double seconds, std::uint64_t seed)
{
    const auto start = static_cast<std::size_t>(at * sampleRate);
    // The delay line holds whole samples: 196 Hz at 48 kHz asks for 244.9 and gets 244.
    const auto period = static_cast<std::size_t>(sampleRate / hz);
    const auto key = irgen::streamKey({ 0x9104ull, seed });
    std::vector<double> line(period);
    for (std::size_t i = 0; i < period; ++i)
        line[i] = 2.0 * irgen::uniformAt(key, i, 0) - 1.0;
    const auto length = static_cast<std::size_t>(seconds * sampleRate);
    std::size_t position = 0;
    for (std::size_t n = 0; n < length && start + n < out.size(); ++n)
    {
        const std::size_t next = (position + 1) % period;
        const double value = line[position];
        // Averaging two neighbours damps the highs more on each pass, while the factor 0.996 makes
        // the lows die away too.
        line[position] = 0.996 * 0.5 * (line[position] + line[next]);
        position = next;
        // Fades the last 200 samples linearly, down to 1/200 on the final one, so a still ringing
        // string does not end in a click.
        const double release = n + 200 > length ? static_cast<double>(length - n) / 200.0 : 1.0;
        out[start + n] += 0.35 * value * release;
    }
}

void addChordStab(std::vector<double>& out, double sampleRate, double at)
{
    const auto start = static_cast<std::size_t>(at * sampleRate);
    const auto length = static_cast<std::size_t>(0.18 * sampleRate);
    for (const double hz : { 220.0, 277.18, 329.63 })
    {
        for (std::size_t n = 0; n < length && start + n < out.size(); ++n)
        {
            const double t = static_cast<double>(n) / sampleRate;
            // The fractional part of the cycle count runs from 0 to 1 and is stretched to -1..1
            // below, giving a sawtooth rich in harmonics.
            const double phase = hz * t - std::floor(hz * t);
            const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / 0.08);
            out[start + n] += 0.15 * (2.0 * phase - 1.0) * envelope;
        }
    }
}

} // namespace

// The plucks overlap slightly and end at 1.75 s, the stab lasts from 2.05 to 2.23 s, and the click
// leaves 0.4 s before the end.
std::vector<double> makeTestPhrase(double sampleRate)
{
    std::vector<double> phrase(static_cast<std::size_t>(3.2 * sampleRate), 0.0);
    addNoiseHit(phrase, sampleRate, 0.05);
    addPluck(phrase, sampleRate, 0.60, 196.0, 0.45, 1);
    addPluck(phrase, sampleRate, 0.90, 246.94, 0.35, 2);
    addPluck(phrase, sampleRate, 1.15, 293.66, 0.60, 3);
    addChordStab(phrase, sampleRate, 2.05);
    // Two samples of opposite sign excite the springs over a wide band. They are written without a
    // bounds check, so the click must stay inside the 3.2 s buffer.
    const auto click = static_cast<std::size_t>(2.80 * sampleRate);
    phrase[click] += 0.8;
    phrase[click + 1] -= 0.4;
    return phrase;
}

} // namespace QVA::irlisten

#pragma once

// Frequency-domain synthesis of a spring tank's impulse response: per spring,
// the direct pass and its echoes summed as a series, each round trip carrying
// the spring's dispersion, frequency-dependent loss, an in-loop DC blocker and
// a fresh random group-delay field that blurs the echoes over time.

#include "tools/irgen/Complex.h"
#include "tools/irgen/SpringTypes.h"

#include <cstddef>
#include <vector>

namespace QVA::irgen
{

struct SpectrumGrid
{
    double binHz;         // spacing of the bins in the model's own (size-3) frequency
    std::size_t binCount; // bins 0..binCount-1 at k·binHz
};

// The model's frequency response at the grid's bins, delayed by
// -onsetSeconds. Echoes that would arrive after 1 / binHz (the circular
// length of the grid) are left out, so nothing wraps round to the start.
// typeIndex names the random streams; the same (type, typeIndex) on any grid
// gives samples of one continuous response.
std::vector<Complex> synthesiseSpectrum(const SpringType& type, int typeIndex, const SpectrumGrid& grid,
                                        double onsetSeconds);

} // namespace QVA::irgen

#pragma once

#include <cstdint>

namespace QVA
{
// Writes the first `length` samples of `source`, shortened and faded for a
// decay factor of 0.1..1, to `destination`: sample 0 unchanged, sample j
// weighted by B / (t^2 u + 1) + u B^t with u = (j - 1) / (length - 1),
// B = 1 - u and t = 5 - 5 decay. At decay 1 every weight is 1; at 0.1 the
// response fades to nearly nothing at its end. Allocates nothing.
void applyDecayEnvelope(const float* source, float* destination, std::int32_t length, double decay);

// The same for samples from .. to - 1 only, so that the envelope can be built
// in pieces: the pieces together equal the whole, bit for bit.
void applyDecayEnvelope(const float* source, float* destination, std::int32_t length, double decay, std::int32_t from,
                        std::int32_t to);
} // namespace QVA

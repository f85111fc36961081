#include "engine/DecayEnvelope.h"

#include <cmath>

namespace QVA
{
void applyDecayEnvelope(const float* source, float* destination, std::int32_t length, double decay)
{
    if (length < 1)
        return;
    destination[0] = source[0];
    if (length == 1)
        return;

    const double t = 5.0 - 5.0 * decay;
    const double span = static_cast<double>(length - 1);
    for (std::int32_t j = 1; j < length; ++j)
    {
        const double u = static_cast<double>(j - 1) / span;
        const double B = 1.0 - u;
        const auto weight = static_cast<float>(B / (t * t * u + 1.0) + u * std::pow(B, t));
        destination[j] = weight * source[j];
    }
}
} // namespace QVA

#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace QVA
{
// Whether two host sample rates count as the same configuration: equal within
// the smallest normal double, or within one unit of double rounding of the
// larger magnitude. A non-finite rate equals only an identical one.
inline bool sampleRatesEqual(double a, double b)
{
    if (! std::isfinite(a) || ! std::isfinite(b))
        return a == b;

    const double difference = std::abs(a - b);
    return difference <= std::numeric_limits<double>::min()
           || difference <= std::max(std::abs(a), std::abs(b)) * std::numeric_limits<double>::epsilon();
}
} // namespace QVA

#include "engine/PotTaper.h"

#include <algorithm>
#include <array>

namespace QVA
{
namespace
{
// Measured taper of the potentiometer at tenths of its travel.
constexpr std::array<double, 11> taperPoints { 0, 0.011, 0.035, 0.068, 0.101, 0.143, 0.258, 0.479, 0.703, 0.909, 1 };
} // namespace

double potTaper(double value)
{
    // A NaN travel is taken as 0, like anything below the range.
    const double t = value > 1.0 ? 10.0 : (value >= 0.0 ? 10.0 * value : 0.0);
    const int i = static_cast<int>(t);
    const int j = std::min(i, 9);
    const double f = t - i;
    const double L = taperPoints[i] + (taperPoints[j + 1] - taperPoints[i]) * f;
    const double R = 10000.0 * L;
    return (10000.0 / ((10000.0 - R) + 1000.0) + 1.0) * R / (R + 3300.0);
}
} // namespace QVA

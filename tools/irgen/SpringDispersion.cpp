#include "tools/irgen/SpringDispersion.h"

#include <cmath>

namespace QVA::irgen
{

double lowBranch(double x)
{
    return x * (1.0 - x * x) / std::sqrt(1.0 + x * x);
}

double lowBranchSlope(double x)
{
    const double x2 = x * x;
    return (1.0 - 3.0 * x2 - 2.0 * x2 * x2) / ((1.0 + x2) * std::sqrt(1.0 + x2));
}

double highBranch(double x)
{
    return x * (x * x - 1.0) / std::sqrt(1.0 + x * x);
}

double highBranchSlope(double x)
{
    const double x2 = x * x;
    return (2.0 * x2 * x2 + 3.0 * x2 - 1.0) / ((1.0 + x2) * std::sqrt(1.0 + x2));
}

namespace
{

// Newton's method kept inside a shrinking bracket [lo, hi] of an increasing
// function; falls back to bisection whenever a step would leave it.
template <typename F, typename Slope>
double solveIncreasing(F f, Slope slope, double value, double lo, double hi)
{
    double x = 0.5 * (lo + hi);
    for (int iteration = 0; iteration < 100; ++iteration)
    {
        const double residual = f(x) - value;
        if (residual > 0.0)
            hi = x;
        else
            lo = x;
        const double s = slope(x);
        double next = s > 0.0 ? x - residual / s : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::abs(next - x) <= 1e-15 * (1.0 + std::abs(x)))
            return next;
        x = next;
    }
    return x;
}

} // namespace

double solveLowBranch(double value)
{
    if (value <= 0.0)
        return 0.0;
    return solveIncreasing(lowBranch, lowBranchSlope, value, 0.0, lowBranchPeakX);
}

double solveHighBranch(double value)
{
    if (value <= 0.0)
        return 1.0;
    // For x >= 1, g_H(x) >= (x²−1)/√2, which exceeds value at x = 2 + value.
    return solveIncreasing(highBranch, highBranchSlope, value, 1.0, 2.0 + value);
}

} // namespace QVA::irgen

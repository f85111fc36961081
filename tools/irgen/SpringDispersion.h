#pragma once

// Dispersion of a thin helical spring in the limit that holds for reverb
// springs: ω = K·q²·g(β/q). The lower branch g_L rises from 0 to its maximum
// at x*, which sets the transition frequency fc; below fc a wave's group
// delay grows without bound towards fc, which turns each echo into a rising
// chirp. The upper branch g_H starts at x = 1 and carries the weaker, earlier
// falling chirps above fc.

namespace QVA::irgen
{

inline constexpr double lowBranchPeakX = 0.5298833894399929;
inline constexpr double lowBranchPeak = 0.33674997485146; // g_L(x*)

double lowBranch(double x);       // g_L(x) = x(1−x²)/√(1+x²)
double lowBranchSlope(double x);  // g_L′(x)
double highBranch(double x);      // g_H(x) = x(x²−1)/√(1+x²)
double highBranchSlope(double x); // g_H′(x)

// x in [0, x*) with g_L(x) = value, for 0 <= value < g_L(x*).
double solveLowBranch(double value);
// x >= 1 with g_H(x) = value, for value >= 0.
double solveHighBranch(double value);

} // namespace QVA::irgen

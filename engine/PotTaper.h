#pragma once

namespace QVA
{
// Linear gain of a potentiometer at a travel of 0..1 (values outside are
// taken as the nearer end): 0 gives silence, 0.5 about -4.2 dB, 1 about
// +18.4 dB.
double potTaper(double value);
} // namespace QVA

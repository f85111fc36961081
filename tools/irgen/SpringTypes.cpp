#include "tools/irgen/SpringTypes.h"

namespace QVA::irgen {

const std::array<SpringType, 6>& springTypes()
{
    // Fields after the springs: T60, f_damp, high-branch loss factor;
    // f_h, f_in, f_tilt, pickup low-pass; μ, high-chirp dB; diffusion
    // spread, knot spacing, crisp trips, gain scatter dB; pre-echo gain and
    // lead; peak.
    static const std::array<SpringType, 6> types { {
        // 0: classic two-spring tank, the second spring in opposite phase
        { { { 0.033, 4300.0, 1.0 }, { 0.041, 3900.0, -0.85 } },
          3.45, 2600.0, 2.5, 35.0, 90.0, 3750.0, 4000.0, 1.0, -24.0, 0.0060, 10.0, 1, 1.0, 0.0, 0.0, 0.995 },
        // 1: short, bright single spring
        { { { 0.024, 6200.0, 1.0 } },
          2.15, 2800.0, 2.5, 60.0, 150.0, 9000.0, 5000.0, 0.8, -26.0, 0.0030, 12.0, 0, 1.0, 0.0, 0.0, 0.995 },
        // 2: dense three-spring tank
        { { { 0.029, 4500.0, 1.0 }, { 0.035, 4100.0, 0.9 }, { 0.043, 3700.0, 0.8 } },
          3.20, 2700.0, 2.5, 40.0, 100.0, 4500.0, 4000.0, 1.0, -24.0, 0.0045, 17.0, 1, 1.0, 0.0, 0.0, 0.995 },
        // 3: long, drippy single spring
        { { { 0.058, 2700.0, 1.0 } },
          3.20, 1600.0, 2.5, 30.0, 110.0, 2700.0, 4000.0, 1.6, -24.0, 0.0160, 17.0, 1, 1.0, 0.0, 0.0, 0.995 },
        // 4: big, dark three-spring tank, stored below full scale
        { { { 0.045, 3200.0, 1.0 }, { 0.053, 2900.0, 0.9 }, { 0.061, 2600.0, 0.8 } },
          4.66, 1900.0, 2.5, 25.0, 60.0, 2250.0, 4000.0, 1.2, -24.0, 0.0070, 15.0, 1, 1.0, 0.0, 0.0, 0.825 },
        // 5: two springs with a pre-echo and a bright splash
        { { { 0.037, 5000.0, 1.0 }, { 0.047, 4600.0, 0.9 } },
          4.50, 1400.0, 2.5, 40.0, 110.0, 6000.0, 4500.0, 1.0, -22.0, 0.0090, 9.0, 1, 1.0, 0.35, 0.2, 0.995 },
    } };
    return types;
}

} // namespace QVA::irgen

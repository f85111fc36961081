#pragma once

// The six spring types as physical models. Times and frequencies are those of
// size 3; the other sizes are the same model stretched in time.

#include <array>
#include <vector>

namespace QVA::irgen
{

struct Spring
{
    double roundTripSeconds; // echo spacing at low frequencies
    double transitionHz;     // fc: where the low branch's group delay diverges
    double weight;           // share of the summed pickup; negative: picked up in opposite phase
};

struct SpringType
{
    std::vector<Spring> springs; // in parallel, common drive
    double t60Seconds;           // decay time at low frequencies
    double dampingHz;            // decay rate grows with (f / dampingHz)²
    double highLossFactor;       // the upper branch decays this many times faster
    double loopHighPassHz;       // first-order high-pass inside the loop
    double inputHighPassHz;      // second-order Butterworth high-pass of the drive
    double tiltLowPassHz;        // first-order low-pass of the drive
    double pickupLowPassHz;      // second-order Butterworth low-pass of the pickup
    double dispersionScale;      // μ: 1 is the physical low-branch dispersion
    double highChirpDb;          // level of the upper branch
    double diffusionSeconds;     // spread of the random group delay added per trip
    double diffusionKnotHz;      // spacing of that random field's knots
    int crispTrips;              // the first echoes get no diffusion, so their drips stay sharp
    double gainScatterDb;        // spread of the random broadband gain of each echo
    double preEchoGain;          // 0: none
    double preEchoFraction;      // pre-echo lead as a fraction of the round trip
    double peak;                 // peak level of the stored arrays
};

// Indexed by type 0..5 (the "Spring" choice index).
const std::array<SpringType, 6>& springTypes();

} // namespace QVA::irgen

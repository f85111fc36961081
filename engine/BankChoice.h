#pragma once

#include <cstdint>

namespace QVA
{
// Largest interpolation or decimation factor the rate conversion has room for.
inline constexpr std::int32_t maximumConversionFactor = 640;

// Which embedded bank serves a host rate, and the rational factors that bring
// it to that rate (upFactor / downFactor) when it is neither bank rate.
struct BankChoice
{
    double bankSampleRate = 48000.0;
    bool convert = false;
    std::int32_t downFactor = 1;
    std::int32_t upFactor = 1;
};

// The bank whose rate shares the larger common divisor with the host rate
// (a tie goes to 44.1 kHz); the factors may be of any size.
BankChoice chooseBank(double sampleRate);

// As chooseBank, but the factors always fit the conversion. A rate whose
// factors do not fit is served by the nearer bank unconverted when it lies
// within 0.1 % of that bank's rate, and otherwise converted as for the
// nearest whole rate whose factors fit, so the reverb keeps nearly its pitch.
BankChoice chooseConvertibleBank(double sampleRate);
} // namespace QVA

/*
 * Reduces a host rate against 44100 and 48000 to a bank and a pair of integer factors. chooseBank
 * works out the ratio, and chooseConvertibleBank keeps it only if both factors stay within the
 * limit, turning otherwise first to the nearer bank and then to a neighbouring rate.
 */
#include "engine/BankChoice.h"

#include <cmath>
#include <initializer_list>
#include <numeric>

namespace QVA
{
namespace
{
bool fits(const BankChoice& choice)
{
    return !choice.convert
           || (choice.downFactor <= maximumConversionFactor && choice.upFactor <= maximumConversionFactor);
}

BankChoice unconverted(double bankSampleRate)
{
    return { bankSampleRate, false, 1, 1 };
}

// Candidates on either side of the host rate, the lower one first; every
// rate up to 1.28 MHz has a multiple of 2000 (factors 24 and at most 640
// against the 48 kHz bank) within this distance.
constexpr std::int32_t searchSpan = 1000;
} // namespace

BankChoice chooseBank(double sampleRate)
{
    if (sampleRate == 44100.0 || sampleRate == 48000.0)
        return unconverted(sampleRate);

    // The divisor search needs whole numbers, so a fractional rate is cut to whole hertz first.
    const auto r = static_cast<std::int32_t>(sampleRate);
    BankChoice choice;
    choice.convert = true;
    double g = 48000.0;
    if (r == 0)
        choice.bankSampleRate = 48000.0;
    else
    {
        // For 96000 the divisors are 300 and 48000, so the 48 kHz bank serves with upFactor 2 and
        // downFactor 1.
        const std::int32_t g44 = std::gcd(44100, r);
        const std::int32_t g48 = std::gcd(48000, r);
        choice.bankSampleRate = g44 >= g48 ? 44100.0 : 48000.0;
        g = g44 >= g48 ? g44 : g48;
    }
    choice.downFactor = static_cast<std::int32_t>(choice.bankSampleRate / g);
    choice.upFactor = static_cast<std::int32_t>(sampleRate / g);
    return choice;
}

BankChoice chooseConvertibleBank(double sampleRate)
{
    const BankChoice direct = chooseBank(sampleRate);
    if (fits(direct))
        return direct;

    const double nearerBank = std::abs(sampleRate - 44100.0) <= std::abs(sampleRate - 48000.0) ? 44100.0 : 48000.0;
    if (std::abs(sampleRate - nearerBank) <= 0.001 * nearerBank)
        return unconverted(nearerBank);

    const auto r = static_cast<std::int32_t>(sampleRate);
    // For 50001 the factors do not fit; the first candidate, 50000, shares 2000 with 48000 and
    // gives 25 / 24.
    for (std::int32_t distance = 1; distance <= searchSpan; ++distance)
        for (const std::int32_t candidate : { r - distance, r + distance })
            if (candidate > 0)
                if (const BankChoice choice = chooseBank(candidate); fits(choice))
                    return choice;
    return unconverted(nearerBank);
}
} // namespace QVA

/*
 * Turns normalised parameter values into display text and typed text back into values. Towards
 * text, a value is scaled to its unit, rounded to a whole count of the last decimal and then given
 * its point as a string. Towards values, the leading number is read and the scaling undone; all
 * but scaledTextToValue limit the number first.
 */
#include "processor/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace QVA
{
namespace
{
constexpr int maxTextLength = 5;
constexpr float lnTen = 2.3025851249694824f;
constexpr float lnHundred = 4.605170249938965f;
constexpr double preDelayCurve = 6.4378;
constexpr double preDelayScale = 0.8;

// n counts steps of the last decimal: with three decimals, 5 is padded to 0005 and gives 0.005.
// Sign and point count towards the length limit but the unit does not, and the excess is cut, not
// rounded: -12345 gives -12.3.
juce::String formatRoundedText(std::int32_t n, int decimals, const juce::String& unit)
{
    // Widening before the negation keeps the lowest 32-bit integer from overflowing.
    const auto magnitude = static_cast<std::uint32_t>(n < 0 ? -static_cast<std::int64_t>(n) : n);
    auto digits = juce::String(magnitude);
    if (digits.length() <= decimals)
        digits = juce::String::repeatedString("0", decimals + 1 - digits.length()) + digits;

    auto text = digits.substring(0, digits.length() - decimals) + "." + digits.substring(digits.length() - decimals);
    if (n < 0)
        text = "-" + text;
    if (text.length() > maxTextLength)
        text = text.substring(0, maxTextLength);
    return text + unit;
}

// Reads the leading number in single precision; a text that reads as not a
// number (as "nan" does) counts as one without a number.
float readNumber(const juce::String& text)
{
    const auto x = static_cast<float>(text.getDoubleValue());
    return std::isnan(x) ? 0.0f : x;
}
} // namespace

juce::String formatValueText(double displayedValue, int decimals, const juce::String& unit)
{
    // A value that is not a number shows as 0; huge ones stop at the integer range.
    const double scaled = std::round(displayedValue * std::pow(10.0, decimals));
    const double limited = std::isnan(scaled) ? 0.0 : std::clamp(scaled, -2147483647.0, 2147483647.0);
    return formatRoundedText(static_cast<std::int32_t>(limited), decimals, unit);
}

juce::String scaledValueToText(float value, float displayMinimum, float displayMaximum, int decimals,
                               const juce::String& label)
{
    const auto x = static_cast<float>(
        static_cast<double>(value) * (static_cast<double>(displayMaximum) - displayMinimum) + displayMinimum);
    return formatValueText(x, decimals, label);
}

float scaledTextToValue(const juce::String& text, float displayMinimum, float displayMaximum)
{
    return (readNumber(text) - displayMinimum) / (displayMaximum - displayMinimum);
}

juce::String eqGainValueToText(float value, int)
{
    return formatValueText(32.0 * static_cast<double>(value) - 16.0, 3, " dB");
}

float eqGainTextToValue(const juce::String& text)
{
    // The factor is 1/32, the inverse of the 32 dB span, so 0 dB gives 0.5.
    return (juce::jlimit(-16.0f, 16.0f, readNumber(text)) + 16.0f) * 0.03125f;
}

juce::String preDelayValueToText(float value, int)
{
    const double v = value;
    // Both branches meet at about 20 ms for 0.5; the exponential one reaches about 500 ms at 1.
    const double x = value <= 0.5f ? 40.0 * v : preDelayScale * std::exp(preDelayCurve * v);
    if (x > 499.0)
        return formatRoundedText(500000, 3, " ms");
    return formatValueText(x, 3, " ms");
}

float preDelayTextToValue(const juce::String& text)
{
    const float x = juce::jlimit(0.0f, 500.0f, readNumber(text));
    if (x <= 20.0f)
        return x / 40.0f;
    return static_cast<float>(std::log(x / preDelayScale) / preDelayCurve);
}

juce::String bassCutValueToText(float value, int)
{
    // Runs from 10 Hz at 0 to 1000 Hz at 1, with 100 Hz at 0.5.
    return formatValueText(std::exp(static_cast<double>(lnHundred) * value + lnTen), 1, " Hz");
}

float bassCutTextToValue(const juce::String& text)
{
    // Limiting comes before the logarithm, so zero, negative or numberless text counts as 10 Hz.
    const float x = juce::jlimit(10.0f, 1000.0f, readNumber(text));
    return (std::log(x) - lnTen) / lnHundred;
}
} // namespace QVA

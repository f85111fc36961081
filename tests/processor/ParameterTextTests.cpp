/*
 * Pins down the conversions between parameter values and their displayed texts, first by calling
 * the functions directly and then through the processor's parameters. Tables of cases point to
 * function objects that give the converters one common signature. Direct calls show what a
 * converter does by itself, including results outside 0 to 1; the last test adds the parameter's
 * own handling, so its results stay in range.
 */
#include "ProcessorTestSupport.h"

#include "processor/ParameterText.h"

#include <cmath>
#include <functional>
#include <limits>

namespace QVA::test
{
namespace
{
using ValueToText = std::function<juce::String(float)>;
using TextToValue = std::function<float(const juce::String&)>;

// The wrappers fix the extra arguments so that each converter fits one table. They live at
// namespace scope because the tables store their addresses.
const ValueToText scaled = [](float v) { return scaledValueToText(v, 0.0f, 100.0f, 2, {}); };
const ValueToText scaledPercent = [](float v) { return scaledValueToText(v, 0.0f, 100.0f, 2, " %"); };
const ValueToText eqGain = [](float v) { return eqGainValueToText(v, 5); };
const ValueToText preDelayText = [](float v) { return preDelayValueToText(v, 5); };
const ValueToText bassCutText = [](float v) { return bassCutValueToText(v, 5); };

struct ValueTextCase
{
    const char* function;
    const ValueToText* convert;
    float value;
    const char* text;
};

TEST(ParameterText, ValuesShowAsTheirTexts)
{
    // No number here is longer than five characters, so decimals give way as it grows: 8.000,
    // 16.00, -16.0, and 1000. with its point kept. The sign counts too: a gain of about -0.0032 dB
    // shows as -0.00, while +0.0032 shows as 0.003. Pre-delay is linear up to the middle, 40 ms
    // per unit, and from there grows fivefold per quarter: 20, 100, 500 ms. Bass cut grows tenfold
    // per half: 10, 100, 1000 Hz.
    const ValueTextCase cases[] = {
        { "scaled", &scaled, 0.0f, "0.00" },
        { "scaled", &scaled, 0.001f, "0.10" },
        { "scaled", &scaled, 0.1f, "10.00" },
        { "scaled", &scaled, 0.5f, "50.00" },
        { "scaled", &scaled, 0.999f, "99.90" },
        { "scaled", &scaled, 1.0f, "100.0" },
        { "scaled %", &scaledPercent, 0.5f, "50.00 %" },
        { "scaled %", &scaledPercent, 1.0f, "100.0 %" },
        { "eqGain", &eqGain, 0.0f, "-16.0 dB" },
        { "eqGain", &eqGain, 0.1f, "-12.8 dB" },
        { "eqGain", &eqGain, 0.25f, "-8.00 dB" },
        { "eqGain", &eqGain, 0.4999f, "-0.00 dB" },
        { "eqGain", &eqGain, 0.5f, "0.000 dB" },
        { "eqGain", &eqGain, 0.5001f, "0.003 dB" },
        { "eqGain", &eqGain, 0.75f, "8.000 dB" },
        { "eqGain", &eqGain, 1.0f, "16.00 dB" },
        { "preDelay", &preDelayText, 0.0f, "0.000 ms" },
        { "preDelay", &preDelayText, 0.001f, "0.040 ms" },
        { "preDelay", &preDelayText, 0.25f, "10.00 ms" },
        { "preDelay", &preDelayText, 0.5f, "20.00 ms" },
        { "preDelay", &preDelayText, 0.6f, "38.07 ms" },
        { "preDelay", &preDelayText, 0.75f, "100.0 ms" },
        { "preDelay", &preDelayText, 0.9f, "262.6 ms" },
        { "preDelay", &preDelayText, 0.9999f, "500.0 ms" },
        { "preDelay", &preDelayText, 1.0f, "500.0 ms" },
        { "bassCut", &bassCutText, 0.0f, "10.0 Hz" },
        { "bassCut", &bassCutText, 0.1f, "15.8 Hz" },
        { "bassCut", &bassCutText, 0.25f, "31.6 Hz" },
        { "bassCut", &bassCutText, 0.5f, "100.0 Hz" },
        { "bassCut", &bassCutText, 0.9f, "631.0 Hz" },
        { "bassCut", &bassCutText, 1.0f, "1000. Hz" },
    };
    for (const auto& c : cases)
        EXPECT_EQ((*c.convert)(c.value), c.text) << c.function << " of " << c.value;
}

const TextToValue scaledReader = [](const juce::String& t) { return scaledTextToValue(t, 0.0f, 100.0f); };

struct TextValueCase
{
    const char* function;
    const TextToValue* convert;
    const char* text;
    float value;
};

TEST(ParameterText, TextsReadAsTheirValues)
{
    // The plain functions are wrapped in named objects because the table needs addresses that stay
    // valid for the whole test.
    const TextToValue eqReader = eqGainTextToValue;
    const TextToValue preDelayReader = preDelayTextToValue;
    const TextToValue bassCutReader = bassCutTextToValue;
    // The scaled reader does not limit its result, so 150 gives 1.5 and -5 gives -0.05, whereas
    // the other three stop at their ends. Text without a number counts as zero in the displayed
    // unit: 0 for scaled, but 0.5 for a gain, where 0 dB is the middle. A gain of 4.5 dB reads as
    // (4.5 + 16) / 32 = 0.640625.
    const TextValueCase cases[] = {
        { "scaled", &scaledReader, "50", 0.5f },
        { "scaled", &scaledReader, "12.5", 0.125f },
        { "scaled", &scaledReader, "50.00 %", 0.5f },
        { "scaled", &scaledReader, "150", 1.5f },
        { "scaled", &scaledReader, "-5", -0.05f },
        { "scaled", &scaledReader, "no number", 0.0f },
        { "eqGain", &eqReader, "-8", 0.25f },
        { "eqGain", &eqReader, "0 dB", 0.5f },
        { "eqGain", &eqReader, "4.5", 0.640625f },
        { "eqGain", &eqReader, "16", 1.0f },
        { "eqGain", &eqReader, "20", 1.0f },
        { "eqGain", &eqReader, "-20", 0.0f },
        { "eqGain", &eqReader, "dB", 0.5f },
        { "preDelay", &preDelayReader, "10", 0.25f },
        { "preDelay", &preDelayReader, "20", 0.5f },
        { "preDelay", &preDelayReader, "100", 0.749994f },
        { "preDelay", &preDelayReader, "500", 0.999992f },
        { "preDelay", &preDelayReader, "600", 0.999992f },
        { "preDelay", &preDelayReader, "-1", 0.0f },
        { "bassCut", &bassCutReader, "100", 0.5f },
        { "bassCut", &bassCutReader, "15.8 Hz", 0.0993285f },
        { "bassCut", &bassCutReader, "5", 0.0f },
        { "bassCut", &bassCutReader, "2000", 1.0f },
        { "bassCut", &bassCutReader, "", 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR((*c.convert)(c.text), c.value, 1.0e-6f) << c.function << " of \"" << c.text << "\"";
}

// The value itself need not survive the trip, as the text has fewer digits: 0.1 shows as 15.8 Hz,
// which reads back as about 0.0993. What must hold is that this value shows as 15.8 Hz again, or a
// text would drift each time it is confirmed.
TEST(ParameterText, ReadBackTextsShowTheSameTextAgain)
{
    for (int i = 0; i <= 20000; ++i)
    {
        const float v = float(i) / 20000.0f;
        const auto preDelayShown = preDelayValueToText(v, 5);
        // An assertion ends the loop at the first mismatch instead of reporting up to 20001 of
        // them.
        ASSERT_EQ(preDelayValueToText(preDelayTextToValue(preDelayShown), 5), preDelayShown) << v;
        const auto bassCutShown = bassCutValueToText(v, 5);
        ASSERT_EQ(bassCutValueToText(bassCutTextToValue(bassCutShown), 5), bassCutShown) << v;
    }
}

TEST(ParameterText, MaximumLengthChangesNothing)
{
    // Lengths shorter than the text, even 0, must not cut it.
    EXPECT_EQ(eqGainValueToText(0.1f, 2), eqGainValueToText(0.1f, 100));
    EXPECT_EQ(preDelayValueToText(0.9f, 1), "262.6 ms");
    EXPECT_EQ(bassCutValueToText(1.0f, 0), "1000. Hz");
}

// Zero means zero in the displayed unit, not the value 0. Bass cut shows 0.0 Hz, below the 10.0 Hz
// of its lowest value, and gain shows 0.000 dB rather than -16.0 dB.
TEST(ParameterText, ValuesThatAreNotNumbersShowAsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(scaledValueToText(nan, 0.0f, 100.0f, 2, " %"), "0.00 %");
    EXPECT_EQ(eqGainValueToText(nan, 5), "0.000 dB");
    EXPECT_EQ(bassCutValueToText(nan, 5), "0.0 Hz");
}

using ParameterTextOnParametersTest = ProcessorTest;

TEST_F(ParameterTextOnParametersTest, ParametersShowAndReadTheirTextsAndKeepTypedValuesInRange)
{
    struct Typed
    {
        int index;
        const char* text;
        float normalised;
        const char* shown;
    };
    // Here 150 ends at 1.0, although the scaled reader alone returns 1.5. A typed "nan" acts as
    // zero in the unit, so decay goes to 0 and high to its middle at 0.5, while infinities go to
    // the nearer end.
    const Typed cases[] = {
        { ParameterIndex::mix, "150", 1.0f, "100.0 %" },
        { ParameterIndex::mix, "-5", 0.0f, "0.00 %" },
        { ParameterIndex::inputA, "12.5", 0.125f, "12.50" },
        { ParameterIndex::low, "-8 dB", 0.25f, "-8.00 dB" },
        { ParameterIndex::preDelay, "20 ms", 0.5f, "20.00 ms" },
        { ParameterIndex::bassCut, "100 Hz", 0.5f, "100.0 Hz" },
        { ParameterIndex::decay, "nan", 0.0f, "0.00" },
        { ParameterIndex::high, "NaN", 0.5f, "0.000 dB" },
        { ParameterIndex::mix, "inf", 1.0f, "100.0 %" },
        { ParameterIndex::inputB, "-inf", 0.0f, "0.00" },
        { ParameterIndex::preDelay, "inf", 0.999992f, "500.0 ms" },
        { ParameterIndex::bassCut, "-inf", 0.0f, "10.0 Hz" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(parameterName(c.index)) + " from \"" + c.text + "\"");
        hostSets(c.index, parameter(c.index).getValueForText(c.text));
        EXPECT_TRUE(std::isfinite(raw(c.index)));
        EXPECT_NEAR(normalised(c.index), c.normalised, 1.0e-6f);
        EXPECT_EQ(parameter(c.index).getCurrentValueAsText(), c.shown);
    }
}
} // namespace
} // namespace QVA::test

#include "engine/BankChoice.h"

#include <gtest/gtest.h>

namespace QVA
{
namespace
{
struct Case
{
    double rate;
    double bank;
    bool convert;
    std::int32_t down, up;
};

void expectChoice(const BankChoice& choice, const Case& c)
{
    EXPECT_EQ(choice.bankSampleRate, c.bank) << c.rate;
    EXPECT_EQ(choice.convert, c.convert) << c.rate;
    if (c.convert)
    {
        EXPECT_EQ(choice.downFactor, c.down) << c.rate;
        EXPECT_EQ(choice.upFactor, c.up) << c.rate;
    }
}

TEST(BankChoice, largerCommonDivisorPicksTheBank)
{
    const Case cases[] {
        { 44100.0, 44100.0, false, 0, 0 },      { 48000.0, 48000.0, false, 0, 0 },
        { 96000.0, 48000.0, true, 1, 2 },       { 88200.0, 44100.0, true, 1, 2 },
        { 32000.0, 48000.0, true, 3, 2 },       { 22050.0, 44100.0, true, 2, 1 },
        { 176400.0, 44100.0, true, 1, 4 },      { 192000.0, 48000.0, true, 1, 4 },
        { 300.0, 44100.0, true, 147, 1 }, // a tie goes to 44.1 kHz
        { 44100.5, 44100.0, true, 1, 1 },       { 0.0, 48000.0, true, 1, 0 },
        { 44056.0, 48000.0, true, 6000, 5507 }, { 47999.0, 44100.0, true, 6300, 6857 },
    };
    for (const auto& c : cases)
        expectChoice(chooseBank(c.rate), c);
}

TEST(BankChoice, convertibleChoiceKeepsFactorsWithinTheTables)
{
    const Case cases[] {
        // Factors that fit are kept as they are.
        { 96000.0, 48000.0, true, 1, 2 },
        { 300.0, 44100.0, true, 147, 1 },
        { 48000.0, 48000.0, false, 0, 0 },
        // Within 0.1 % of a bank: that bank, unconverted.
        { 44056.0, 44100.0, false, 0, 0 },
        { 47999.0, 48000.0, false, 0, 0 },
        { 44144.0, 44100.0, false, 0, 0 },
        // Further away: the factors of the nearest whole rate that fits.
        { 50001.0, 48000.0, true, 24, 25 },  // as for 50 kHz
        { 45001.0, 48000.0, true, 16, 15 },  // as for 45 kHz
        { 100001.0, 48000.0, true, 12, 25 }, // as for 100 kHz
    };
    for (const auto& c : cases)
        expectChoice(chooseConvertibleBank(c.rate), c);

    for (double rate = 1000.0; rate <= 768000.0; rate += 997.3)
    {
        const BankChoice choice = chooseConvertibleBank(rate);
        EXPECT_LE(choice.downFactor, maximumConversionFactor) << rate;
        EXPECT_LE(choice.upFactor, maximumConversionFactor) << rate;
        if (choice.convert)
        {
            EXPECT_NEAR(choice.bankSampleRate * choice.upFactor / choice.downFactor, rate, 0.002 * rate) << rate;
        }
    }
}
} // namespace
} // namespace QVA

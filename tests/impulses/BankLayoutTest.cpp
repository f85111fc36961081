/*
 * Checks the 44100 and 48000 embedded impulse banks against sizes written out by hand. One test
 * compares each stored length with the expected long or short set, the other checks that the 36
 * arrays follow one another without gaps from the first embedded byte to the last. Both loop over
 * the same case table, so a changed length has to be updated in the sets and in the totals.
 */
#include "tests/impulses/BankTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

extern "C" const unsigned char tanglo_impulse_bank_44100[];
extern "C" const unsigned char tanglo_impulse_bank_44100_end[];
extern "C" const unsigned char tanglo_impulse_bank_48000[];
extern "C" const unsigned char tanglo_impulse_bank_48000_end[];

namespace
{

using namespace QVA;

constexpr std::array<std::int32_t, 6> longSet { 131072, 174762, 218453, 262144, 349524, 436906 };
constexpr std::array<std::int32_t, 6> shortSet { 65536, 87381, 109226, 131072, 174762, 218452 };

struct BankCase
{
    const char* name;
    const EmbeddedImpulseBank& (*bank)();
    double sampleRate;
    std::int64_t totalSamples;
    const unsigned char* begin;
    const unsigned char* end;
    // Indexed by type number, not by storage slot. At 48000 only type 1 is short: five long sets
    // of 1572861 samples and one short set of 786429 give the 8650734 of the table.
    std::array<bool, 6> shortByType; // which types use the short set
};

const BankCase bankCases[] = {
    { "44100",
      &embeddedBank44100,
      44100.0,
      7864302,
      tanglo_impulse_bank_44100,
      tanglo_impulse_bank_44100_end,
      { false, true, false, true, false, false } },
    { "48000",
      &embeddedBank48000,
      48000.0,
      8650734,
      tanglo_impulse_bank_48000,
      tanglo_impulse_bank_48000_end,
      { false, true, false, false, false, false } },
};

TEST(ImpulseBankLayout, StoresTypesInBankOrderWithTheirLengthSets)
{
    EXPECT_EQ(bankTypeOrder, (std::array<int, 6> { 4, 3, 0, 1, 2, 5 }));
    for (const auto& c : bankCases)
    {
        SCOPED_TRACE(c.name);
        const auto& bank = c.bank();
        EXPECT_EQ(bank.sampleRate, c.sampleRate);
        for (int slot = 0; slot < 6; ++slot)
        {
            // Lengths are stored by slot, so the type has to be looked up first: slot 0 holds type
            // 4, and type 0 sits in slot 2, at indices 12 to 17.
            const int type = bankTypeOrder[static_cast<std::size_t>(slot)];
            const auto& set = c.shortByType[static_cast<std::size_t>(type)] ? shortSet : longSet;
            for (int size = 0; size < 6; ++size)
                EXPECT_EQ(bank.lengths[static_cast<std::size_t>(slot * 6 + size)], set[static_cast<std::size_t>(size)])
                    << "type " << type << " size " << size;
        }
    }
}

TEST(ImpulseBankLayout, ArraysLieBackToBackAndFillTheEmbeddedData)
{
    for (const auto& c : bankCases)
    {
        SCOPED_TRACE(c.name);
        const auto& bank = c.bank();
        const std::int64_t total = std::accumulate(bank.lengths.begin(), bank.lengths.end(), std::int64_t { 0 });
        EXPECT_EQ(total, c.totalSamples);
        // Each sample takes four bytes, so the 7864302 samples at 44100 must span 31457208 bytes.
        EXPECT_EQ(c.end - c.begin, total * 4);
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(bank.samples), c.begin);
        EXPECT_EQ(bank.array(0), bank.samples);
        for (int i = 1; i < 36; ++i)
            EXPECT_EQ(bank.array(i), bank.array(i - 1) + bank.lengths[static_cast<std::size_t>(i - 1)])
                << "array " << i;
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(bank.array(35) + bank.lengths[35]), c.end);
    }
}

} // namespace

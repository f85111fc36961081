/*
 * Loads a made-up source of 36 arrays, six sizes for each of six stored types, into a bank with
 * seven entries per type. FakeBank owns the arrays and a source that points at them; the tests
 * pass that source to loadImpulseResponseBank and read the bank at type * 7 + size. Entry 6 of a
 * type has no stored array and is checked against entry 3.
 */
#include "engine/ImpulseResponseBank.h"

#include "resources/impulses/ImpulseBankLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVA
{
namespace
{
// A small bank whose arrays carry their storage index in every sample, and
// whose size-3 arrays hold a smooth tone burst for the stretch.
struct FakeBank
{
    // source keeps pointers into these vectors, so they must stay alive and unresized until
    // loading is done; a copied FakeBank would still point at the first one's samples.
    std::array<std::vector<float>, 36> arrays;
    ImpulseBankSource source;

    FakeBank()
    {
        for (int i = 0; i < 36; ++i)
        {
            const int size = i % 6;
            auto& a = arrays[static_cast<std::size_t>(i)];
            // Array 14, for example, becomes 24 samples of 15.0, so outside size 3 a misplaced
            // array shows in its length as well as in its values.
            a.assign(static_cast<std::size_t>(size == 3 ? 256 : 10 + i), static_cast<float>(i + 1));
            if (size == 3)
                for (std::size_t n = 0; n < 200; ++n)
                {
                    const double envelope = std::sin(std::numbers::pi * n / 200.0);
                    a[n] = static_cast<float>((i + 1) * envelope * envelope
                                              * std::sin(2.0 * std::numbers::pi * 4.0 * n / 200.0));
                }
            source.arrays[static_cast<std::size_t>(i)] = a.data();
            source.lengths[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(a.size());
        }
    }
};

TEST(ImpulseResponseBank, storedOrderLandsOnTypeAndSize)
{
    FakeBank fake;
    ImpulseResponseBank bank;
    loadImpulseResponseBank(bank, fake.source);
    for (int slot = 0; slot < 6; ++slot)
        for (int size = 0; size < 6; ++size)
        {
            const int storage = slot * 6 + size;
            // Six sizes per slot spread to seven entries per type: storage 16 is slot 2, size 4,
            // and lands on bank[4] because slot 2 holds type 0.
            const auto& entry = bank[static_cast<std::size_t>(bankTypeOrder[slot] * 7 + size)];
            ASSERT_EQ(entry.size(), fake.arrays[static_cast<std::size_t>(storage)].size()) << storage;
            EXPECT_EQ(entry, fake.arrays[static_cast<std::size_t>(storage)]) << storage;
        }
}

TEST(ImpulseResponseBank, seventhSizeIsSizeOneStretchedTwice)
{
    FakeBank fake;
    ImpulseResponseBank bank;
    loadImpulseResponseBank(bank, fake.source);
    for (int type = 0; type < 6; ++type)
    {
        const auto& one = bank[static_cast<std::size_t>(type * 7 + 3)];
        const auto& two = bank[static_cast<std::size_t>(type * 7 + 6)];
        ASSERT_EQ(two.size(), 2 * one.size()) << type;
        // The same burst, twice as long; the transforms' scaling halves it.
        double error = 0.0;
        double energy = 0.0;
        for (std::size_t n = 0; n < one.size(); ++n)
        {
            const double expected = 0.5 * one[n];
            // Sample 2n of the long burst lies at the same point of the waveform as sample n of
            // the short one.
            error += (two[2 * n] - expected) * (two[2 * n] - expected);
            energy += expected * expected;
        }
        EXPECT_LT(error, 0.01 * energy) << type;
    }
}

TEST(ImpulseResponseBank, reloadingReplacesEveryEntry)
{
    FakeBank fake;
    ImpulseResponseBank bank;
    // Old entries longer than the new ones reveal a load that overwrites only a part; the second
    // load reveals one that appends.
    for (auto& entry : bank)
        entry.assign(1000, -1.0f);
    loadImpulseResponseBank(bank, fake.source);
    loadImpulseResponseBank(bank, fake.source);
    EXPECT_EQ(bank[0], fake.arrays[2 * 6]); // type 0 is stored third
    EXPECT_EQ(bank[6].size(), 512u);
}
} // namespace
} // namespace QVA

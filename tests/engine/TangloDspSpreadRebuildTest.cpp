#include "TangloDspTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace QVA
{
namespace
{
using I = TangloDspInspector;

struct SpreadCase
{
    const char* name;
    double fs;
    std::int32_t block;
    // Spring Size (9) and Decay (10) changes only: they act on nothing but
    // the response, so two engines given them at different blocks play
    // alike until their rebuilds.
    std::vector<std::pair<std::int32_t, float>> changes;
    // Blocks from one install to the next change.
    std::int32_t gap;
};

std::int32_t debounceBlocks(double fs, std::int32_t block)
{
    return (fs <= 50000.0 ? 24576 : fs <= 100000.0 ? 49152 : 98304) / block;
}

void startAtFullLength(TangloDspRig& rig, const SpreadCase& c)
{
    rig.engine.setParameter(ParameterIndex::mix, 1.0f); // wet only
    rig.engine.setParameter(ParameterIndex::springSize, 6.0f);
    rig.engine.setParameter(ParameterIndex::decay, 1.0f);
    rig.prepare(c.fs, c.block, 2, 2);
}

void append(std::vector<std::vector<float>>& all, const std::vector<std::vector<float>>& block)
{
    all.resize(block.size());
    for (std::size_t ch = 0; ch < block.size(); ++ch)
        all[ch].insert(all[ch].end(), block[ch].begin(), block[ch].end());
}

class SpreadRebuild : public ::testing::TestWithParam<SpreadCase>
{
};

// The spread rebuild plays, bit for bit, what a rebuild done whole at the end
// of its install block plays: the reference engine gets each change so that
// its debounce ends in that block, and rebuilds unspread there.
TEST_P(SpreadRebuild, OutputEqualsAnUnspreadRebuildAtTheInstallBlock)
{
    const SpreadCase& c = GetParam();
    const std::int32_t limit = debounceBlocks(c.fs, c.block);

    TangloDspRig spread;
    startAtFullLength(spread, c);
    std::vector<std::int64_t> installs;
    std::vector<std::vector<float>> spreadOutput;
    std::int64_t nextChange = 10;
    std::int32_t longestSpread = 0;
    std::int64_t armBlock = 0;
    const auto afterLast = static_cast<std::int64_t>(1.2 * c.fs) / c.block;
    std::int64_t end = -1;
    for (std::int64_t b = 0; end < 0 || b < end; ++b)
    {
        if (b == nextChange && installs.size() < c.changes.size())
        {
            const auto& [index, value] = c.changes[installs.size()];
            spread.engine.setParameter(index, value);
            armBlock = b + limit - 1;
        }
        const std::int32_t slot = I::currentSlot(spread.engine);
        append(spreadOutput, spread.run(c.block, noise));
        if (I::currentSlot(spread.engine) != slot)
        {
            installs.push_back(b);
            longestSpread = std::max(longestSpread, static_cast<std::int32_t>(b - armBlock));
            nextChange = b + c.gap;
            if (installs.size() == c.changes.size())
                end = b + afterLast;
        }
    }
    // The work did spread, and not for long: at most 0.3 s.
    EXPECT_GE(longestSpread, 2);
    EXPECT_LE(longestSpread * c.block, static_cast<std::int32_t>(0.3 * c.fs));

    TangloDspRig unspread;
    startAtFullLength(unspread, c);
    I::unspreadRebuilds(unspread.engine);
    std::vector<std::vector<float>> unspreadOutput;
    std::size_t sent = 0;
    for (std::int64_t b = 0; b < end; ++b)
    {
        if (sent < installs.size() && b == installs[sent] - limit + 1)
        {
            const auto& [index, value] = c.changes[sent++];
            unspread.engine.setParameter(index, value);
        }
        const std::int32_t slot = I::currentSlot(unspread.engine);
        append(unspreadOutput, unspread.run(c.block, noise));
        if (I::currentSlot(unspread.engine) != slot)
        {
            EXPECT_EQ(b, installs[sent - 1]);
        }
    }
    ASSERT_EQ(spreadOutput.size(), unspreadOutput.size());
    for (std::size_t ch = 0; ch < spreadOutput.size(); ++ch)
    {
        ASSERT_EQ(spreadOutput[ch].size(), unspreadOutput[ch].size());
        for (std::size_t i = 0; i < spreadOutput[ch].size(); ++i)
            ASSERT_EQ(spreadOutput[ch][i], unspreadOutput[ch][i]) << "channel " << ch << " sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Engines, SpreadRebuild,
    ::testing::Values(SpreadCase { "at48kIn64", 48000.0, 64, { { 9, 5.0f }, { 10, 0.6f }, { 9, 6.0f } }, 30 },
                      SpreadCase { "at96kIn32", 96000.0, 32, { { 10, 0.95f }, { 9, 4.0f } }, 200 },
                      SpreadCase { "at44kIn480", 44100.0, 480, { { 9, 2.0f }, { 10, 0.3f } }, 3 },
                      // Eleven rebuilds of long responses: the ring comes back
                      // to slots whose old response still rings out.
                      SpreadCase { "ringReusesRunningSlots",
                                   48000.0,
                                   512,
                                   { { 9, 5.0f },
                                     { 9, 6.0f },
                                     { 9, 5.0f },
                                     { 9, 6.0f },
                                     { 9, 5.0f },
                                     { 9, 6.0f },
                                     { 9, 5.0f },
                                     { 9, 6.0f },
                                     { 9, 5.0f },
                                     { 9, 6.0f },
                                     { 9, 5.0f } },
                                   5 }),
    [](const auto& info) { return std::string(info.param.name); });

// A change that settles while a rebuild is still being built is not lost:
// its own rebuild starts after that one's install.
TEST(SpreadRebuild, changeSettlingDuringARebuildFollowsIt)
{
    TangloDspRig rig;
    rig.prepare(48000.0, 512, 2, 2);
    I::setRebuildShare(rig.engine, 0.002); // a rebuild outlasting the debounce
    rig.engine.setParameter(ParameterIndex::springSize, 6.0f);
    rig.engine.setParameter(ParameterIndex::decay, 1.0f);
    rig.silence(512 * 48);
    ASSERT_TRUE(I::rebuildUnderWay(rig.engine));
    rig.engine.setParameter(ParameterIndex::springSize, 3.0f);
    rig.silence(512 * 60);
    ASSERT_TRUE(I::rebuildUnderWay(rig.engine));
    EXPECT_EQ(I::currentSlot(rig.engine), -1);
    for (int b = 0; b < 5000 && I::rebuildUnderWay(rig.engine); ++b)
        rig.silence(512);
    EXPECT_EQ(I::currentSlot(rig.engine), 1);
    EXPECT_EQ(I::lastImpulseLength(rig.engine), static_cast<std::int32_t>(I::bank(rig.engine)[6].size()));
    rig.silence(512);
    EXPECT_TRUE(I::rebuildUnderWay(rig.engine));
    for (int b = 0; b < 5000 && I::rebuildUnderWay(rig.engine); ++b)
        rig.silence(512);
    EXPECT_EQ(I::currentSlot(rig.engine), 2);
    EXPECT_EQ(I::lastImpulseLength(rig.engine), static_cast<std::int32_t>(I::bank(rig.engine)[3].size()));
}
} // namespace
} // namespace QVA

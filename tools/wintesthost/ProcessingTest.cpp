#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tools/wintesthost/CrossBuildScenario.h"
#include "tools/wintesthost/ReferenceTranscript.h"
#include "tools/wintesthost/WindowsTestArguments.h"

namespace QVA
{
namespace
{
using CrossBuildScenario::RenderSpec;

// The engine computes in double precision and convolves in single precision
// with partitioned FFTs; the Linux build's FFT is another implementation than
// the Windows builds' own, so their outputs differ by single-precision
// rounding, relative to the take's loudest sample. Anything the platform
// changed in the signal path itself (a bank, a filter, the routing, a
// crossfade) shows at orders of magnitude more.
constexpr double roundingTolerance = 2e-5;

double peakOf(const AudioChannels<double>& channels)
{
    double peak = 0.0;
    for (const auto& channel : channels)
        for (const double sample : channel)
            peak = std::max(peak, std::abs(sample));
    return peak;
}

class WindowsPluginTake : public testing::TestWithParam<RenderSpec>
{
protected:
    const CrossBuildScenario::Render& referenceTake() const
    {
        for (const auto& render : referenceTranscript().renders)
            if (render.name == GetParam().name)
                return render;
        throw std::runtime_error("no reference take " + GetParam().name);
    }
};

TEST_P(WindowsPluginTake, MatchesTheLinuxBuildWithinRounding)
{
    const auto& expected = referenceTake().output;
    const auto actual = CrossBuildScenario::render(WindowsTestArguments::pluginPath(), GetParam()).output;
    ASSERT_EQ(actual.size(), expected.size());

    const double peak = peakOf(expected);
    ASSERT_GT(peak, 0.01) << "the reference take is silent";
    const double tolerance = roundingTolerance * std::max(1.0, peak);
    for (size_t c = 0; c < expected.size(); ++c)
    {
        ASSERT_EQ(actual[c].size(), expected[c].size());
        double worst = 0.0;
        size_t worstAt = 0;
        for (size_t n = 0; n < expected[c].size(); ++n)
        {
            ASSERT_TRUE(std::isfinite(actual[c][n])) << "channel " << c << " sample " << n;
            const double difference = std::abs(actual[c][n] - expected[c][n]);
            if (difference > worst)
            {
                worst = difference;
                worstAt = n;
            }
        }
        EXPECT_LE(worst, tolerance) << "channel " << c << ", worst at sample " << worstAt << ": " << actual[c][worstAt]
                                    << " against " << expected[c][worstAt];
    }
}

INSTANTIATE_TEST_SUITE_P(Takes, WindowsPluginTake, testing::ValuesIn(CrossBuildScenario::renderSpecs()),
                         [](const testing::TestParamInfo<RenderSpec>& info)
                         {
                             auto name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Under host bypass the engine does not run: the input comes out untouched.
TEST(WindowsPluginBypass, PassesTheInputThroughUnchanged)
{
    const auto spec = *std::find_if(CrossBuildScenario::renderSpecs().begin(), CrossBuildScenario::renderSpecs().end(),
                                    [](const RenderSpec& candidate) { return candidate.bypassed; });
    const auto input = CrossBuildScenario::inputFor(spec);
    const auto output = CrossBuildScenario::render(WindowsTestArguments::pluginPath(), spec).output;
    ASSERT_EQ(output.size(), input.size());
    for (size_t c = 0; c < input.size(); ++c)
        EXPECT_TRUE(output[c] == input[c]) << "channel " << c;
}
} // namespace
} // namespace QVA

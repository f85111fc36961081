#include "TangloDspTestRig.h"

#include "engine/SharedImpulseResponses.h"

#include <gtest/gtest.h>

#include <memory>

namespace QVA
{
namespace
{
using I = TangloDspInspector;

TEST(SharedImpulseResponses, enginesAtOneRateShareOneCopyUntilTheLastLetsGo)
{
    std::weak_ptr<const RateImpulseResponses> at48000;
    {
        auto first = std::make_unique<TangloDsp>(nullptr);
        auto second = std::make_unique<TangloDsp>(nullptr);
        TangloDsp other { nullptr };
        first->prepare(48000.0, 512, 2, 2);
        second->prepare(48000.0, 64, 1, 2);
        other.prepare(96000.0, 512, 2, 2);
        EXPECT_EQ(I::responses(*first), I::responses(*second));
        EXPECT_NE(I::responses(*first), I::responses(other));
        EXPECT_EQ(I::responses(other)->sampleRate, 96000.0);

        at48000 = acquireRateImpulseResponses(48000.0);
        EXPECT_EQ(at48000.lock().get(), I::responses(*first));
        first.reset();
        EXPECT_FALSE(at48000.expired());
        // A preparation at another rate lets go of the old rate's copy.
        second->prepare(96000.0, 64, 1, 2);
        EXPECT_EQ(I::responses(*second), I::responses(other));
        EXPECT_TRUE(at48000.expired());
    }
}

// The shared copy is what a preparation of its own would have built.
TEST(SharedImpulseResponses, sharedCopyEqualsAFreshBuild)
{
    for (const double rate : { 44100.0, 48000.0, 32000.0, 96000.0 })
    {
        SCOPED_TRACE(rate);
        const auto shared = acquireRateImpulseResponses(rate);
        const auto fresh = buildRateImpulseResponses(rate);
        EXPECT_EQ(shared->choice.bankSampleRate, fresh->choice.bankSampleRate);
        for (std::size_t entry = 0; entry < fresh->bank.size(); ++entry)
            ASSERT_TRUE(shared->bank[entry] == fresh->bank[entry]) << entry;
    }
}

// A further engine, preparing from the shared copy, sounds bit for bit like
// the first one, which built it, through a spring change.
TEST(SharedImpulseResponses, furtherEngineSoundsLikeTheFirst)
{
    for (const double rate : { 48000.0, 88200.0 })
    {
        SCOPED_TRACE(rate);
        TangloDspRig first;
        first.prepare(rate, 256, 2, 2);
        TangloDspRig further;
        further.prepare(rate, 256, 2, 2);
        for (TangloDspRig* rig : { &first, &further })
            rig->engine.setParameter(ParameterIndex::spring, 4.0f);
        const auto a = first.run(static_cast<std::int64_t>(1.5 * rate), noise);
        const auto b = further.run(static_cast<std::int64_t>(1.5 * rate), noise);
        EXPECT_GE(I::currentSlot(first.engine), 0); // the change was rebuilt
        for (std::size_t o = 0; o < 2; ++o)
            ASSERT_TRUE(a[o] == b[o]) << o;
    }
}
} // namespace
} // namespace QVA

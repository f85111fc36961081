#include "TangloDspTestRig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace QVA
{
namespace
{
// Address space the process holds now, in bytes.
rlim_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

bool passesTheInput(TangloDspRig& rig)
{
    const std::int64_t start = rig.position;
    const auto out = rig.run(4096, noise);
    for (std::size_t o = 0; o < out.size(); ++o)
        for (std::size_t i = 0; i < out[o].size(); ++i)
            if (out[o][i] != noise(static_cast<std::int32_t>(o), start + static_cast<std::int64_t>(i)))
                return false;
    return rig.engine.getMeter(0) == 0.0 && rig.engine.getMeter(1) == 0.0;
}

// Runs in a child process whose address space is limited to 400 MiB more
// than it holds: a preparation at 192 kHz (about a gigabyte) cannot get its
// memory, one at 48 kHz (about a quarter of that) can once the failed one
// has given back what it took.
int prepareUnderLimitedAddressSpace()
{
    const rlimit limit { addressSpaceInUse() + (rlim_t { 400 } << 20), RLIM_INFINITY };
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 2;

    TangloDspRig rig;
    rig.prepare(48000.0, 512, 2, 2); // usable first: the failure must undo it
    rig.run(48000, noise);
    rig.prepare(192000.0, 512, 2, 2);
    for (std::int32_t index = 0; index < ParameterIndex::numProductParameters; ++index)
        rig.engine.setParameter(index, 1.0f);
    if (!passesTheInput(rig))
    {
        std::fputs("the failed preparation does not pass the input\n", stderr);
        return 3;
    }

    rig.prepare(48000.0, 512, 2, 2);
    const auto wet = rig.run(48000, noise);
    if (!(wet[0].back() != noise(0, rig.position - 1) && rig.engine.getMeter(0) > 0.0))
    {
        std::fputs("the later preparation does not bring the reverb back\n", stderr);
        return 4;
    }
    return 0;
}

TEST(TangloDspOutOfMemory, failedPreparationPassesTheInputUntilOneSucceeds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(prepareUnderLimitedAddressSpace()), testing::ExitedWithCode(0), "");
}
} // namespace
} // namespace QVA

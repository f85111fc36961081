#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Feeds `input` to a convolver in calls whose lengths cycle through
// `pattern`; returns the output. Output buffers are pre-filled with garbage
// so that samples not written show up.
template <typename Convolver>
std::vector<float> runInCalls(Convolver& convolver, const std::vector<float>& input,
                              const std::vector<std::size_t>& pattern)
{
    std::vector<float> output(input.size(), 0.0f);
    std::vector<float> scratch;
    std::size_t done = 0;
    for (std::size_t call = 0; done < input.size(); ++call)
    {
        const std::size_t length = std::min(pattern[call % pattern.size()], input.size() - done);
        scratch.assign(length, 12345.0f);
        convolver.process(input.data() + done, scratch.data(), length);
        std::copy(scratch.begin(), scratch.end(), output.begin() + static_cast<std::ptrdiff_t>(done));
        done += length;
    }
    return output;
}

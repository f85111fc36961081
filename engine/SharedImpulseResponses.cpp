#include "engine/SharedImpulseResponses.h"

#include "engine/DelayBuffer.h"
#include "engine/RateConversion.h"
#include "engine/ResamplingFilters.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace QVA
{
std::unique_ptr<RateImpulseResponses> buildRateImpulseResponses(double sampleRate)
{
    auto responses = std::make_unique<RateImpulseResponses>();
    responses->sampleRate = sampleRate;
    responses->choice = chooseConvertibleBank(sampleRate);
    const BankChoice& choice = responses->choice;
    loadImpulseResponseBank(responses->bank, embeddedImpulseBank(choice.bankSampleRate));
    if (!choice.convert)
        return responses;

    std::vector<double> interpolationTable;
    std::vector<double> decimationTable;
    fillInterpolationTable(interpolationTable, std::max(choice.upFactor, 1));
    fillDecimationTable(decimationTable, std::max(choice.downFactor, 1));
    // The line owns the generation it replaced, so releasing the newest releases all.
    auto decimationLine = std::make_unique<DelayBuffer>();
    for (auto& entry : responses->bank)
        convertImpulseResponse(entry, interpolationTable, choice.upFactor, decimationTable, choice.downFactor,
                               decimationLine);
    return responses;
}

std::shared_ptr<const RateImpulseResponses> acquireRateImpulseResponses(double sampleRate)
{
    struct Registry
    {
        std::mutex mutex;
        std::map<double, std::weak_ptr<const RateImpulseResponses>> byRate;
    };
    // Never destroyed, so that an engine preparing while the process exits
    // or the library unloads finds a live registry instead of a destroyed one.
    static Registry& registry = *new Registry;

    const std::lock_guard<std::mutex> lock(registry.mutex);
    auto& byRate = registry.byRate;
    std::erase_if(byRate, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = byRate.find(sampleRate); it != byRate.end())
        if (auto shared = it->second.lock())
            return shared;
    std::shared_ptr<const RateImpulseResponses> shared = buildRateImpulseResponses(sampleRate);
    byRate[sampleRate] = shared;
    return shared;
}
} // namespace QVA

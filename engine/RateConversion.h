#pragma once

#include "engine/DelayBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QVA
{
// Brings one impulse response from the bank rate to bank rate * upFactor /
// downFactor: polyphase interpolation by upFactor (tables of
// fillInterpolationTable), then decimation by downFactor (table of
// fillDecimationTable). Every response starts from silence: the decimation
// line is re-created. A factor below 2 skips its stage. Allocates:
// preparation only.
void convertImpulseResponse(std::vector<float>& response, const std::vector<double>& interpolationTable,
                            std::int32_t upFactor, const std::vector<double>& decimationTable, std::int32_t downFactor,
                            std::unique_ptr<DelayBuffer>& decimationLine);
} // namespace QVA

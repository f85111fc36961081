#pragma once

#include "Lettering.h"

namespace artgen
{
// The 2560 x 1060 front panel: enamel plate between walnut cheeks, the
// product name, the legends and scales of every control and the two VU
// faces, backlit while powered and dark otherwise.
juce::Image renderPanel(const Lettering& lettering, bool powered);
} // namespace artgen

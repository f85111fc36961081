#pragma once

#include "Lettering.h"

namespace artgen
{
// The bottom bar's buttons, two frames each (up, pressed), drawn for the
// bar's black fill: the maker's banner (342 x 108) and a gear (46 x 108).
juce::Image renderBanner(const Lettering& lettering);
juce::Image renderSettingsGear();
} // namespace artgen

#pragma once

#include "Lettering.h"

namespace artgen
{
// 900 x 1200: twelve rows of the six-key spring-type switch. Row k (0-5)
// has key k pressed with its lamp lit; rows 6-11 show every key up and dark.
juce::Image renderSpringSwitch(const Lettering& lettering);
} // namespace artgen

#pragma once

#include "Lettering.h"

namespace artgen
{
// 2560 x 1058: the About picture. The editor prints the version over its
// upper left corner, so that corner stays dark and empty.
juce::Image renderAbout(const Lettering& lettering);
} // namespace artgen

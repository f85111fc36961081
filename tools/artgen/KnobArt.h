#pragma once

#include "PanelGeometry.h"

namespace artgen
{
// A machined aluminium knob seen from above: brushed top, polished bevel and
// a knurled grip ring, lit from the upper left. Frame k shows the pointer at
// the dial angle of position k; the grip turns with it, the lighting does not.
juce::Image renderKnobStrip(const geometry::KnobPlace& knob);
} // namespace artgen

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{
// Two-row toggle images, row 0 the "off" look and row 1 the "on" look (the
// editor's toggles are inverted: their top row shows off).

// 110 x 220: a red jewel lamp push button in a chrome bezel.
juce::Image renderPowerButton();

// 100 x 280: a bat-handle toggle switch with its lever down (off) and up (on).
juce::Image renderDryMuteSwitch();

// 90 x 90: two columns of a small push button with its lamp, amber in
// column 0 and green in column 1.
juce::Image renderLinkButton();
} // namespace artgen

#pragma once

// A short synthetic phrase for listening to the springs: a snare-like noise
// hit, plucked strings, a chord stab and a click, with silence after each
// group so the tail can be heard.

#include <vector>

namespace QVA::irlisten
{

std::vector<double> makeTestPhrase(double sampleRate);

} // namespace QVA::irlisten

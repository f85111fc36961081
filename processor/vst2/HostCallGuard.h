#pragma once

namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffect.h"
} // namespace Vst2

namespace QVA
{
// Puts a guard in front of the audio, parameter and dispatcher callbacks of
// an effect record that JUCE's VST 2 wrapper made. The wrapper trusts the
// host's buffers: it overruns a scratch buffer of twice the block size when
// outputs share a buffer or are missing and the host sends a longer block,
// allocates that buffer on the audio thread, and reads missing input
// channels; and it stores a parameter value that is not a number. Behind the
// guard the wrapper only ever sees separate, readable channels of at most
// the announced block size, held by the guard and reserved off the audio
// thread; what the host cannot give is read as silence, what it cannot take
// is dropped, and a value that is not finite leaves its parameter as it was.
// Gives the effect, or null (the effect closed) when no guard can be made.
Vst2::AEffect* guardHostCalls(Vst2::AEffect* effect);
} // namespace QVA

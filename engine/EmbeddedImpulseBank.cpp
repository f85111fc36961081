/*
 * Describes one of two built-in banks by pointers and lengths without copying samples; exactly
 * 44100.0 selects the first, every other rate the second, and sampleRate reports the chosen bank's
 * own rate.
 */
#include "engine/ImpulseResponseBank.h"

#include "resources/impulses/ImpulseBanks.h"

namespace QVA
{
ImpulseBankSource embeddedImpulseBank(double bankSampleRate)
{
    const EmbeddedImpulseBank& bank = bankSampleRate == 44100.0 ? embeddedBank44100() : embeddedBank48000();
    ImpulseBankSource source;
    source.sampleRate = bank.sampleRate;
    source.lengths = bank.lengths;
    for (int i = 0; i < bankArrayCount; ++i)
        source.arrays[static_cast<std::size_t>(i)] = bank.array(i);
    return source;
}
} // namespace QVA

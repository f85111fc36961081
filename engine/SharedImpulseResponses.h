#pragma once

#include "engine/BankChoice.h"
#include "engine/ImpulseResponseBank.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace QVA
{
// The impulse responses at one host rate: the chosen bank with its derived
// seventh sizes, converted when the rate is neither bank rate. They depend
// on the rate alone, so every engine of the process at that rate can read
// one copy.
struct RateImpulseResponses
{
    double sampleRate = 0.0;
    BankChoice choice;
    ImpulseResponseBank bank;
};

// Builds the responses for a host rate afresh. Allocates and takes long:
// preparation only. Throws std::bad_alloc when memory runs out.
std::unique_ptr<RateImpulseResponses> buildRateImpulseResponses(double sampleRate);

// The responses for a host rate, built on first use and shared read-only by
// every holder until the last one lets go. Thread-safe (callers for the
// same rate wait for one build); never on the audio thread. Throws
// std::bad_alloc when memory runs out.
std::shared_ptr<const RateImpulseResponses> acquireRateImpulseResponses(double sampleRate);

// An engine's read-only hold on the responses of its rate, indexed like an
// ImpulseResponseBank. Empty until assigned.
class SharedImpulseResponseBank
{
public:
    void hold(std::shared_ptr<const RateImpulseResponses> responses) { held = std::move(responses); }
    void release() { held.reset(); }
    const RateImpulseResponses* responses() const { return held.get(); }

    const std::vector<float>& operator[](std::size_t index) const { return held->bank[index]; }
    ImpulseResponseBank::const_iterator begin() const { return held->bank.begin(); }
    ImpulseResponseBank::const_iterator end() const { return held->bank.end(); }

private:
    std::shared_ptr<const RateImpulseResponses> held;
};
} // namespace QVA

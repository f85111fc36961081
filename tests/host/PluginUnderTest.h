#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tools/vsthost/VstHost.h"

namespace QVA::hosttest
{
// With DISPLAY empty, JUCE connects to display :0 anyway. On a shared
// machine that can be somebody else's short-lived X server, and Xlib ends
// the whole process when it goes away; these tests need no display, so an
// unset DISPLAY is pointed at one that does not exist.
inline void stayOffUnrequestedDisplays()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        setenv("DISPLAY", ":65535", 1);
}

// A fresh instance of the built plug-in, loaded and opened as a host does.
inline std::unique_ptr<VstHost> loadPlugin(const HostSettings& settings = {})
{
    stayOffUnrequestedDisplays();
    std::string error;
    auto host = VstHost::load(TANGLO_VST_PLUGIN_PATH, settings, error);
    if (host == nullptr)
        ADD_FAILURE() << "cannot load " << TANGLO_VST_PLUGIN_PATH << ": " << error;
    else
        host->open();
    return host;
}

// Two channels of a tone with a little deterministic noise, different per
// channel, at half of full scale.
template <typename Sample>
AudioChannels<Sample> testSignal(std::size_t numSamples, std::size_t offset = 0)
{
    AudioChannels<Sample> signal(2, std::vector<Sample>(numSamples));
    std::uint32_t noise = 12345u + static_cast<std::uint32_t>(offset);
    for (std::size_t c = 0; c < signal.size(); ++c)
        for (std::size_t i = 0; i < numSamples; ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            const double t = static_cast<double>(i + offset);
            const double tone = std::sin(t * (0.03 + 0.01 * static_cast<double>(c)));
            const double hiss = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
            signal[c][i] = static_cast<Sample>(0.45 * tone + 0.05 * hiss);
        }
    return signal;
}

template <typename Sample>
bool allFinite(const AudioChannels<Sample>& channels)
{
    for (const auto& channel : channels)
        for (auto sample : channel)
            if (!std::isfinite(sample))
                return false;
    return true;
}

template <typename Sample>
double energy(const AudioChannels<Sample>& channels)
{
    double sum = 0.0;
    for (const auto& channel : channels)
        for (auto sample : channel)
            sum += static_cast<double>(sample) * static_cast<double>(sample);
    return sum;
}
} // namespace QVA::hosttest

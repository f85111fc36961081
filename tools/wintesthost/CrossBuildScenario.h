#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/vsthost/VstHost.h"

// A fixed session with the plug-in that every deliverable must go through
// with the same results: the Linux build records it as the reference, the
// Windows test host replays it on each DLL and compares. Everything it feeds
// the plug-in is computed exactly (integers and values a float holds
// exactly), so the inputs are bit-identical on every platform.
namespace QVA::CrossBuildScenario
{
using KeyValues = std::vector<std::pair<std::string, std::string>>;

// One processed take: how it was made and the output it gave.
struct RenderSpec
{
    std::string name;
    double sampleRate;
    bool doublePrecision;
    bool bypassed;
};

struct Render
{
    std::string name;
    AudioChannels<double> output;
};

struct Transcript
{
    KeyValues identity;
    // One line per parameter value and per program: "<what>\t<index>\t...".
    std::vector<std::string> texts;
    // The chunk after the scenario's parameter settings.
    std::vector<std::uint8_t> chunk;
    // The normalised parameter values in that state.
    std::vector<float> parameterValues;
    std::vector<Render> renders;
};

// Loads the plug-in and creates one instance; throws std::runtime_error with
// the loader's reason when that fails.
std::unique_ptr<VstHost> loadPlugin(const std::string& path);

// Name, vendor, codes, counts, flags and the can-do answers hosts ask for.
KeyValues identityOf(VstHost& host);

// Names, value texts and labels of every parameter over a set of values, and
// the program names. Leaves the instance's parameters as it found them.
std::vector<std::string> textsOf(VstHost& host);

// Sets the scenario's parameter values (as a host's automation would).
void applyScenarioSettings(VstHost& host);

const std::vector<RenderSpec>& renderSpecs();

// The scenario's input for a take at the given rate (stereo).
AudioChannels<double> inputFor(const RenderSpec& spec);

// Loads a fresh instance, prepares it at the take's rate and precision,
// applies the settings, processes the input in blocks of varying length and
// changes the spring and the decay midway, so that a rebuild and its
// crossfade are part of the take.
Render render(const std::string& pluginPath, const RenderSpec& spec);

// Everything above, for the reference.
Transcript record(const std::string& pluginPath);
} // namespace QVA::CrossBuildScenario

/*
 * Drives a plug-in through a fixed session and collects its identity, texts, state chunk and
 * rendered audio. record takes everything but the audio from one instance, then calls render for
 * each entry of renderSpecs; every render loads its own instance, so no state carries over between
 * takes. A take builds its input with inputFor, applies the settings table and sends the samples
 * through processInBlocks. The tables, seeds and block lengths shape the recorded reference, so
 * after a change to them it has to be recorded again.
 */
#include "tools/wintesthost/CrossBuildScenario.h"

#include "engine/ParameterIndex.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace QVA::CrossBuildScenario
{
namespace
{
// The block size announced to the plug-in before processing; no entry of blockLengths may be
// larger.
constexpr int blockSize = 512;

// Hosts rarely send full blocks only; the lengths include a single sample.
constexpr int blockLengths[] = { 512, 160, 512, 1, 333, 512, 64 };

struct ParameterSetting
{
    int index;
    float normalised;
};

// Values away from the defaults for every parameter the engine hears, each
// exactly representable as a float. Input A and B are linked, so the second
// write also moves the first.
constexpr ParameterSetting scenarioSettings[] = {
    { ParameterIndex::inputA, 0.625f },
    { ParameterIndex::inputB, 0.4375f },
    { ParameterIndex::outputA, 0.5625f },
    { ParameterIndex::outputB, 0.375f },
    { ParameterIndex::mode, 1.0f },   // Mono2Stereo
    { ParameterIndex::spring, 0.4f }, // Spring C
    { ParameterIndex::bassCut, 0.3125f },
    { ParameterIndex::preDelay, 0.25f },
    { ParameterIndex::springSize, 0.6666667f }, // 4/3
    { ParameterIndex::decay, 0.75f },
    { ParameterIndex::low, 0.625f },
    { ParameterIndex::mid, 0.375f },
    { ParameterIndex::high, 0.5625f },
    { ParameterIndex::mix, 0.6875f },
};

// Changed after one second of the take: a new spring and decay, which the
// engine rebuilds and crossfades to.
constexpr ParameterSetting midwayChanges[] = {
    { ParameterIndex::spring, 1.0f }, // Spring F
    { ParameterIndex::decay, 0.5f },
};

// The values whose texts are compared: the ends, the middle and values that
// fall between the steps of the choice parameters and the text rounding.
constexpr float textProbeValues[] = { 0.0f, 0.1f, 0.25f, 0.3333333f, 0.5f, 0.6f, 0.7777778f, 0.95f, 1.0f };

// A small linear congruential generator: the same integers everywhere.
class NoiseSource
{
public:
    explicit NoiseSource(std::uint32_t seed) : state(seed) {}

    // A value in [-0.25, 0.25) on a grid of 2^-16, exact in a float.
    double next()
    {
        // Unsigned arithmetic wraps modulo 2^32 by definition, so the sequence does not depend on
        // the compiler.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so only the upper 16 are
        // used: 0 to 65535, shifted to -32768 to 32767.
        const auto step = static_cast<std::int32_t>(state >> 16) - 32768;
        return static_cast<double>(step) / 131072.0;
    }

private:
    std::uint32_t state;
};

// A triangle wave of the given period (a multiple of 4), amplitude 0.25, on
// a grid of exact binary fractions.
double triangle(int n, int period)
{
    // With period 256 the quarter is 64: phase 0 gives level 0, phase 64 gives 64 (0.25), phase
    // 128 gives 0 and phase 192 gives -64 (-0.25).
    const int quarter = period / 4;
    const int phase = n % period;
    int level;
    if (phase < quarter)
        level = phase;
    else if (phase < 3 * quarter)
        level = 2 * quarter - phase;
    else
        level = phase - 4 * quarter;
    // Exact because the quarters in use, 64 and 32, are powers of two; a period of 12 would divide
    // by 3 and round.
    return 0.25 * static_cast<double>(level) / static_cast<double>(quarter);
}

// Times in milliseconds; every sample index is worked out in integers, so no
// floating-point rounding (x87 or SSE) can move an edge by a sample.
struct ChannelShape
{
    // A sample index, not a time: the impulse sits at the same sample at every rate and must lie
    // inside the take.
    int impulseAt;
    double impulseLevel;
    int noiseFromMs, noiseToMs;
    std::uint32_t noiseSeed;
    int triangleFromMs, triangleToMs;
    // In samples, so the pitch follows the rate: 256 gives about 172 Hz at 44100 and 375 Hz at
    // 96000.
    int trianglePeriod;
};

// One entry per input channel. The two differ in every field, so swapped channels give a different
// output. Within a channel the impulse, noise and triangle never overlap, so no sample is a sum
// that might need more bits than a float has.
constexpr ChannelShape channelShapes[] = {
    { 64, 0.75, 400, 600, 12345u, 1500, 2000, 256 },
    { 1000, 0.5, 450, 650, 67890u, 1600, 2100, 128 },
};

// Must not fall below the latest end in channelShapes, 2100 ms, or inputFor would write past the
// channel. The last 900 ms of input are silent and leave room for the effect's decay.
constexpr int takeMilliseconds = 3000;

int sampleIndex(int milliseconds, int sampleRate)
{
    // The product is formed in 64 bits so that it cannot overflow an int, and the division
    // truncates: 1 ms at 44100 Hz is sample 44.
    return static_cast<int>(static_cast<std::int64_t>(milliseconds) * sampleRate / 1000);
}

std::string hex(std::int64_t value)
{
    char text[32];
    // A negative value is sign-extended to 16 digits: -1 becomes 0xffffffffffffffff, which with
    // its terminator takes 19 of the 32 characters.
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

void apply(VstHost& host, const ParameterSetting* begin, const ParameterSetting* end)
{
    for (auto* setting = begin; setting != end; ++setting)
        host.setParameter(setting->index, setting->normalised);
}

// Each sample is converted as the new channel is constructed from the old one's range; the
// scenario's input loses nothing in float.
template <typename Sample>
AudioChannels<Sample> converted(const AudioChannels<double>& channels)
{
    AudioChannels<Sample> result;
    for (const auto& channel : channels)
        result.emplace_back(channel.begin(), channel.end());
    return result;
}

// Sample decides which precision the plug-in is driven in; the output is gathered as double either
// way. The input needs at least one channel, and none may be shorter than the first.
template <typename Sample>
AudioChannels<double> processInBlocks(VstHost& host, const AudioChannels<double>& input, double sampleRate)
{
    const auto numSamples = static_cast<int>(input.front().size());
    const auto midway = sampleIndex(1000, static_cast<int>(sampleRate));
    const auto samples = converted<Sample>(input);

    AudioChannels<double> output(static_cast<size_t>(host.effect().numOutputs));
    bool changed = false;
    int position = 0;
    for (int block = 0; position < numSamples; ++block)
    {
        // Tested between blocks only, so the change lands on the first block boundary at or after
        // one second: sample 44486 at 44100 Hz, 48098 at 48000 Hz.
        if (!changed && position >= midway)
        {
            apply(host, std::begin(midwayChanges), std::end(midwayChanges));
            changed = true;
        }
        // The lengths repeat every 2094 samples and the last block is cut to what is left: at
        // 44100 Hz the take of 132300 samples ends with 378 instead of 512.
        const int length = std::min(blockLengths[block % std::size(blockLengths)], numSamples - position);
        AudioChannels<Sample> slice;
        for (const auto& channel : samples)
            slice.emplace_back(channel.begin() + position, channel.begin() + position + length);

        const auto processed = host.process(slice);
        for (size_t c = 0; c < output.size(); ++c)
            output[c].insert(output[c].end(), processed[c].begin(), processed[c].end());
        position += length;
    }
    return output;
}
} // namespace

std::unique_ptr<VstHost> loadPlugin(const std::string& path)
{
    std::string error;
    auto host = VstHost::load(path, HostSettings {}, error);
    if (host == nullptr)
        throw std::runtime_error(error);
    return host;
}

// The order of the pairs matters, because identities are compared as whole lists.
KeyValues identityOf(VstHost& host)
{
    const auto id = host.identity();
    KeyValues values = {
        { "effect name", id.effectName },
        { "vendor", id.vendor },
        { "product", id.product },
        { "vendor version", hex(id.vendorVersion) },
        { "category", std::to_string(id.category) },
        { "VST version", std::to_string(id.vstVersion) },
        { "unique ID", fourCharacterCode(id.uniqueID) },
        { "version", hex(id.version) },
        { "flags", hex(id.flags) },
        { "inputs", std::to_string(id.numInputs) },
        { "outputs", std::to_string(id.numOutputs) },
        { "parameters", std::to_string(id.numParams) },
        { "programs", std::to_string(id.numPrograms) },
        { "initial delay", std::to_string(id.initialDelay) },
        { "tail size", std::to_string(host.dispatch(Vst2::effGetTailSize)) },
        { "keys required", std::to_string(host.dispatch(Vst2::effKeysRequired)) },
        { "MIDI input channels", std::to_string(host.dispatch(Vst2::effGetNumMidiInputChannels)) },
        { "MIDI output channels", std::to_string(host.dispatch(Vst2::effGetNumMidiOutputChannels)) },
    };
    for (const char* query : { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents", "sendVstEvents",
                               "sendVstMidiEvent", "sendVstMidiEvents", "receiveVstTimeInfo", "conformsToWindowRules",
                               "supportsViewDpiScaling", "bypass", "openCloseAnyThread", "MPE", "noSuchQuery" })
        values.emplace_back(std::string("can do ") + query, std::to_string(host.canDo(query)));
    return values;
}

std::vector<std::string> textsOf(VstHost& host)
{
    std::vector<std::string> lines;
    const int numParameters = host.effect().numParams;
    for (int index = 0; index < numParameters; ++index)
    {
        // Read before the first probe overwrites it, and written back after the last.
        const float original = host.getParameter(index);
        for (const float value : textProbeValues)
        {
            host.setParameter(index, value);
            char normalised[32];
            // Seven significant digits give 0.1 for 0.1f, hiding the tail that the conversion to
            // double would expose.
            std::snprintf(normalised, sizeof normalised, "%.7g", static_cast<double>(value));
            lines.push_back("parameter\t" + std::to_string(index) + "\t" + normalised + "\t" + host.parameterName(index)
                            + "\t" + host.parameterDisplay(index) + "\t" + host.parameterLabel(index));
        }
        host.setParameter(index, original);
    }
    for (int program = 0; program < host.effect().numPrograms; ++program)
        lines.push_back("program\t" + std::to_string(program) + "\t" + host.programName(program));
    return lines;
}

void applyScenarioSettings(VstHost& host)
{
    apply(host, std::begin(scenarioSettings), std::end(scenarioSettings));
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A take finds its reference by name, and the bypass test uses the first bypassed entry without
// checking that there is one, so keep one in the list.
const std::vector<RenderSpec>& renderSpecs()
{
    static const std::vector<RenderSpec> specs = {
        { "float-44100", 44100.0, false, false },
        { "double-44100", 44100.0, true, false },
        // Neither bank rate: the engine converts its impulse responses.
        { "float-96000", 96000.0, false, false },
        { "double-48000", 48000.0, true, false },
        { "bypass-float-48000", 48000.0, false, true },
    };
    return specs;
}

AudioChannels<double> inputFor(const RenderSpec& spec)
{
    const auto rate = static_cast<int>(spec.sampleRate);
    const auto numSamples = sampleIndex(takeMilliseconds, rate);
    AudioChannels<double> input;
    for (const auto& shape : channelShapes)
    {
        std::vector<double> channel(static_cast<size_t>(numSamples), 0.0);
        channel[static_cast<size_t>(shape.impulseAt)] = shape.impulseLevel;
        // A new generator for each channel and call, so the noise depends on the seed alone and
        // every take can be repeated.
        NoiseSource noise(shape.noiseSeed);
        for (int n = sampleIndex(shape.noiseFromMs, rate); n < sampleIndex(shape.noiseToMs, rate); ++n)
            channel[static_cast<size_t>(n)] += noise.next();
        // The phase comes from the absolute index, so the wave need not start at zero: sample
        // 66150 at 44100 Hz is phase 102 of 256.
        for (int n = sampleIndex(shape.triangleFromMs, rate); n < sampleIndex(shape.triangleToMs, rate); ++n)
            channel[static_cast<size_t>(n)] += triangle(n, shape.trianglePeriod);
        input.push_back(std::move(channel));
    }
    return input;
}

Render render(const std::string& pluginPath, const RenderSpec& spec)
{
    auto host = loadPlugin(pluginPath);
    host->open();
    host->setSampleRate(spec.sampleRate);
    host->setBlockSize(blockSize);
    // The call is made for both precisions, but a refusal ends the take only when double was asked
    // for.
    if (!host->setProcessPrecision(spec.doublePrecision) && spec.doublePrecision)
        throw std::runtime_error("the plug-in refused double precision");
    applyScenarioSettings(*host);
    host->resume();
    if (spec.bypassed && !host->setBypass(true))
        throw std::runtime_error("the plug-in refused host bypass");

    const auto input = inputFor(spec);
    // Processing finishes within this initialiser, before the instance is suspended and closed.
    Render result { spec.name, spec.doublePrecision ? processInBlocks<double>(*host, input, spec.sampleRate)
                                                    : processInBlocks<float>(*host, input, spec.sampleRate) };
    host->suspend();
    host->close();
    return result;
}

Transcript record(const std::string& pluginPath)
{
    Transcript transcript;
    {
        // The inner scope destroys this instance before the renders load theirs.
        auto host = loadPlugin(pluginPath);
        host->open();
        transcript.identity = identityOf(*host);
        // Runs before the scenario's settings, so the probing cannot disturb the state that the
        // chunk and the values below record.
        transcript.texts = textsOf(*host);
        applyScenarioSettings(*host);
        transcript.chunk = host->getChunk(ChunkKind::bank);
        for (int index = 0; index < host->effect().numParams; ++index)
            transcript.parameterValues.push_back(host->getParameter(index));
        host->close();
    }
    for (const auto& spec : renderSpecs())
        transcript.renders.push_back(render(pluginPath, spec));
    return transcript;
}
} // namespace QVA::CrossBuildScenario

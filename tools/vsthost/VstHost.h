#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/vsthost/Vst2Interface.h"

namespace QVA
{
class DynamicLibrary;

// What the host answers when the plug-in asks.
struct HostSettings
{
    // The answer to audioMasterVersion; 0 is how a host without VST 2
    // support answers, and a plug-in must then refuse to load.
    Vst2::VstIntPtr versionAnswer = 2400;
};

// What a plug-in reports about itself through its effect record and the
// identity queries.
struct PluginIdentity
{
    std::string effectName;
    std::string vendor;
    std::string product;
    Vst2::VstIntPtr vendorVersion = 0;
    Vst2::VstIntPtr category = 0;
    Vst2::VstIntPtr vstVersion = 0;
    std::int32_t uniqueID = 0;
    std::int32_t version = 0;
    std::int32_t flags = 0;
    int numInputs = 0;
    int numOutputs = 0;
    int numParams = 0;
    int numPrograms = 0;
    int initialDelay = 0;
};

// A parameter change the plug-in reported to the host.
struct AutomationEvent
{
    enum class Kind
    {
        beginEdit,
        value,
        endEdit
    };

    Kind kind;
    int index;
    float value;
};

// One side of a speaker arrangement: its type (kSpeakerArr...) and width.
struct SpeakerSetup
{
    Vst2::VstInt32 type;
    int numChannels;

    bool operator==(const SpeakerSetup&) const = default;
};

enum class ChunkKind
{
    bank = 0,
    program = 1
};

template <typename Sample>
using AudioChannels = std::vector<std::vector<Sample>>;

// A minimal VST 2 host around one plug-in instance: loads the library, calls
// its entry point and drives the dispatcher the way hosts do. Used by the
// tests and by the tanglo-vsthost tool; every call is made on the caller's
// thread.
class VstHost
{
public:
    // Loads the plug-in library and creates one instance through
    // `VSTPluginMain`. Returns null with a reason in `error` when the library
    // cannot be loaded, has no entry point or returns no effect.
    static std::unique_ptr<VstHost> load(const std::string& path, const HostSettings& settings, std::string& error);

    // Suspends and closes the instance if that has not happened yet.
    ~VstHost();
    VstHost(const VstHost&) = delete;
    VstHost& operator=(const VstHost&) = delete;

    Vst2::AEffect& effect() const { return *aEffect; }
    Vst2::VstIntPtr dispatch(Vst2::VstInt32 opcode, Vst2::VstInt32 index = 0, Vst2::VstIntPtr value = 0,
                             void* ptr = nullptr, float opt = 0.0f);

    PluginIdentity identity();
    Vst2::VstIntPtr canDo(const std::string& query);

    // Lifecycle, in the order hosts use it.
    void open();
    void setSampleRate(double rate);
    void setBlockSize(int size);
    bool setProcessPrecision(bool useDouble);
    void resume();
    void suspend();
    void close();

    // Calls processReplacing / processDoubleReplacing with one input buffer
    // per plug-in input and separate output buffers, which start out as NaN so
    // that an output the plug-in leaves unwritten shows. Every input channel
    // must have the same length; there must be exactly numInputs of them.
    AudioChannels<float> process(const AudioChannels<float>& input);
    AudioChannels<double> process(const AudioChannels<double>& input);

    // Calls processReplacing / processDoubleReplacing with the channel arrays
    // exactly as given, the way careless hosts do: null arrays or channels,
    // outputs sharing a buffer, any frame count.
    void processRaw(float** inputs, float** outputs, int numSamples);
    void processRaw(double** inputs, double** outputs, int numSamples);

    float getParameter(int index);
    void setParameter(int index, float value);
    std::string parameterName(int index);
    std::string parameterDisplay(int index);
    std::string parameterLabel(int index);

    int currentProgram();
    // Selects a program inside the begin/end notifications hosts send around it.
    void setProgram(int index);
    std::string currentProgramName();
    std::string programName(int index);

    std::vector<std::uint8_t> getChunk(ChunkKind kind);
    bool setChunk(const std::vector<std::uint8_t>& data, ChunkKind kind);

    bool setBypass(bool bypassed);

    // Proposes a speaker arrangement for the main input and output; true when
    // the plug-in takes it.
    bool setSpeakerArrangement(const SpeakerSetup& input, const SpeakerSetup& output);
    // The arrangement the plug-in reports, input first; false when it
    // reports none.
    bool getSpeakerArrangement(SpeakerSetup& input, SpeakerSetup& output);

    // Everything the plug-in reported through audioMasterAutomate,
    // audioMasterBeginEdit and audioMasterEndEdit, in order.
    std::vector<AutomationEvent> automationEvents() const;
    void clearAutomationEvents();

private:
    VstHost(std::unique_ptr<DynamicLibrary> library, const HostSettings& settings);

    static Vst2::VstIntPtr VSTCALLBACK hostCallback(Vst2::AEffect* effect, Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                                    Vst2::VstIntPtr value, void* ptr, float opt);
    Vst2::VstIntPtr answer(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt);
    void record(AutomationEvent event);
    std::string queryString(Vst2::VstInt32 opcode, int index);
    template <typename Sample, typename Process>
    AudioChannels<Sample> processWith(Process processFunction, const AudioChannels<Sample>& input);

    std::unique_ptr<DynamicLibrary> library;
    HostSettings settings;
    Vst2::AEffect* aEffect = nullptr;

    // The plug-in may ask for these from threads of its own.
    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> blockSize { 1024 };
    std::atomic<bool> processing { false };

    bool resumed = false;
    // Only touched on the thread that processes.
    Vst2::VstTimeInfo timeInfo {};

    mutable std::mutex automationLock;
    std::vector<AutomationEvent> automation;
};

// "Tglo" for the code 0x54676c6f: the four characters of a big-endian
// character code such as a unique ID.
std::string fourCharacterCode(std::int32_t code);
} // namespace QVA

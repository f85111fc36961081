/*
 * Hosts one VST 2 plug-in instance: loads its library, calls the entry point, sends requests
 * through the effect record and answers the plug-in's callbacks. A callback finds its host through
 * a pointer stored in that record or, while loading, through a thread-local. The record is set at
 * the end of load and dropped by close, so requests to the plug-in belong between those two.
 * Processing advances the sample position from which time queries are answered, and a mutex guards
 * the list of reported automation.
 */
#include "tools/vsthost/VstHost.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "tools/vsthost/DynamicLibrary.h"

namespace QVA
{
namespace
{
using PluginMain = Vst2::AEffect*(VSTCALLBACK*)(Vst2::audioMasterCallback);

// The plug-in calls back before its effect record exists (the version
// query) or before the host has tagged the record; those calls belong to the
// host that is loading on this thread.
thread_local VstHost* hostBeingLoaded = nullptr;

const char* const hostVendor = "Quorvane";
const char* const hostProduct = "tanglo-vsthost";

// Hosts hand out string buffers far larger than the documented limits,
// because plug-ins write past those limits; so does this one.
constexpr std::size_t stringBufferSize = 256;

// The destination needs room for the full capacity even when the text is short, because strncpy
// fills the rest with zeros. Longer text is cut to capacity - 1 characters and still terminated.
void copyString(void* destination, const char* text, std::size_t capacity)
{
    auto* out = static_cast<char*>(destination);
    std::strncpy(out, text, capacity - 1);
    out[capacity - 1] = '\0';
}
} // namespace

std::unique_ptr<VstHost> VstHost::load(const std::string& path, const HostSettings& settings, std::string& error)
{
    auto library = DynamicLibrary::open(path, error);
    if (library == nullptr)
        return nullptr;

    auto main = reinterpret_cast<PluginMain>(library->findSymbol("VSTPluginMain"));
    if (main == nullptr)
    {
        error = path + " has no VSTPluginMain";
        return nullptr;
    }

    // The host owns the library before the entry point runs, so the early returns below unload it
    // again. Its aEffect is still null then, which keeps the destructor from sending effClose.
    std::unique_ptr<VstHost> host(new VstHost(std::move(library), settings));

    hostBeingLoaded = host.get();
    auto* effect = main(&VstHost::hostCallback);
    // Cleared at once, so that a later callback from an untagged effect finds no host and gets 0.
    hostBeingLoaded = nullptr;

    if (effect == nullptr)
    {
        error = "the plug-in returned no effect";
        return nullptr;
    }

    // Checked before the record is written to or kept: without the magic, the memory may not be an
    // effect record at all.
    if (effect->magic != Vst2::kEffectMagic)
    {
        error = "the plug-in returned a record without the effect magic";
        return nullptr;
    }

    // Tags the record with this host, so callbacks that pass the effect find it whatever thread
    // they come from. The address stays valid when the returned pointer is moved, as the host
    // itself lives on the heap and cannot be copied.
    effect->resvd1 = reinterpret_cast<Vst2::VstIntPtr>(host.get());
    host->aEffect = effect;
    return host;
}

VstHost::VstHost(std::unique_ptr<DynamicLibrary> loadedLibrary, const HostSettings& hostSettings)
    : library(std::move(loadedLibrary)), settings(hostSettings)
{
}

VstHost::~VstHost()
{
    // Runs before the members are destroyed, so the plug-in handles effClose while its code is
    // still loaded. A null aEffect means that loading failed or that close has already run.
    if (aEffect != nullptr)
        close();
}

Vst2::VstIntPtr VstHost::dispatch(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr,
                                  float opt)
{
    // Needs a live effect, so it may not be called after close. What the result means depends on
    // the opcode.
    return aEffect->dispatcher(aEffect, opcode, index, value, ptr, opt);
}

std::string VstHost::queryString(Vst2::VstInt32 opcode, int index)
{
    // Starts out as zeros, so a plug-in that ignores the query yields an empty string. The last
    // byte is forced to zero afterwards, which limits the result to 255 characters.
    char buffer[stringBufferSize] = {};
    dispatch(opcode, index, 0, buffer);
    buffer[stringBufferSize - 1] = '\0';
    return buffer;
}

// Combines dispatcher answers with fields read straight from the effect record. The result is a
// snapshot of copied values, so its counts stay usable after close but do not follow later changes
// in the plug-in.
PluginIdentity VstHost::identity()
{
    PluginIdentity id;
    id.effectName = queryString(Vst2::effGetEffectName, 0);
    id.vendor = queryString(Vst2::effGetVendorString, 0);
    id.product = queryString(Vst2::effGetProductString, 0);
    id.vendorVersion = dispatch(Vst2::effGetVendorVersion);
    id.category = dispatch(Vst2::effGetPlugCategory);
    id.vstVersion = dispatch(Vst2::effGetVstVersion);
    id.uniqueID = aEffect->uniqueID;
    id.version = aEffect->version;
    id.flags = aEffect->flags;
    id.numInputs = aEffect->numInputs;
    id.numOutputs = aEffect->numOutputs;
    id.numParams = aEffect->numParams;
    id.numPrograms = aEffect->numPrograms;
    id.initialDelay = aEffect->initialDelay;
    return id;
}

Vst2::VstIntPtr VstHost::canDo(const std::string& query)
{
    // The dispatcher takes a pointer to non-const memory, so the plug-in gets a terminated copy
    // and the caller's string stays untouched.
    std::vector<char> text(query.begin(), query.end());
    text.push_back('\0');
    return dispatch(Vst2::effCanDo, 0, 0, text.data());
}

void VstHost::open()
{
    dispatch(Vst2::effOpen);
}

void VstHost::setSampleRate(double rate)
{
    // Stored before the dispatch, so that a plug-in asking for the rate from inside the call
    // already gets the new one. The request carries it as a float; the stored double serves the
    // time info.
    sampleRate = rate;
    dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
}

void VstHost::setBlockSize(int size)
{
    // Stored first for the same reason as the sample rate, because audioMasterGetBlockSize answers
    // from this member.
    blockSize = size;
    dispatch(Vst2::effSetBlockSize, 0, size);
}

// Asks the plug-in to switch precision and reports whether it agreed. The host keeps no record of
// the answer: the process overloads pick the function by sample type alone.
bool VstHost::setProcessPrecision(bool useDouble)
{
    return dispatch(Vst2::effSetProcessPrecision, 0,
                    useDouble ? Vst2::kVstProcessPrecision64 : Vst2::kVstProcessPrecision32)
           != 0;
}

void VstHost::resume()
{
    // Switches the plug-in on before announcing that processing starts; suspend goes through the
    // same steps in reverse. The flag tells close whether it still has to suspend.
    dispatch(Vst2::effMainsChanged, 0, 1);
    dispatch(Vst2::effStartProcess);
    resumed = true;
}

void VstHost::suspend()
{
    dispatch(Vst2::effStopProcess);
    dispatch(Vst2::effMainsChanged, 0, 0);
    resumed = false;
}

void VstHost::close()
{
    // Makes sure the plug-in is stopped before effClose, even if the caller never called suspend.
    if (resumed)
        suspend();

    // The plug-in frees its effect record here.
    dispatch(Vst2::effClose);
    // The record is no longer ours to read, and the null keeps the destructor from closing a
    // second time.
    aEffect = nullptr;
}

// Shared by both precisions; the caller passes the matching function pointer from the effect
// record. All checks come before the plug-in is called, so a throw leaves the sample position and
// the processing flag as they were.
template <typename Sample, typename Process>
AudioChannels<Sample> VstHost::processWith(Process processFunction, const AudioChannels<Sample>& input)
{
    if (processFunction == nullptr)
        throw std::logic_error("the plug-in has no processing function for this precision");

    if (static_cast<int>(input.size()) != aEffect->numInputs)
        throw std::invalid_argument("the plug-in takes " + std::to_string(aEffect->numInputs) + " input channels");

    // The plug-in receives a single frame count for all channels, so channels of 512 and 441
    // samples are refused. Without input channels the count is 0.
    const auto numSamples = input.empty() ? std::size_t { 0 } : input.front().size();
    for (const auto& channel : input)
        if (channel.size() != numSamples)
            throw std::invalid_argument("input channels differ in length");

    // The plug-in gets its own copy of the input, as hosts do not promise
    // that the input buffers survive unchanged either.
    auto inputCopy = input;
    AudioChannels<Sample> output(static_cast<std::size_t>(aEffect->numOutputs),
                                 std::vector<Sample>(numSamples, std::numeric_limits<Sample>::quiet_NaN()));

    // The plug-in interface wants arrays of channel pointers. They stay valid during the call
    // because neither inputCopy nor output is resized after this point.
    std::vector<Sample*> inputPointers;
    for (auto& channel : inputCopy)
        inputPointers.push_back(channel.data());
    std::vector<Sample*> outputPointers;
    for (auto& channel : output)
        outputPointers.push_back(channel.data());

    timeInfo.sampleRate = sampleRate;
    // While this is set, a query for the process level is answered with the realtime level.
    processing = true;
    processFunction(aEffect, inputPointers.data(), outputPointers.data(), static_cast<Vst2::VstInt32>(numSamples));
    processing = false;
    // Advanced after the call, so a time query during a block reports where that block starts:
    // with blocks of 512, the second one sees 512.
    timeInfo.samplePos += static_cast<double>(numSamples);
    return output;
}

AudioChannels<float> VstHost::process(const AudioChannels<float>& input)
{
    return processWith(aEffect->processReplacing, input);
}

AudioChannels<double> VstHost::process(const AudioChannels<double>& input)
{
    return processWith(aEffect->processDoubleReplacing, input);
}

// Unlike process, this checks nothing and leaves samplePos alone. The caller must know that the
// plug-in has a function for this precision.
void VstHost::processRaw(float** inputs, float** outputs, int numSamples)
{
    timeInfo.sampleRate = sampleRate;
    processing = true;
    aEffect->processReplacing(aEffect, inputs, outputs, static_cast<Vst2::VstInt32>(numSamples));
    processing = false;
}

void VstHost::processRaw(double** inputs, double** outputs, int numSamples)
{
    timeInfo.sampleRate = sampleRate;
    processing = true;
    aEffect->processDoubleReplacing(aEffect, inputs, outputs, static_cast<Vst2::VstInt32>(numSamples));
    processing = false;
}

float VstHost::getParameter(int index)
{
    return aEffect->getParameter(aEffect, index);
}

void VstHost::setParameter(int index, float value)
{
    // Goes straight through the record instead of the dispatcher. The call adds no automation
    // event of its own; those come only from the plug-in's callbacks.
    aEffect->setParameter(aEffect, index, value);
}

std::string VstHost::parameterName(int index)
{
    return queryString(Vst2::effGetParamName, index);
}

std::string VstHost::parameterDisplay(int index)
{
    return queryString(Vst2::effGetParamDisplay, index);
}

std::string VstHost::parameterLabel(int index)
{
    return queryString(Vst2::effGetParamLabel, index);
}

int VstHost::currentProgram()
{
    return static_cast<int>(dispatch(Vst2::effGetProgram));
}

void VstHost::setProgram(int index)
{
    dispatch(Vst2::effBeginSetProgram);
    dispatch(Vst2::effSetProgram, 0, index);
    dispatch(Vst2::effEndSetProgram);
}

std::string VstHost::currentProgramName()
{
    // The opcode refers to the current program, so the index carries nothing; programName is the
    // one that asks by index.
    return queryString(Vst2::effGetProgramName, 0);
}

std::string VstHost::programName(int index)
{
    return queryString(Vst2::effGetProgramNameIndexed, index);
}

std::vector<std::uint8_t> VstHost::getChunk(ChunkKind kind)
{
    void* data = nullptr;
    // The plug-in stores the address of its own buffer in data and returns the size in bytes. The
    // chunk kind travels as the index, 0 for the bank and 1 for the program.
    const auto size = dispatch(Vst2::effGetChunk, static_cast<Vst2::VstInt32>(kind), 0, &data);
    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Copied, so the result does not depend on how long the plug-in keeps its buffer.
    return { bytes, bytes + size };
}

bool VstHost::setChunk(const std::vector<std::uint8_t>& data, ChunkKind kind)
{
    // The plug-in gets a writable pointer, so it works on a copy and the caller's data cannot
    // change.
    auto copy = data;
    return dispatch(Vst2::effSetChunk, static_cast<Vst2::VstInt32>(kind), static_cast<Vst2::VstIntPtr>(copy.size()),
                    copy.data())
           != 0;
}

bool VstHost::setBypass(bool bypassed)
{
    return dispatch(Vst2::effSetBypass, 0, bypassed ? 1 : 0) != 0;
}

namespace
{
// Plain mono and stereo get their named speakers; wider arrangements only
// need the right count for the plug-ins this host drives.
Vst2::VstSpeakerArrangement makeArrangement(const SpeakerSetup& setup)
{
    // Zeroed, so speaker fields not set below, and the slots past the channel count, hold no stray
    // values.
    Vst2::VstSpeakerArrangement arrangement {};
    arrangement.type = setup.type;
    arrangement.numChannels = setup.numChannels;

    // Taken from the array itself, so the loop cannot write past it whatever numChannels says.
    constexpr int builtInSpeakers = sizeof(arrangement.speakers) / sizeof(arrangement.speakers[0]);
    for (int i = 0; i < setup.numChannels && i < builtInSpeakers; ++i)
    {
        auto& speaker = arrangement.speakers[i];
        if (setup.type == Vst2::kSpeakerArrMono)
            speaker.type = Vst2::kSpeakerM;
        else if (setup.type == Vst2::kSpeakerArrStereo)
            speaker.type = i == 0 ? Vst2::kSpeakerL : Vst2::kSpeakerR;
        else
            speaker.type = Vst2::kSpeakerUndefined;
    }
    return arrangement;
}
} // namespace

bool VstHost::setSpeakerArrangement(const SpeakerSetup& input, const SpeakerSetup& output)
{
    // The structure has a fixed speakers array, so a larger count would announce more speakers
    // than the memory passed to the plug-in holds.
    if (input.numChannels > 8 || output.numChannels > 8)
        throw std::invalid_argument("this host builds arrangements of up to 8 speakers");

    // Both live on this stack frame, so the pointers handed over are good only for the length of
    // the dispatch. The input goes in the value argument and the output in ptr.
    auto in = makeArrangement(input);
    auto out = makeArrangement(output);
    return dispatch(Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(&in), &out) != 0;
}

bool VstHost::getSpeakerArrangement(SpeakerSetup& input, SpeakerSetup& output)
{
    // The plug-in fills in these two pointers with arrangements of its own, which are only read
    // here and not freed. On a false result the caller's setups stay unchanged.
    Vst2::VstSpeakerArrangement* in = nullptr;
    Vst2::VstSpeakerArrangement* out = nullptr;
    if (dispatch(Vst2::effGetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(&in), &out) == 0 || in == nullptr
        || out == nullptr)
        return false;

    input = { in->type, in->numChannels };
    output = { out->type, out->numChannels };
    return true;
}

std::vector<AutomationEvent> VstHost::automationEvents() const
{
    // The copy is made under the lock, so the caller can walk through the events while the plug-in
    // reports more.
    std::lock_guard<std::mutex> guard(automationLock);
    return automation;
}

void VstHost::clearAutomationEvents()
{
    std::lock_guard<std::mutex> guard(automationLock);
    automation.clear();
}

void VstHost::record(AutomationEvent event)
{
    std::lock_guard<std::mutex> guard(automationLock);
    automation.push_back(event);
}

Vst2::VstIntPtr VSTCALLBACK VstHost::hostCallback(Vst2::AEffect* effect, Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                                  Vst2::VstIntPtr value, void* ptr, float opt)
{
    // The plug-in calls a plain function without an object, so the host is recovered from the
    // tagged record, or from the loading thread when there is no tag yet. With neither, the answer
    // is 0, the same as for a request this host does not offer.
    auto* host = effect != nullptr && effect->resvd1 != 0 ? reinterpret_cast<VstHost*>(effect->resvd1)
                                                          : hostBeingLoaded;
    return host != nullptr ? host->answer(opcode, index, value, ptr, opt) : 0;
}

Vst2::VstIntPtr VstHost::answer(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr, void* ptr, float opt)
{
    switch (opcode)
    {
    case Vst2::audioMasterVersion: return settings.versionAnswer;

    // Only a value change carries a number, in opt; the begin and end of an edit are stored with
    // 0.
    case Vst2::audioMasterAutomate: record({ AutomationEvent::Kind::value, index, opt }); return 0;
    case Vst2::audioMasterBeginEdit: record({ AutomationEvent::Kind::beginEdit, index, 0.0f }); return 1;
    case Vst2::audioMasterEndEdit: record({ AutomationEvent::Kind::endEdit, index, 0.0f }); return 1;

    case Vst2::audioMasterGetTime:
        // A transport playing at 120 beats per minute in 4/4 since the
        // first processed sample.
        timeInfo.sampleRate = sampleRate;
        timeInfo.tempo = 120.0;
        // Seconds times beats per second: 44100 samples at a rate of 44100 are 1 second, and 1 *
        // 120 / 60 gives 2 quarter notes.
        timeInfo.ppqPos = timeInfo.samplePos / timeInfo.sampleRate * timeInfo.tempo / 60.0;
        timeInfo.timeSigNumerator = 4;
        timeInfo.timeSigDenominator = 4;
        timeInfo.flags = Vst2::kVstTransportPlaying | Vst2::kVstTempoValid | Vst2::kVstTimeSigValid
                         | Vst2::kVstPpqPosValid;
        // Points into the host itself, so the plug-in sees the contents change with the next query
        // or block and must not use it once the host is gone.
        return reinterpret_cast<Vst2::VstIntPtr>(&timeInfo);

    // The result is an integer, so a fractional rate loses its fraction here; the time info keeps
    // it.
    case Vst2::audioMasterGetSampleRate: return static_cast<Vst2::VstIntPtr>(sampleRate);
    case Vst2::audioMasterGetBlockSize: return blockSize;
    case Vst2::audioMasterGetCurrentProcessLevel:
        return processing ? Vst2::kVstProcessLevelRealtime : Vst2::kVstProcessLevelUser;
    case Vst2::audioMasterGetAutomationState: return Vst2::kVstAutomationOff;
    case Vst2::audioMasterGetLanguage: return Vst2::kVstLangEnglish;

    // Bounded by the documented limit and not by stringBufferSize, since the plug-in's buffer need
    // not be larger than that.
    case Vst2::audioMasterGetVendorString: copyString(ptr, hostVendor, Vst2::kVstMaxVendorStrLen); return 1;
    case Vst2::audioMasterGetProductString: copyString(ptr, hostProduct, Vst2::kVstMaxProductStrLen); return 1;
    case Vst2::audioMasterGetVendorVersion: return 1;

    // Acknowledged without any action: processWith reads the channel counts from the effect record
    // on each call, so a change is picked up there.
    case Vst2::audioMasterIOChanged:
    case Vst2::audioMasterUpdateDisplay: return 1;

    default:
        // Everything else (windows, offline processing, file selectors,
        // host can-do queries) this host does not offer.
        return 0;
    }
}

std::string fourCharacterCode(std::int32_t code)
{
    // Unsigned, so that a code with its top bit set is shifted without sign extension.
    const auto bits = static_cast<std::uint32_t>(code);
    std::string text;
    // Takes the highest byte first, with shifts of 24, 16, 8 and 0: for 0x54676c6f the first step
    // gives 0x54, "T". The result has four characters for any code, zero bytes included.
    for (int shift = 24; shift >= 0; shift -= 8)
        text.push_back(static_cast<char>((bits >> shift) & 0xffu));
    return text;
}
} // namespace QVA

#pragma once

#include "engine/BaseDsp.h"
#include "engine/BiquadDesigners.h"
#include "engine/DelayBuffer.h"
#include "engine/ImpulseResponseBank.h"
#include "engine/ParameterIndex.h"
#include "engine/SharedImpulseResponses.h"
#include "engine/convolver/TwoStageFFTConvolver.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace QVA
{
// The product engine: spring reverb by partitioned convolution with the
// embedded impulse responses, in a ring of ten crossfading slots, with bass
// cut, pre-delay, three-band EQ, make-up gain, dry/wet mix, potentiometer
// gains, mode routing, a power crossfade and two VU meters.
//
// Everything runs on the audio thread except prepare() (on the thread that
// resumes the plug-in, never during processing) and getMeter() (message
// thread). All memory is allocated by prepare(); process() and the impulse
// rebuilds it triggers allocate nothing.
class TangloDsp final : public BaseDsp
{
public:
    // Indices of the smoothed control values.
    enum SmoothedValue : std::size_t
    {
        power = 0,
        inputGainA = 1,
        inputGainB = 2,
        outputGainA = 3,
        outputGainB = 4,
        modeDuck = 5,
        preDelaySamples = 7,
        decay = 8,
        mix = 12,
        dryGain = 13,
        linkFlag = 14,
        lowShelf = 15,
        midPeak = 20,
        highShelf = 25,
        springMakeUpGain = 30,
        smoothedValueCount = 31
    };

    // Which feeds are built from the inputs, which feed each wet channel
    // convolves and which wet channel each output mixes (and its meter follows).
    struct RoutingTable
    {
        std::int32_t wetForOutput0;
        std::int32_t wetForOutput1;
        std::int32_t numFeeds;
        std::int32_t inputsPerFeed;
        std::int32_t numWetChannels;
        std::int32_t unused;
        std::int32_t feedForWet0;
        std::int32_t feedForWet1;
    };

    static constexpr std::int32_t numSlots = 10;
    static constexpr std::int32_t numConvolvers = 2 * numSlots;

    explicit TangloDsp(BaseProcessor* owner);
    ~TangloDsp() override;

    void prepare(double newSampleRate, std::int32_t newBlockSize, std::int32_t newNumInputChannels,
                 std::int32_t newNumOutputChannels) override;
    void setParameter(std::int32_t index, float value) override;
    void process(std::int32_t numSamples, const float* const* inputs, float* const* outputs) override;
    void process(std::int32_t numSamples, const double* const* inputs, double* const* outputs) override;
    void processBypassed(std::int32_t numSamples, const float* const* inputs, float* const* outputs) override;
    void processBypassed(std::int32_t numSamples, const double* const* inputs, double* const* outputs) override;
    double getMeter(std::int32_t index) override;
    double getOutputParameter(std::int32_t index) override;

private:
    friend struct TangloDspInspector;

    struct MeterState
    {
        double x1 = 0.0;
        double x2 = 0.0;
        double y1 = 0.0;
        double y2 = 0.0;
    };

    // What one sample gives the meters: the scaled level of each output
    // written in it.
    struct MeterInputs
    {
        std::array<double, 2> levels {};
        std::array<bool, 2> written {};
    };

    // Preparation.
    void rebuild(double newSampleRate, std::int32_t newBlockSize, std::int32_t newNumInputChannels,
                 std::int32_t newNumOutputChannels);
    void loadAndConvertImpulseResponses();
    void prepareConvolvers();
    void installStartingSettings();
    void installHeldParameters();
    void loadStartingImpulse();
    void resetRunningState();
    // After an unusable or failed preparation: input passes, meters read 0.
    void disable();
    // Gives back what a failed preparation took, down to the constructed state.
    void releasePreparedMemory();

    // Parameter mapping.
    void applyParameter(std::int32_t index, float value);
    void setMode(float value);
    void setEqBand(std::size_t firstCoefficient, const BiquadCoefficients& coefficients);

    // Records a Spring, Spring Size or Decay change, or, while rebuildArmed
    // is set, builds the recorded response into the next slot.
    void updateSpringImpulse(float value, std::int32_t index);
    // The rebuild is spread over the blocks after the debounce: the envelope
    // and the transforms of the new response run in slices into two stages
    // while the ring plays on, and the block whose slice completes them
    // installs the response and starts the crossfade, as an unspread rebuild
    // at the end of that block would.
    void startSpringImpulseRebuild();
    void advanceSpringImpulseRebuild(std::int32_t numSamples);
    void installSpringImpulse();
    const std::vector<float>& selectedImpulse() const;
    std::int32_t decayedLength(const std::vector<float>& source, double decayFactor) const;

    // Block processing; blocks of 1 .. blockSize samples.
    template <typename Sample>
    void processAudio(std::int32_t numSamples, const Sample* const* inputs, Sample* const* outputs);
    template <typename Sample>
    void processBlock(std::int32_t numSamples, const Sample* const* inputs, Sample* const* outputs);
    template <typename Sample>
    void passThrough(std::int32_t numSamples, const Sample* const* inputs, Sample* const* outputs) const;
    template <typename Sample>
    void processBypassedAudio(std::int32_t numSamples, const Sample* const* inputs, Sample* const* outputs);

    // The steps of a block, in signal order.
    template <typename Sample>
    void readInputs(std::int32_t numSamples, const Sample* const* inputs);
    void runOldSlots(std::int32_t numSamples);
    void runPlayingSlot(std::int32_t numSamples);
    template <typename Sample>
    void runOutputStage(std::int32_t numSamples, Sample* const* outputs);
    void runRebuildDebounce(std::int32_t numSamples);
    std::int32_t wetChannelCount() const;

    // One sample of the output stage, in signal order.
    void smoothControls();
    double wetSample(std::int32_t c, std::size_t at, bool crossfading);
    double playingWet(std::int32_t c, std::size_t at) const;
    double gatherFadingWet(std::int32_t c, std::size_t at);
    double preDelay(std::int32_t c, double w);
    double equalise(std::size_t channel, double y);
    double runEqBand(std::size_t first, BiquadState& state, double x) const;
    double mixOutput(std::int32_t o, double wet, double d) const;
    double duckOutput(std::int32_t o, double v);
    std::array<double, 2> runMeters(const MeterInputs& inputs);

    // False until a prepare with a usable configuration, and after an unusable one.
    bool configured = false;

    // The last value received for each parameter, also before the first
    // prepare: a rebuilding prepare installs them over its starting settings
    // and loads the response they select.
    static constexpr std::int32_t heldParameterCount = ParameterIndex::numProductParameters;
    std::array<float, heldParameterCount> heldValues {};
    std::array<bool, heldParameterCount> heldValueReceived {};

    // A rebuild in progress (see startSpringImpulseRebuild); the work is
    // measured in estimated nanoseconds of this engine's own loops.
    struct SpringRebuild
    {
        bool active = false;
        const std::vector<float>* source = nullptr;
        double decayFactor = 1.0;
        std::int32_t length = 0;
        std::int32_t envelopeDone = 0;
        std::size_t segmentCount = 0;
        std::size_t segmentsStaged = 0;
        double workDone = 0.0;
        double workAllowed = 0.0;
    };
    SpringRebuild springRebuild;
    // Share of each block's real time that the rebuild may take; set by
    // prepare() for the block size.
    double rebuildShareOfBlock = 0.1;
    // The new slot's response, staged for its first convolver (the second
    // reads the first's spectra); after an install it holds the spectra the
    // slot had before, to be overwritten by the next rebuild.
    fftconvolver::TwoStageFFTConvolver::StagedImpulseResponse stagedImpulse;

    // Control smoothing.
    std::size_t numSmoothedValues = smoothedValueCount;
    double smoothingCoefficient = 0.0;
    std::array<double, smoothedValueCount> currentValues {};
    std::array<double, smoothedValueCount> targetValues {};

    std::unique_ptr<DelayBuffer> preDelayLine;

    std::atomic<bool> powerOn { false };
    double stereoOffsetSamples = 0.0;

    std::array<std::vector<float>, numConvolvers> convolverOutputs;

    SharedImpulseResponseBank impulseResponseBank;
    std::vector<float> workImpulse;
    std::vector<float> silentImpulse;

    std::array<fftconvolver::TwoStageFFTConvolver, numConvolvers> slotRing;
    std::size_t headBlockSize = 0;
    std::size_t tailBlockSize = 0;

    std::array<std::vector<float>, 2> feedBuffers;
    std::array<std::vector<double>, 2> dryBuffers;
    // The faded feeds of an old slot, for the current block.
    std::vector<float> fadedFeedA;
    std::vector<float> fadedFeedB;

    std::int32_t springType = 0;
    std::int32_t springSize = 0;

    std::array<std::int32_t, 2> currentConvolvers { 0, 1 };
    std::int32_t currentSlot = -1;
    bool rebuildArmed = false;

    std::int32_t downFactor = 1;
    std::int32_t upFactor = 1;
    std::size_t maxImpulseLength = 0;
    double bankSampleRate = 0.0;
    bool convertsImpulseResponses = false;

    BiquadCoefficients bassCutCoefficients;
    BiquadCoefficients duckCoefficients;
    std::array<BiquadState, 8> bassCutState {};
    std::array<BiquadState, 8> duckState {};
    std::array<BiquadState, 8> lowShelfState {};
    std::array<BiquadState, 8> midPeakState {};
    std::array<BiquadState, 8> highShelfState {};

    bool monoToStereo = false;
    std::int32_t modeDuckCountdown = 0;
    std::int32_t crossfadeActive = 0;
    std::int32_t rebuildPendingBlocks = 0;
    std::array<std::int32_t, numSlots> slotRunSamples {};
    std::int32_t lastImpulseLength = 0;
    RoutingTable routing {};
    bool needsPrepare = true;

    BiquadCoefficients meterCoefficients;
    std::array<MeterState, 2> meterState {};
    std::array<std::atomic<double>, 2> meterValues {};

    double rateGain = 1.0;

    std::array<double, 2> outputFadePositions {};
    std::array<double, numConvolvers> inputFadePositions {};
};
} // namespace QVA

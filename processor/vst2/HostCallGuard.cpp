/*
 * Puts a layer between a host and a VST2 effect by swapping four of the effect's function pointers
 * for guarded ones that end in the saved originals. Each wrapped effect has one Guard, kept in a
 * fixed table that the replacement functions search by effect pointer. Audio passes through the
 * guard's own buffers in slices no longer than the announced block size, and parameter values that
 * are not finite are dropped. The guard lives from guardHostCalls until the effect has handled
 * effClose.
 */
#include "processor/vst2/HostCallGuard.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <vector>

namespace QVA
{
namespace
{
// Until the host announces a block size, the wrapper assumes this one.
constexpr int defaultBlockSize = 1024;
// Longer announced blocks are handed on in pieces of this length, so that a
// host's absurd announcement cannot make the guard reserve without bound.
constexpr int maxSliceFrames = 65536;
constexpr int maxInstances = 1024;

template <typename Sample>
struct Scratch
{
    std::vector<std::vector<Sample>> buffers;
    std::vector<Sample*> channels;

    // Resizing can move a buffer, so each channel pointer is taken again straight after its buffer
    // is resized.
    void reserve(int numChannels, int frames)
    {
        buffers.resize(static_cast<std::size_t>(numChannels));
        channels.resize(static_cast<std::size_t>(numChannels));
        for (std::size_t c = 0; c < buffers.size(); ++c)
        {
            buffers[c].resize(static_cast<std::size_t>(frames));
            channels[c] = buffers[c].data();
        }
    }
};

class Guard
{
public:
    // The original entry points are copied here, so the guard must be built before guardHostCalls
    // overwrites them; otherwise it would call itself. The channel count is the larger of inputs
    // and outputs, because one set of buffers serves both: one input and two outputs give two
    // channels.
    explicit Guard(Vst2::AEffect* guardedEffect)
        : effect(guardedEffect), dispatcher(guardedEffect->dispatcher),
          processReplacing(guardedEffect->processReplacing),
          processDoubleReplacing(guardedEffect->processDoubleReplacing), setParameter(guardedEffect->setParameter),
          numChannels(std::max(0, std::max(guardedEffect->numInputs, guardedEffect->numOutputs)))
    {
        reserve(defaultBlockSize);
    }

    // Off the audio thread: the host announces block sizes only while it is
    // not processing. Keeps the slices as they were if memory runs out.
    void reserve(Vst2::VstIntPtr blockSize)
    {
        const auto frames = static_cast<int>(std::clamp<Vst2::VstIntPtr>(blockSize, 1, maxSliceFrames));
        // A smaller size only shortens the slices and keeps the memory: after 1024, an announced
        // 256 gives slices of 256 while 1024 frames stay reserved.
        if (frames <= reservedFrames)
        {
            sliceFrames.store(frames, std::memory_order_relaxed);
            return;
        }
        try
        {
            floatScratch.reserve(numChannels, frames);
            doubleScratch.reserve(numChannels, frames);
            reservedFrames = frames;
        }
        catch (const std::bad_alloc&)
        {
        }
        sliceFrames.store(std::min(frames, reservedFrames), std::memory_order_relaxed);
    }

    // Splits a block of any length into slices the effect was told to expect: with a slice of 512,
    // 1200 frames go through as 512, 512 and 176. A missing input channel is fed silence, and a
    // missing output channel is skipped.
    template <typename Sample, typename Process>
    void process(Sample** inputs, Sample** outputs, Vst2::VstInt32 frames, Process original, Scratch<Sample>& scratch)
    {
        if (original == nullptr)
            return;
        const int slice = sliceFrames.load(std::memory_order_relaxed);
        for (Vst2::VstInt32 done = 0; done < frames;)
        {
            const int length = std::min(frames - done, slice);
            for (int c = 0; c < numChannels; ++c)
            {
                const Sample* source = inputs != nullptr && c < effect->numInputs ? inputs[c] : nullptr;
                if (source != nullptr)
                    std::copy_n(source + done, length, scratch.channels[static_cast<std::size_t>(c)]);
                else
                    std::fill_n(scratch.channels[static_cast<std::size_t>(c)], length, Sample(0));
            }

            // The effect works in place on the scratch channels. All inputs of the slice are
            // copied before any output is written, so host buffers that share memory between
            // inputs and outputs do no harm.
            original(effect, scratch.channels.data(), scratch.channels.data(), length);

            for (int c = 0; c < numChannels && c < effect->numOutputs && outputs != nullptr; ++c)
                if (outputs[c] != nullptr)
                    std::copy_n(scratch.channels[static_cast<std::size_t>(c)], length, outputs[c] + done);
            done += length;
        }
    }

    Vst2::AEffect* const effect;
    const Vst2::AEffectDispatcherProc dispatcher;
    const Vst2::AEffectProcessProc processReplacing;
    const Vst2::AEffectProcessDoubleProc processDoubleReplacing;
    const Vst2::AEffectSetParameterProc setParameter;
    const int numChannels;
    Scratch<float> floatScratch;
    Scratch<double> doubleScratch;

private:
    int reservedFrames = 0;
    std::atomic<int> sliceFrames { 0 };
};

// The guards of the open instances, found by effect without a lock, so the
// audio thread can look its guard up.
std::atomic<Guard*> guards[maxInstances];

// The acquire load pairs with the exchange in addGuard, so a guard found here is seen fully built.
Guard* findGuard(Vst2::AEffect* effect)
{
    for (auto& slot : guards)
        if (auto* guard = slot.load(std::memory_order_acquire); guard != nullptr && guard->effect == effect)
            return guard;
    return nullptr;
}

bool addGuard(Guard* guard)
{
    for (auto& slot : guards)
    {
        // A failed exchange writes the slot's content into this variable, so it is set back to
        // null for every slot.
        Guard* empty = nullptr;
        if (slot.compare_exchange_strong(empty, guard, std::memory_order_acq_rel))
            return true;
    }
    return false;
}

void removeGuard(Guard* guard)
{
    for (auto& slot : guards)
    {
        Guard* expected = guard;
        if (slot.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel))
            return;
    }
}

Vst2::VstIntPtr VSTCALLBACK guardedDispatcher(Vst2::AEffect* effect, Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                              Vst2::VstIntPtr value, void* ptr, float opt)
{
    auto* guard = findGuard(effect);
    if (guard == nullptr)
        return 0;
    // The buffers are resized before the effect hears of the new size. The effect still receives
    // the host's own number, not the clamped one.
    if (opcode == Vst2::effSetBlockSize)
        guard->reserve(value);
    const auto result = guard->dispatcher(effect, opcode, index, value, ptr, opt);
    if (opcode == Vst2::effClose)
    {
        // The guard is needed until the effect's own close has returned. It leaves the table
        // before it is deleted, so that no later lookup finds a dangling pointer.
        removeGuard(guard);
        delete guard;
    }
    return result;
}

void VSTCALLBACK guardedProcessReplacing(Vst2::AEffect* effect, float** inputs, float** outputs, Vst2::VstInt32 frames)
{
    if (auto* guard = findGuard(effect))
        guard->process(inputs, outputs, frames, guard->processReplacing, guard->floatScratch);
}

void VSTCALLBACK guardedProcessDoubleReplacing(Vst2::AEffect* effect, double** inputs, double** outputs,
                                               Vst2::VstInt32 frames)
{
    if (auto* guard = findGuard(effect))
        guard->process(inputs, outputs, frames, guard->processDoubleReplacing, guard->doubleScratch);
}

void VSTCALLBACK guardedSetParameter(Vst2::AEffect* effect, Vst2::VstInt32 index, float value)
{
    if (!std::isfinite(value))
        return;
    if (auto* guard = findGuard(effect))
        guard->setParameter(effect, index, value);
}
} // namespace

Vst2::AEffect* guardHostCalls(Vst2::AEffect* effect)
{
    if (effect == nullptr)
        return nullptr;

    Guard* guard = nullptr;
    try
    {
        guard = new Guard(effect);
    }
    catch (const std::bad_alloc&)
    {
    }
    // With no memory or no free slot the effect is closed through its still unreplaced dispatcher,
    // and the caller gets null instead of an unguarded effect.
    if (guard == nullptr || !addGuard(guard))
    {
        delete guard;
        effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
        return nullptr;
    }

    // Replaced only once the guard is in the table, since the new functions do nothing for an
    // effect they cannot find there.
    effect->dispatcher = guardedDispatcher;
    effect->processReplacing = guardedProcessReplacing;
    effect->processDoubleReplacing = guardedProcessDoubleReplacing;
    effect->setParameter = guardedSetParameter;
    return effect;
}
} // namespace QVA

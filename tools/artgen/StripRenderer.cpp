/*
 * Paints frames in parallel and joins them into one tall image. Worker threads in renderStrip take
 * frame numbers from a shared counter and store their results by index; once the threads have
 * joined, stackFrames copies the pictures into the strip. stackFrames also serves callers that
 * painted their images themselves.
 */
#include "StripRenderer.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace artgen
{
namespace
{
// The machine is shared with other builds; eight threads render a strip of
// 128 frames in well under a second.
int renderThreadCount()
{
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives one
    // thread.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

void copyInto(juce::Image& strip, const juce::Image& frame, int top)
{
    const juce::Image::BitmapData source(frame, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData destination(strip, 0, top, frame.getWidth(), frame.getHeight(),
                                              juce::Image::BitmapData::writeOnly);
    // Copies line by line because the two images may pad their lines differently; their pixel
    // formats must match.
    for (int y = 0; y < source.height; ++y)
        std::copy_n(source.getLinePointer(y), static_cast<size_t>(source.width * source.pixelStride),
                    destination.getLinePointer(y));
}
} // namespace

juce::Image renderStrip(int frameWidth, int frameHeight, int numFrames,
                        const std::function<void(juce::Image& frame, int index)>& paintFrame)
{
    std::vector<juce::Image> frames(static_cast<size_t>(numFrames));
    std::atomic<int> next { 0 };
    const auto worker = [&]
    {
        // The atomic increment hands an index to one worker only, so no two threads write the same
        // element and the vector needs no lock.
        for (auto index = next++; index < numFrames; index = next++)
        {
            juce::Image frame(juce::Image::ARGB, frameWidth, frameHeight, true, juce::SoftwareImageType());
            paintFrame(frame, index);
            frames[static_cast<size_t>(index)] = frame;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < std::min(renderThreadCount(), numFrames); ++i)
        threads.emplace_back(worker);
    // The workers hold locals of this function by reference, and frames is complete only after the
    // last join.
    for (auto& thread : threads)
        thread.join();

    juce::Array<juce::Image> ordered;
    for (auto& frame : frames)
        ordered.add(frame);
    return stackFrames(ordered);
}

juce::Image stackFrames(const juce::Array<juce::Image>& frames)
{
    jassert(!frames.isEmpty());
    const auto width = frames.getFirst().getWidth();
    const auto height = frames.getFirst().getHeight();
    juce::Image strip(juce::Image::ARGB, width, height * frames.size(), true, juce::SoftwareImageType());
    for (int i = 0; i < frames.size(); ++i)
    {
        jassert(frames[i].getWidth() == width && frames[i].getHeight() == height);
        copyInto(strip, frames[i].convertedToFormat(juce::Image::ARGB), i * height);
    }
    return strip;
}
} // namespace artgen

// Draws every image of the editor into a directory of PNG files:
//   tanglo_artgen <font.otf> <output directory> [<preview directory>]
// The font is the one the editor embeds, so all lettering is set in it
// whatever fonts the build machine has.

#include "AboutArt.h"
#include "BarArt.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "PngOutput.h"
#include "Preview.h"
#include "SpringSwitchArt.h"
#include "ToggleArt.h"
#include "VuMeterArt.h"

#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

namespace
{
// Returns null when the file cannot be read, which main reports the same way as font data that
// yields no typeface.
juce::Typeface::Ptr loadTypeface(const juce::File& file)
{
    juce::MemoryBlock data;
    if (!file.loadFileAsData(data))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

// The keys become the file names in the output directory, so two pictures with the same key would
// leave only the later one. Drawing also fills the lettering's list of texts that are too small.
artgen::ImageSet renderAll(const artgen::Lettering& lettering)
{
    artgen::ImageSet images;
    images["Background.png"] = artgen::renderPanel(lettering, true);
    images["BackgroundOff.png"] = artgen::renderPanel(lettering, false);
    images["About.png"] = artgen::renderAbout(lettering);
    images["SwitchSpringType.png"] = artgen::renderSpringSwitch(lettering);
    images["banner.png"] = artgen::renderBanner(lettering);
    images["settings.png"] = artgen::renderSettingsGear();
    images["KnobPower.png"] = artgen::renderPowerButton();
    images["KnobDryMute.png"] = artgen::renderDryMuteSwitch();
    images["SwitchLink.png"] = artgen::renderLinkButton();
    images["VUNeedle.png"] = artgen::renderNeedleStrip();
    for (const auto& knob : artgen::geometry::knobs)
        images[knob.fileName] = artgen::renderKnobStrip(knob);
    return images;
}

// PNG compression dominates the run time, so the files are written in parallel.
bool writeAll(const artgen::ImageSet& images, const juce::File& directory)
{
    // Copying a juce::Image shares its pixels, so this list is cheap. The vector lets threads pick
    // jobs by index.
    std::vector<std::pair<juce::File, juce::Image>> jobs;
    for (const auto& [name, image] : images)
        jobs.emplace_back(directory.getChildFile(name), image);
    std::atomic<size_t> next { 0 };
    std::atomic<bool> ok { true };
    std::vector<std::thread> threads;
    // hardware_concurrency may return 0 when the count is unknown; the clamp then still starts one
    // thread, and 16 cores start 8.
    for (unsigned i = 0; i < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++i)
        threads.emplace_back(
            [&]
            {
                // The atomic increment hands each index to exactly one thread, and a thread stops
                // once its index is past the end. A failed write is reported but does not keep the
                // remaining files from being written.
                for (auto job = next++; job < jobs.size(); job = next++)
                    if (!artgen::writePng(jobs[job].second, jobs[job].first))
                    {
                        std::cerr << "tanglo_artgen: cannot write " << jobs[job].first.getFullPathName() << "\n";
                        ok = false;
                    }
            });
    // The threads use this function's locals by reference, so they must all finish before it
    // returns and before ok holds the final result.
    for (auto& thread : threads)
        thread.join();
    return ok;
}
} // namespace

int main(int argc, char* argv[])
{
    // argc counts the program name, so these are two or three arguments. Wrong usage exits with 2,
    // later failures with 1.
    if (argc != 3 && argc != 4)
    {
        std::cerr << "usage: tanglo_artgen <font.otf> <output directory> [<preview directory>]\n";
        return 2;
    }
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto fontFile = cwd.getChildFile(argv[1]);
    const auto outputDirectory = cwd.getChildFile(argv[2]);
    const auto typeface = loadTypeface(fontFile);
    if (typeface == nullptr)
    {
        std::cerr << "tanglo_artgen: cannot load the font " << fontFile.getFullPathName() << "\n";
        return 1;
    }
    // An existing directory counts as success, so repeated runs work.
    if (!outputDirectory.createDirectory())
    {
        std::cerr << "tanglo_artgen: cannot create " << outputDirectory.getFullPathName() << "\n";
        return 1;
    }
    const artgen::Lettering lettering(typeface);
    const auto images = renderAll(lettering);
    // The list is complete only after renderAll. Checking before writeAll means that a text that
    // is too small stops the run with no picture written.
    if (!lettering.textsBelowMinimum().isEmpty())
    {
        std::cerr << "tanglo_artgen: lettering below " << artgen::Lettering::minimumCapHeight
                  << " pixels of cap height: " << lettering.textsBelowMinimum().joinIntoString(", ") << "\n";
        return 1;
    }
    if (!writeAll(images, outputDirectory))
        return 1;
    if (argc == 4)
        artgen::writePreviews(images, cwd.getChildFile(argv[3]));
    return 0;
}

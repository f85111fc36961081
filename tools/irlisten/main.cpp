// Writes pictures and sounds of the embedded springs for a person to judge,
// and prints the measurements the bank tests check:
//   tanglo_irlisten <output folder>
// spectrogram.png: the six types at size 3 (48 kHz), whole response on the
// left, the first 350 ms on the right; ir_spring_<x>.wav: each response;
// phrase_dry.wav and phrase_spring_<x>.wav: a test phrase dry and through
// each type (dry plus reverb).

#include "resources/impulses/ImpulseBanks.h"
#include "tools/irgen/SpringTypes.h"
#include "tools/irlisten/PngWriter.h"
#include "tools/irlisten/RealismFigures.h"
#include "tools/irlisten/ResponseAnalysis.h"
#include "tools/irlisten/Spectrogram.h"
#include "tools/irlisten/TestPhrase.h"
#include "tools/irlisten/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <string>

namespace
{

using namespace QVA;

constexpr int sizeThree = 3;

// Copies one response out of the bank and widens it to double. The type must occur in
// bankTypeOrder, or the computed index would point past the last slot.
std::vector<double> storedResponse(const EmbeddedImpulseBank& bank, int type, int size)
{
    const auto slot = std::find(bankTypeOrder.begin(), bankTypeOrder.end(), type) - bankTypeOrder.begin();
    // The bank groups its arrays by slot, with storedSizeCount sizes in each, and slots follow
    // bankTypeOrder rather than the type number.
    const auto index = static_cast<int>(slot) * storedSizeCount + size;
    const float* data = bank.array(index);
    const auto length = impulseContentLength(type, size, static_cast<int>(bank.sampleRate));
    return { data, data + length };
}

std::vector<double> convolve(const std::vector<double>& a, const std::vector<double>& b)
{
    auto out = irlisten::spectralProduct(a, b, false);
    // Cuts the power-of-two padding back to the true length: 3 samples convolved with 4 give 6.
    out.resize(a.size() + b.size() - 1);
    return out;
}

double rms(const std::vector<double>& x)
{
    return std::sqrt(std::inner_product(x.begin(), x.end(), x.begin(), 0.0) / static_cast<double>(x.size()));
}

// Scales so that the largest magnitude becomes peak: with a peak of 0.5 and a largest sample of 2,
// everything is multiplied by 0.25. The input must not be silent.
std::vector<float> toFloat(const std::vector<double>& x, double peak)
{
    double largest = 0.0;
    for (double s : x)
        largest = std::max(largest, std::abs(s));
    std::vector<float> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        out[i] = static_cast<float>(x[i] * peak / largest);
    return out;
}

std::string typeName(int type)
{
    return std::string("spring_") + static_cast<char>('a' + type);
}

} // namespace

// Runs in three stages: pictures, sounds and the first table per type, then the realism table,
// then the comparison between types. The first stage keeps every response because the later two
// need them.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: tanglo_irlisten <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    const auto& bank = embeddedBank48000();
    const double rate = bank.sampleRate;

    constexpr int fullWidth = 1100, zoomWidth = 500, panelHeight = 240, gap = 6;
    // No gap follows the last panel, hence the subtraction: six types give 6 * 246 - 6 = 1470
    // rows.
    irlisten::RgbImage picture(fullWidth + gap + zoomWidth, impulseTypeCount * (panelHeight + gap) - gap);
    // White shows through as separating lines, since the panels do not paint the gaps.
    std::fill(picture.pixels.begin(), picture.pixels.end(), std::uint8_t { 255 });

    const auto phrase = irlisten::makeTestPhrase(rate);
    irlisten::writeWav(folder / "phrase_dry.wav", toFloat(phrase, 0.5), static_cast<int>(rate));

    std::vector<std::vector<double>> responses;
    std::printf("type  echo spacing ms (designed)    T60 s: broadband / 400-1500 Hz (designed)  before fade dB\n");
    for (int type = 0; type < impulseTypeCount; ++type)
    {
        const auto response = storedResponse(bank, type, sizeThree);
        responses.push_back(response);
        const int top = type * (panelHeight + gap);
        // The same response is drawn twice. The long window of 1024 samples (21 ms) separates
        // frequencies over the whole decay; the 256-sample one (5 ms) in the zoomed panel
        // separates single echoes in time.
        irlisten::paintSpectrogram(picture, { 0, top, fullWidth, panelHeight, 0.0, 4.6, 12000.0, 1024, 90.0 }, response,
                                   rate);
        irlisten::paintSpectrogram(picture,
                                   { fullWidth + gap, top, zoomWidth, panelHeight, 0.0, 0.35, 12000.0, 256, 80.0 },
                                   response, rate);

        // Written at its stored level, unlike the phrases, so level differences between the types
        // survive in these files.
        std::vector<float> ir(response.begin(), response.end());
        irlisten::writeWav(folder / ("ir_" + typeName(type) + ".wav"), ir, static_cast<int>(rate));
        auto wet = convolve(phrase, response);
        // Sets the reverb's RMS to 0.7 of the dry phrase's, so types of differing energy are heard
        // in the same proportion. Each RMS is taken over its own length, and the reverb's includes
        // the tail.
        const double wetGain = 0.7 * rms(phrase) / rms(wet);
        // The reverb outlasts the phrase; past the phrase's end only the reverb remains.
        for (std::size_t i = 0; i < wet.size(); ++i)
            wet[i] = wet[i] * wetGain + (i < phrase.size() ? phrase[i] : 0.0);
        // Normalising the sum after mixing keeps the balance of dry and reverb and gives the file
        // the same peak as the dry one.
        irlisten::writeWav(folder / ("phrase_" + typeName(type) + ".wav"), toFloat(wet, 0.5), static_cast<int>(rate));

        const auto& model = irgen::springTypes()[static_cast<std::size_t>(type)];
        std::string designedSpacing;
        double shortest = 1.0, longest = 0.0;
        for (const auto& spring : model.springs)
        {
            if (!designedSpacing.empty())
                designedSpacing += '/';
            designedSpacing += std::to_string(std::lround(spring.roundTripSeconds * 1000));
            shortest = std::min(shortest, spring.roundTripSeconds);
            longest = std::max(longest, spring.roundTripSeconds);
        }
        // The search range reaches 40% beyond the designed round trips: springs of 33 and 41 ms
        // are searched from 19.8 to 57.4 ms. This keeps out lag 0 and far multiples while leaving
        // room for deviations.
        const double spacing = irlisten::echoSpacing(response, rate, 0.6 * shortest, 1.4 * longest);
        const double t60 = irlisten::schroederT60(response, rate);
        const double t60Band = irlisten::schroederT60(irlisten::bandPass(response, rate, 400.0, 1500.0), rate);
        // Takes the last tenth as the fade and measures the 100 ms just before it. A response of
        // 220800 samples at 48 kHz is measured from 193920 to 198720; a high level there means the
        // fade cuts into audible decay.
        const std::size_t fadeStart = response.size() - response.size() / 10;
        const double beforeFade = irlisten::peakLevelDb(response, fadeStart - static_cast<std::size_t>(0.1 * rate),
                                                        fadeStart);
        // The empty string printed with a computed width pads the designed spacings to 14
        // characters, so the columns line up whatever the number of springs.
        std::printf("%c     %6.1f (%s)%*s %5.2f / %5.2f (%4.2f)%18s %6.1f\n", 'A' + type, spacing * 1000.0,
                    designedSpacing.c_str(), static_cast<int>(14 - designedSpacing.size()), "", t60, t60Band,
                    model.t60Seconds, "", beforeFade);
    }
    irlisten::writePng(folder / "spectrogram.png", picture);

    std::printf(
        "type  echo comb dB  above fc dB  T60 s: 500 Hz / 4 kHz / 8 kHz  4k/500  centroid fall %%  first ms dB\n");
    for (int type = 0; type < impulseTypeCount; ++type)
    {
        const auto& model = irgen::springTypes()[static_cast<std::size_t>(type)];
        // Starts from the first spring, so each model needs at least one.
        double lowestTransition = model.springs.front().transitionHz;
        for (const auto& spring : model.springs)
            lowestTransition = std::min(lowestTransition, spring.transitionHz);
        const auto figures = irlisten::measureRealism(responses[static_cast<std::size_t>(type)], rate,
                                                      lowestTransition);
        std::printf("%c     %11.1f  ", 'A' + type, figures.echoCombDb);
        // A dash stands for the figure that could not be measured, which keeps "nan" out of the
        // table.
        if (std::isnan(figures.aboveTransitionDb))
            std::printf("%11s  ", "-");
        else
            std::printf("%11.1f  ", figures.aboveTransitionDb);
        std::printf("%13.2f / %4.2f / %4.2f  %6.2f  %15.0f  %11.1f\n", figures.t60At500Hz, figures.t60At4kHz,
                    figures.t60At8kHz, figures.t60At4kHz / figures.t60At500Hz, 100.0 * figures.centroidFall,
                    figures.firstMillisecondDb);
    }

    std::printf("peak normalised cross-correlation between types:\n");
    for (int a = 0; a < impulseTypeCount; ++a)
    {
        std::printf("  %c:", 'A' + a);
        // The measure is symmetric and 1 on the diagonal, so only pairs with b above a are
        // computed. For the others the format has no conversion, and the 0.0 passed along is
        // ignored.
        for (int b = 0; b < impulseTypeCount; ++b)
            std::printf(b <= a ? "      " : " %5.3f",
                        b <= a ? 0.0
                               : irlisten::peakCrossCorrelation(responses[static_cast<std::size_t>(a)],
                                                                responses[static_cast<std::size_t>(b)]));
        std::printf("\n");
    }
    std::cout << "written to " << std::filesystem::absolute(folder).string() << '\n';
    return 0;
}

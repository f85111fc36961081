#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor places its widgets, in logical pixels of the 1280 x 530
// picture area. The panel's legends, scales and meter faces are drawn around
// these, and every image is drawn at twice this resolution.
namespace artgen::geometry
{
constexpr float pixelScale = 2.0f;
constexpr int panelWidth = 1280;
constexpr int panelHeight = 530;
constexpr int aboutHeight = 529; // the About picture is one image row shorter (1058 pixels)

// The product name sits where the editor's invisible about button is.
inline const juce::Rectangle<float> productName { 540.0f, 20.0f, 195.0f, 40.0f };

inline const juce::Rectangle<float> powerToggle { 162.0f, 118.0f, 55.0f, 55.0f };
inline const juce::Rectangle<float> dryMuteToggle { 284.0f, 108.0f, 50.0f, 70.0f };
inline const juce::Rectangle<float> linkToggle { 238.0f, 197.0f, 22.0f, 22.0f };
inline const juce::Rectangle<float> springSwitch { 415.0f, 248.0f, 450.0f, 50.0f };

// The spring-type switch is a horizontal slider of six positions. Its track
// stops short of both ends by the slider's thumb radius (12 pixels for a
// switch 50 pixels high), and a click selects the nearest position, so the
// two end keys own less width than the four inner ones: the zones are
// 54.6, 85.2, 85.2, 85.2, 85.2 and 54.6 pixels wide. The keys are drawn equal
// and evenly spaced, each inside its own zone with a few pixels to spare.
namespace springKeys
{
constexpr int count = 6;
constexpr float trackMargin = 12.0f;
constexpr float clearance = 3.0f;
constexpr float zoneStep = (450.0f - 2.0f * trackMargin) / (count - 1);
constexpr float width = trackMargin + zoneStep * 0.5f - 2.0f * clearance;
constexpr float pitch = (450.0f - 2.0f * clearance - width) / (count - 1);

// Where key k sits, in the switch's own pixels.
constexpr float left(int key)
{
    return clearance + pitch * static_cast<float>(key);
}

// Edge between the zones of keys k - 1 and k (k = 1 to 5).
constexpr float zoneEdge(int key)
{
    return trackMargin + zoneStep * (static_cast<float>(key) - 0.5f);
}

constexpr bool keysInsideTheirZones()
{
    for (int key = 0; key < count; ++key)
    {
        const auto zoneLeft = key == 0 ? 0.0f : zoneEdge(key);
        const auto zoneRight = key == count - 1 ? 450.0f : zoneEdge(key + 1);
        if (left(key) < zoneLeft + clearance || left(key) + width > zoneRight - clearance + 0.001f)
            return false;
    }
    return true;
}
static_assert(keysInsideTheirZones());
} // namespace springKeys
inline const juce::Rectangle<float> meterA { 425.0f, 92.0f, 200.0f, 100.0f };
inline const juce::Rectangle<float> meterB { 648.0f, 92.0f, 200.0f, 100.0f };

constexpr float knobBoxSize = 100.0f;

enum class KnobKind
{
    gain,    // the large Input and Output knobs
    control, // the smaller knobs of the lower row
    selector // choice knobs with a bar pointer
};

enum class KnobScale
{
    zeroToTen,
    boostCut,
    dryWet,
    choices
};

struct KnobPlace
{
    const char* fileName;
    const char* legend;
    juce::Point<float> centre;
    KnobKind kind;
    KnobScale scale;
    int numFrames;
};

inline const KnobPlace knobs[] = {
    { "KnobSpringMode.png", "MODE", { 1030.0f, 149.0f }, KnobKind::selector, KnobScale::choices, 3 },
    { "KnobSpringLength.png", "SPRING SIZE", { 188.0f, 437.0f }, KnobKind::selector, KnobScale::choices, 7 },
    { "KnobInputA.png", "INPUT A", { 190.0f, 250.0f }, KnobKind::gain, KnobScale::zeroToTen, 128 },
    { "KnobInputB.png", "INPUT B", { 308.0f, 250.0f }, KnobKind::gain, KnobScale::zeroToTen, 128 },
    { "KnobOutputA.png", "OUTPUT A", { 971.0f, 250.0f }, KnobKind::gain, KnobScale::zeroToTen, 128 },
    { "KnobOutputB.png", "OUTPUT B", { 1090.0f, 250.0f }, KnobKind::gain, KnobScale::zeroToTen, 128 },
    { "KnobBassCut.png", "BASS CUT", { 318.0f, 437.0f }, KnobKind::control, KnobScale::zeroToTen, 128 },
    { "KnobPreDelay.png", "PRE DELAY", { 447.0f, 437.0f }, KnobKind::control, KnobScale::zeroToTen, 128 },
    { "KnobDecay.png", "DECAY", { 576.0f, 437.0f }, KnobKind::control, KnobScale::zeroToTen, 128 },
    { "KnobEQLow.png", "LOW", { 704.0f, 437.0f }, KnobKind::control, KnobScale::boostCut, 128 },
    { "KnobEQMid.png", "MID", { 832.0f, 437.0f }, KnobKind::control, KnobScale::boostCut, 128 },
    { "KnobEQHigh.png", "HIGH", { 962.0f, 437.0f }, KnobKind::control, KnobScale::boostCut, 128 },
    { "KnobDryWet.png", "MIX", { 1092.0f, 437.0f }, KnobKind::control, KnobScale::dryWet, 128 },
};

// The selectors' positions, in the parameters' choice order.
inline const juce::StringArray modeChoices { "MONO", "STEREO", "MONO2STEREO" };
inline const juce::StringArray springSizeChoices { "1/2", "2/3", "5/6", "1", "4/3", "5/3", "2" };
inline const juce::StringArray springTypes { "A", "B", "C", "D", "E", "F" };

// The lower band of the panel, behind the reverb and tone controls.
constexpr float lowerBandTop = 352.0f;
constexpr float lowerBandBottom = 516.0f;
} // namespace artgen::geometry

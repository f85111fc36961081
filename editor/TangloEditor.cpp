/*
 * Builds the plug-in window from fixed pixel positions and ties its toggles, knobs and spring
 * switch to parameters of the processor. The constructor adds the controls, with the knobs taken
 * from a table, then the two meters and the background. Afterwards a change of the power parameter
 * reaches onPowerChanged, which changes the switch's lit state and the background picture
 * together.
 */
#include "editor/TangloEditor.h"

#include "editor/widgets/ImageMeter.h"
#include "editor/widgets/Knob.h"
#include "editor/widgets/Toggle.h"
#include "engine/ParameterIndex.h"
#include "processor/TangloProcessor.h"
#include "resources/ProductResources.h"

namespace QVA
{
namespace
{
struct KnobPlace
{
    const char* image;
    int numFrames;
    // Knob reads x and y as the centre point, not the top left corner: { 1030, 149, 100, 100 }
    // covers x from 980 to 1080 and y from 99 to 199.
    juce::Rectangle<int> centre;
    ParameterIndex parameter;
};

// In stacking order, which is also the order of the preset export.
const KnobPlace knobPlaces[] = {
    { "KnobSpringMode_png", 3, { 1030, 149, 100, 100 }, ParameterIndex::mode },
    { "KnobSpringLength_png", 7, { 188, 437, 100, 100 }, ParameterIndex::springSize },
    { "KnobInputA_png", 128, { 190, 250, 100, 100 }, ParameterIndex::inputA },
    { "KnobInputB_png", 128, { 308, 250, 100, 100 }, ParameterIndex::inputB },
    { "KnobOutputA_png", 128, { 971, 250, 100, 100 }, ParameterIndex::outputA },
    { "KnobOutputB_png", 128, { 1090, 250, 100, 100 }, ParameterIndex::outputB },
    { "KnobBassCut_png", 128, { 318, 437, 100, 100 }, ParameterIndex::bassCut },
    { "KnobPreDelay_png", 128, { 447, 437, 100, 100 }, ParameterIndex::preDelay },
    { "KnobDecay_png", 128, { 576, 437, 100, 100 }, ParameterIndex::decay },
    { "KnobEQLow_png", 128, { 704, 437, 100, 100 }, ParameterIndex::low },
    { "KnobEQMid_png", 128, { 832, 437, 100, 100 }, ParameterIndex::mid },
    { "KnobEQHigh_png", 128, { 962, 437, 100, 100 }, ParameterIndex::high },
    { "KnobDryWet_png", 128, { 1092, 437, 100, 100 }, ParameterIndex::mix },
};

Toggle* makeInvertedToggle(const char* image, juce::Rectangle<int> bounds)
{
    auto* toggle = new Toggle(image, bounds);
    toggle->setInverted(true);
    return toggle;
}
} // namespace

TangloEditor::TangloEditor(TangloProcessor& processor) : BaseEditor(processor)
{
    addToggle(makeInvertedToggle("KnobPower_png", { 162, 118, 55, 55 }), ParameterIndex::power);
    addToggle(makeInvertedToggle("KnobDryMute_png", { 284, 108, 50, 70 }), ParameterIndex::dryMute);
    auto* linkToggle = makeInvertedToggle("SwitchLink_png", { 238, 197, 22, 22 });
    // The image holds two columns, so a frame is half its width and column 0 takes the left half.
    linkToggle->setNumColumns(2);
    linkToggle->setColumn(0);
    addToggle(linkToggle, ParameterIndex::link);

    springSwitch = std::make_unique<TangloSwitch>("SwitchSpringType_png", juce::Rectangle<int>(415, 248, 450, 50));
    addAndMakeVisible(*springSwitch);
    // The attachment gives the slider the parameter's range and current value, so the switch sets
    // no range of its own. The parameter is dereferenced here and must exist.
    springSwitchAttachment = std::make_unique<juce::SliderParameterAttachment>(
        *processor.valueTreeState.getParameter(processor.parameterIds[ParameterIndex::spring]), *springSwitch, nullptr);

    for (const auto& place : knobPlaces)
        addKnob(new Knob(place.image, place.numFrames, place.centre), place.parameter);

    addMeter(new ImageMeter("VUNeedle_png", { 425, 92, 200, 100 }), 0);
    addMeter(new ImageMeter("VUNeedle_png", { 648, 92, 200, 100 }), 1);

    // Both pictures are held for the editor's life, so a power change only swaps images and
    // decodes nothing.
    backgroundOn = juce::ImageCache::getFromMemory(ProductResources::Background_png,
                                                   ProductResources::Background_pngSize);
    backgroundOff = juce::ImageCache::getFromMemory(ProductResources::BackgroundOff_png,
                                                    ProductResources::BackgroundOff_pngSize);
    getBackground().setImage(backgroundOn);

    // Registered once the switch and both pictures exist, because onPowerChanged uses all three
    // without a check.
    addParameterCallback(ParameterIndex::power, [this](float value) { onPowerChanged(value); });

    getAboutButton().setBounds(540, 20, 195, 40);
    auto& versionLabel = getAbout().getVersionLabel();
    versionLabel.setTopLeftPosition(95, 35);

    getMenu().loadSettings();
}

TangloEditor::~TangloEditor() = default;

void TangloEditor::onPowerChanged(float value)
{
    const bool on = value > 0.5f;
    springSwitch->setPowered(on);
    getBackground().setImage(on ? backgroundOn : backgroundOff);
}
} // namespace QVA

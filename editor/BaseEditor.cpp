/*
 * Lays out the plug-in window at a fixed size taken from the background picture and ties its
 * widgets to the processor. Each adder shows its widget and stores it for deletion; knobs and
 * toggles are also marked with their parameter's ID and attached to it. That ID later answers
 * getControlParameterIndex() and names the control in the preset export. Meters have no parameter:
 * the timer copies engine values into them by index.
 */
#include "editor/BaseEditor.h"

#include "editor/Links.h"
#include "editor/ResourceImages.h"
#include "engine/BaseDsp.h"
#include "processor/BaseProcessor.h"
#include "resources/ProductResources.h"

namespace QVA
{
BaseEditor::BaseEditor(BaseProcessor& owner)
    : juce::AudioProcessorEditor(owner), processor(owner), menu(*this), presetManager(owner)
{
    // An opaque component must paint its whole area, which the black fill in paint() does.
    setOpaque(true);

    const auto backgroundImage = juce::ImageCache::getFromMemory(ProductResources::Background_png,
                                                                 ProductResources::Background_pngSize);
    // The picture is shown at half its pixel size: 2560 by 1060 pixels would give a window 1280
    // wide and 530 + 29 = 559 high.
    editorWidth = backgroundImage.getWidth() / 2;
    editorHeight = backgroundImage.getHeight() / 2 + bottomBarHeight;
    setBounds(0, 0, editorWidth, editorHeight);

    addAndMakeVisible(background);
    background.addMouseListener(this, true);
    background.setImage(backgroundImage);

    addAndMakeVisible(bannerButton);
    bannerButton.setImage(frameworkImage("banner_png"), 2);
    bannerButton.onClick = [] { openWebsite(); };

    addAndMakeVisible(settingsButton);
    settingsButton.setImage(frameworkImage("settings_png"), 2);
    settingsButton.onClick = [this] { menu.show(); };

    aboutButton.setBounds(115, 105, 75, 75);
    addAndMakeVisible(aboutButton);
    aboutButton.onClick = [this] { about.toFront(true); };

    addAndMakeVisible(about);
    // Added last, the panel would lie on top, so it goes behind the background, which has the same
    // bounds.
    about.toBack();
}

BaseEditor::~BaseEditor()
{
    // The map holds plain pointers and does not delete them, unlike the OwnedArray lists.
    for (auto* meter : meters)
        delete meter;
    meters.clear();
}

void BaseEditor::resized()
{
    // Undoes any other size. Setting bounds that already match does not call resized() again, so
    // the nesting ends there.
    setBounds(0, 0, editorWidth, editorHeight);
    const int pictureHeight = editorHeight - bottomBarHeight;
    background.setBounds(0, 0, editorWidth, pictureHeight);
    bannerButton.setBounds(2, pictureHeight + 2, 171, 27);
    presetManager.setBounds(editorWidth - 500, editorHeight - 28, 120, 20);
    settingsButton.setBounds(editorWidth - 46, editorHeight - 28, 23, 27);
    about.setBounds(0, 0, editorWidth, pictureHeight);
}

void BaseEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void BaseEditor::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        menu.show();
}

void BaseEditor::timerCallback()
{
    for (juce::HashMap<int, Meter*>::Iterator entry(meters); entry.next();)
        entry.getValue()->setValue(processor.dsp->getMeter(entry.getKey()));
}

int BaseEditor::getControlParameterIndex(juce::Component& component)
{
    const auto id = component.getComponentID();
    if (id.isEmpty())
        return -1;
    if (auto* parameter = processor.valueTreeState.getParameter(id))
        return parameter->getParameterIndex();
    return -1;
}

void BaseEditor::addKnob(juce::Slider* slider, int parameterIndex)
{
    addAndMakeVisible(slider);
    // The menu's knob settings reach only knobs already in this list, so loadSettings() has to run
    // after the knobs are added.
    knobs.add(slider);
    const auto& id = processor.parameterIds[parameterIndex];
    slider->setComponentID(id);
    sliderAttachments.add(
        new juce::AudioProcessorValueTreeState::SliderAttachment(processor.valueTreeState, id, *slider));
}

void BaseEditor::addToggle(juce::Button* button, int parameterIndex)
{
    addAndMakeVisible(button);
    toggles.add(button);
    const auto& id = processor.parameterIds[parameterIndex];
    button->setComponentID(id);
    buttonAttachments.add(
        new juce::AudioProcessorValueTreeState::ButtonAttachment(processor.valueTreeState, id, *button));
}

void BaseEditor::addMeter(Meter* meter, int meterIndex)
{
    addAndMakeVisible(meter);
    // A second meter for the same index replaces and deletes the first.
    if (meters.contains(meterIndex))
        delete meters[meterIndex];
    meters.set(meterIndex, meter);
    if (!isTimerRunning())
        startTimer(meterPeriodMs);
}

void BaseEditor::addParameterCallback(int parameterIndex, ParameterCallback callback)
{
    auto* parameter = processor.valueTreeState.getParameter(processor.parameterIds[parameterIndex]);
    jassert(parameter != nullptr);
    auto* attachment = new juce::ParameterAttachment(*parameter, std::move(callback));
    // This runs the callback now, so whatever it uses must already exist.
    attachment->sendInitialUpdate();
    parameterCallbacks.add(attachment);
}
} // namespace QVA

/*
 * Gathers product, system, host and audio details into one text and shows it in a message box
 * without blocking. The text is built when the box is requested, so later changes in the processor
 * do not appear in it.
 */
#include "editor/PluginInfo.h"

#include "editor/BaseEditor.h"
#include "editor/JuceCompat.h"
#include "editor/Menu.h"
#include "editor/ProductInfo.h"
#include "processor/BaseProcessor.h"

namespace QVA
{
juce::String pluginInfoText(BaseProcessor& processor)
{
    juce::String text;
    text << "Plugin: " << ProductInfo::name;
    // Each later line brings its own leading break, so the text ends without one; a double break
    // leaves an empty line between groups.
    text << "\nVersion: " << ProductInfo::version;
    text << " BUILD " << ProductInfo::build;
    text << "\nFormat: " << juce::AudioProcessor::getWrapperTypeDescription(processor.wrapperType);
    text << "\n\nOS: " << juce::SystemStats::getOperatingSystemName();
    text << " (" << juce::SystemStats::getCpuModel();
    text << " " << juce::SystemStats::getCpuVendor() << ")";
    text << "\n\nHost: " << juce::PluginHostType().getHostDescription();
    text << "\n\nChannel Config: " << int(processor.currentNumInputs) << "-" << int(processor.currentNumOutputs);
    text << "\nBlocksize: " << int(processor.currentBlockSize) << " Samples";
    // The rate is cut to whole hertz, not rounded.
    text << "\nSamplerate: " << juce::int64(processor.currentSampleRate.load()) << " Hz";
    return text;
}

void Menu::showPluginInfo()
{
    // The empty button text makes makeOptionsOk() fall back to "OK".
    const auto options = JuceCompat::makeOptionsOk(juce::MessageBoxIconType::NoIcon, ProductInfo::name,
                                                   pluginInfoText(owner.getBaseProcessor()), {}, &owner);
    // A null callback is enough, as a single button gives no choice to act on.
    juce::NativeMessageBox::showAsync(options, static_cast<juce::ModalComponentManager::Callback*>(nullptr));
}
} // namespace QVA

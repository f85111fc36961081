// Loads the built plug-in with JUCE's VST 2 hosting code, as a JUCE-based host
// application would, and checks what such a host sees.
#include <juce_audio_processors/juce_audio_processors.h>

// The same interface headers JUCE's host code was compiled with, placed the way
// it places them.
namespace Vst2
{
// Declared inside the namespace first, so that the headers below refer to Vst2::AEffect and not to
// a global type of that name.
struct AEffect;
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
} // namespace Vst2

#include <gtest/gtest.h>

#include "engine/ParameterIndex.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
// The instance stays null when loading fails, so each test checks it before use. The plug-in is
// released when this goes out of scope.
struct LoadedPlugin
{
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

// The plug-in's own effect record, as a host reaches it through JUCE.
Vst2::AEffect* effectOf(juce::AudioPluginInstance& instance)
{
    // JUCE calls the visit method that fits the plug-in's format, so the pointer stays null for
    // anything but a VST. The record belongs to the instance and must not be used after it is
    // gone.
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVSTClient(const VSTClient& client) override
        {
            effect = reinterpret_cast<Vst2::AEffect*>(client.getAEffectPtr());
        }
        Vst2::AEffect* effect = nullptr;
    } visitor;
    instance.getExtensions(visitor);
    return visitor.effect;
}

// Keeps JUCE initialised for the whole suite: set up once before the first test and shut down
// after the last, when the plug-ins, being locals of the tests, are already gone.
class JuceHostTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }

    static void TearDownTestSuite() { initialiser.reset(); }

    // Scans the file and then opens what it found, as a host does. The instance is null if the
    // scan finds no plug-in or more than one, or if it cannot be created.
    static LoadedPlugin load(double sampleRate = 48000.0, int blockSize = 256)
    {
        juce::VSTPluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile(found, TANGLO_PLUGIN_PATH);
        LoadedPlugin plugin;
        if (found.size() != 1)
            return plugin;
        // Copied, because the array deletes its descriptions when this function returns.
        plugin.description = *found[0];
        juce::String error;
        plugin.instance = format.createInstanceFromDescription(plugin.description, sampleRate, blockSize, error);
        return plugin;
    }

    static inline std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

TEST_F(JuceHostTest, ReadsTheIdentity)
{
    auto plugin = load();
    ASSERT_NE(plugin.instance, nullptr);

    const auto& d = plugin.description;
    EXPECT_EQ(d.pluginFormatName, "VST");
    EXPECT_EQ(d.descriptiveName, "Tanglo");
    EXPECT_EQ(d.manufacturerName, "Quorvane");
    // CCONST is a macro, so the namespace does not apply to it. It packs the four characters into
    // one integer, first character highest: 0x54676c6f.
    EXPECT_EQ(d.uniqueId, static_cast<int>(CCONST('T', 'g', 'l', 'o')));
    EXPECT_EQ(d.version, "3.0.0.0"); // JUCE spells 0x30000 out with a build number
    EXPECT_FALSE(d.isInstrument);
    EXPECT_EQ(d.numInputChannels, 2);
    EXPECT_EQ(d.numOutputChannels, 2);

    // So far the values were JUCE's reading of the plug-in; the next ones come straight from its
    // own record.
    auto* effect = effectOf(*plugin.instance);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, Vst2::kEffectMagic);
    EXPECT_EQ(effect->uniqueID, CCONST('T', 'g', 'l', 'o'));
    EXPECT_EQ(effect->version, 0x30000);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->numParams, 17);
    EXPECT_EQ(effect->numPrograms, 8);
    EXPECT_EQ(effect->initialDelay, 0);

    const int expectedFlags = Vst2::effFlagsHasEditor | Vst2::effFlagsCanReplacing | Vst2::effFlagsProgramChunks
                              | Vst2::effFlagsCanDoubleReplacing | Vst2::effFlagsNoSoundInStop;
    // Masked, so that further flags may be set without failing the test; the five listed ones must
    // all be there.
    EXPECT_EQ(effect->flags & expectedFlags, expectedFlags);
    EXPECT_EQ(effect->flags & Vst2::effFlagsIsSynth, 0);

    EXPECT_EQ(effect->dispatcher(effect, Vst2::effGetPlugCategory, 0, 0, nullptr, 0.0f), Vst2::kPlugCategEffect);
    // 2400 is how the interface spells version 2.4.
    EXPECT_EQ(effect->dispatcher(effect, Vst2::effGetVstVersion, 0, 0, nullptr, 0.0f), 2400);

    EXPECT_EQ(plugin.instance->getName(), "Tanglo");
    EXPECT_EQ(plugin.instance->getParameters().size(), 17);
    EXPECT_EQ(plugin.instance->getNumPrograms(), 8);
    EXPECT_TRUE(plugin.instance->hasEditor());
    EXPECT_TRUE(plugin.instance->supportsDoublePrecisionProcessing());
    EXPECT_EQ(plugin.instance->getTailLengthSeconds(), 0.0);
}

TEST_F(JuceHostTest, ProcessesABlockInBothPrecisions)
{
    auto plugin = load(48000.0, 256);
    ASSERT_NE(plugin.instance, nullptr);
    auto& instance = *plugin.instance;
    instance.prepareToPlay(48000.0, 256);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> floats(2, 256);
    juce::AudioBuffer<double> doubles(2, 256);
    for (int block = 0; block < 20; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
            {
                // The phase runs on from block to block, so there is no jump at the borders: block
                // 1 starts at sample 256 with 12.8 radians. Channel 1 is one radian ahead, which
                // makes the two channels differ.
                const double x = 0.25 * std::sin(0.05 * (block * 256 + i) + c);
                floats.setSample(c, i, static_cast<float>(x));
                doubles.setSample(c, i, x);
            }
        instance.processBlock(floats, midi);
        // Each processBlock overload needs the matching precision, so it is switched for the
        // double block and back again before the next float block.
        instance.setProcessingPrecision(juce::AudioProcessor::doublePrecision);
        instance.processBlock(doubles, midi);
        instance.setProcessingPrecision(juce::AudioProcessor::singlePrecision);

        // Processing works in place, so the buffers now hold the output; that is also why each
        // round fills them anew.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                ASSERT_TRUE(std::isfinite(floats.getSample(c, i)) && std::isfinite(doubles.getSample(c, i)));
    }
    // Silence would pass the finite check, so the last block, which ends 5120 samples or about 107
    // ms in, must also carry some signal.
    EXPECT_GT(floats.getMagnitude(0, 256), 0.0f);
    EXPECT_GT(doubles.getMagnitude(0, 256), 0.0);
    instance.releaseResources();
}

TEST_F(JuceHostTest, RestoresItsOwnStateChunk)
{
    auto first = load();
    ASSERT_NE(first.instance, nullptr);
    auto& params = first.instance->getParameters();
    ASSERT_EQ(params.size(), 17);
    params[QVA::ParameterIndex::decay]->setValueNotifyingHost(0.25f);
    params[QVA::ParameterIndex::mix]->setValueNotifyingHost(0.75f);

    // The host keeps the plug-in's chunk inside a bank file of its own.
    juce::MemoryBlock chunk;
    first.instance->getStateInformation(chunk);
    ASSERT_GT(chunk.getSize(), 8u);

    auto* effect = effectOf(*first.instance);
    void* ownChunk = nullptr;
    // Index 0 asks for the chunk of the whole bank. The plug-in stores the address in ownChunk and
    // returns the size in bytes; the memory remains its own, so nothing is freed here.
    const auto ownSize = effect->dispatcher(effect, Vst2::effGetChunk, 0, 0, &ownChunk, 0.0f);
    // Stops the test before the four tag bytes are read from a chunk that is too short.
    ASSERT_GT(ownSize, 4);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(ownChunk), 4), "VC2!");

    // A fresh instance, so the two values can only come from the chunk. The first one is still
    // alive, and both are loaded side by side.
    auto second = load();
    ASSERT_NE(second.instance, nullptr);
    second.instance->setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    auto& restored = second.instance->getParameters();
    EXPECT_NEAR(restored[QVA::ParameterIndex::decay]->getValue(), 0.25f, 1e-6f);
    EXPECT_NEAR(restored[QVA::ParameterIndex::mix]->getValue(), 0.75f, 1e-6f);
    EXPECT_EQ(restored[QVA::ParameterIndex::decay]->getName(64), "Decay");
}
TEST_F(JuceHostTest, OpensTheEditorInAHostWindow)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display";

    auto plugin = load();
    ASSERT_NE(plugin.instance, nullptr);
    plugin.instance->prepareToPlay(48000.0, 256);

    // What a JUCE host does: the plug-in's own window inside a window of the host.
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 1280);
    EXPECT_EQ(editor->getHeight(), 559);

    // The last argument keeps the window off the desktop until its title bar is set up. Without a
    // title bar the editor starts in the window's top left corner, which the crop of the
    // screenshot relies on.
    juce::DocumentWindow window("Tanglo", juce::Colours::black, 0, false);
    window.setUsingNativeTitleBar(false);
    window.setTitleBarHeight(0);
    // The window only shows the editor, which still belongs to the unique_ptr; true fits the
    // window to the editor's size.
    window.setContentNonOwned(editor.get(), true);
    window.setTopLeftPosition(0, 0);
    window.setVisible(true);
    window.addToDesktop(0);
    // Windows appear and paint only while messages are handled, so the loop has to run before the
    // screenshot is taken.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1500);

    // A screenshot of the real X window, as a person would see it.
    const juce::File dir(TANGLO_SNAPSHOT_DIR);
    dir.createDirectory();
    const auto shot = dir.getChildFile("juce-host-editor.png");
    // Dumps the root window and cuts out the editor's area at the top left. The path is quoted in
    // case it contains spaces. The status checked below is that of convert, the last command in
    // the pipe.
    const auto command = "xwd -root -silent | convert xwd:- -crop 1280x559+0+0 " + shot.getFullPathName().quoted();
    EXPECT_EQ(std::system(command.toRawUTF8()), 0);
    // A picture of one flat colour would compress to far less, so the size shows that something
    // was drawn.
    EXPECT_GT(shot.getSize(), 10000);

    // The order matters: the window lets go of the editor first, then the editor is deleted while
    // the plug-in is still loaded, and the last loop handles the messages left over from closing.
    window.clearContentComponent();
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
}
} // namespace

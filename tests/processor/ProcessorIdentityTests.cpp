/*
 * Checks what the processor tells a host about itself: accepted channel layouts, names, counts,
 * flags, recorded preparation values and editors. The layout cases put one layout to both the
 * product and a bare processor on the shared base class, so a difference between the two rules is
 * visible. Other tests question the processor built by the fixture, while the last takes one from
 * createPluginFilter() and looks at the engine, state tree and links it arrives with.
 */
#include "ProcessorTestSupport.h"

namespace QVA::test
{
namespace
{
using IdentityTest = ProcessorTest;

// The framework's own rule, seen through a product that keeps it.
class BaseRuleProcessor final : public BaseProcessor
{
public:
    // Asking for the layout rule needs no parameters.
    void createParameters() override {}
};

struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet input;
    juce::AudioChannelSet output;
    bool productAccepts;
    bool baseAccepts;
};

class LayoutTest : public ProcessorTest, public ::testing::WithParamInterface<LayoutCase>
{
};

// The layout is asked about but not applied, so the processor's own buses stay as they were.
TEST_P(LayoutTest, RulesDecideOnTheMainBusChannelCounts)
{
    const auto& c = GetParam();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(c.input);
    layout.outputBuses.add(c.output);
    EXPECT_EQ(processor->isBusesLayoutSupported(layout), c.productAccepts);

    BaseRuleProcessor base;
    EXPECT_EQ(base.isBusesLayoutSupported(layout), c.baseAccepts);
}

using Set = juce::AudioChannelSet;
// Among these cases the product takes mono or stereo into two channels, and mono into mono; the
// base rule takes just mono to mono and stereo to stereo. discreteChannels(2) has two channels but
// is not equal to stereo(), so the product accepts it as an output and the base rule refuses it.
// disabled() has no channels and is refused on either side.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    ::testing::Values(LayoutCase { "MonoToMono", Set::mono(), Set::mono(), true, true },
                      LayoutCase { "MonoToStereo", Set::mono(), Set::stereo(), true, false },
                      LayoutCase { "StereoToStereo", Set::stereo(), Set::stereo(), true, true },
                      LayoutCase { "StereoToMono", Set::stereo(), Set::mono(), false, false },
                      LayoutCase { "MonoToOtherTwoChannelSet", Set::mono(), Set::discreteChannels(2), true, false },
                      LayoutCase { "StereoToOtherTwoChannelSet", Set::stereo(), Set::discreteChannels(2), true, false },
                      LayoutCase { "ThreeChannelsIn", Set::createLCR(), Set::stereo(), false, false },
                      LayoutCase { "ThreeChannelsOut", Set::mono(), Set::createLCR(), false, false },
                      LayoutCase { "ThreeToThree", Set::createLCR(), Set::createLCR(), false, false },
                      LayoutCase { "NoInput", Set::disabled(), Set::stereo(), false, false },
                      LayoutCase { "NoOutput", Set::stereo(), Set::disabled(), false, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdentityTest, RefusedLayoutKeepsThePreviousOne)
{
    // Starts from mono to stereo, which is not the initial layout, so a fall back to stereo on
    // both sides would be noticed.
    auto monoToStereo = processor->getBusesLayout();
    monoToStereo.inputBuses.getReference(0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE(processor->setBusesLayout(monoToStereo));

    auto stereoToMono = processor->getBusesLayout();
    stereoToMono.inputBuses.getReference(0) = juce::AudioChannelSet::stereo();
    stereoToMono.outputBuses.getReference(0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE(processor->setBusesLayout(stereoToMono));
    EXPECT_EQ(processor->getBusesLayout(), monoToStereo);
    EXPECT_EQ(processor->getTotalNumInputChannels(), 1);
    EXPECT_EQ(processor->getTotalNumOutputChannels(), 2);
}

TEST_F(IdentityTest, FreshInstanceAnswersTheHostsQuestions)
{
    EXPECT_EQ(processor->getName(), "Tanglo");
    EXPECT_EQ(processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ(processor->getTotalNumOutputChannels(), 2);
    EXPECT_EQ(processor->getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor->getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor->getParameters().size(), 17);
    EXPECT_EQ(processor->getNumPrograms(), 8);
    EXPECT_EQ(processor->getCurrentProgram(), 0);
    EXPECT_EQ(processor->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE(processor->supportsDoublePrecisionProcessing());
    EXPECT_FALSE(processor->acceptsMidi());
    EXPECT_FALSE(processor->producesMidi());
    EXPECT_FALSE(processor->isMidiEffect());
    EXPECT_TRUE(processor->hasEditor());
    EXPECT_EQ(processor->getLatencySamples(), 0);
    // Without a bypass parameter, JUCE's wrappers bypass through processBlockBypassed().
    EXPECT_EQ(processor->getBypassParameter(), nullptr);
    // Both stay zero until prepareToPlay() has run.
    EXPECT_EQ(processor->currentSampleRate.load(), 0.0);
    EXPECT_EQ(processor->currentBlockSize.load(), 0);
}

TEST_F(IdentityTest, PreparationIsRecordedForTheEditor)
{
    processor->prepareToPlay(88200.0, 333);
    EXPECT_EQ(processor->currentSampleRate.load(), 88200.0);
    EXPECT_EQ(processor->currentBlockSize.load(), 333);
    EXPECT_EQ(processor->currentNumInputs.load(), 2);
    EXPECT_EQ(processor->currentNumOutputs.load(), 2);
}

TEST_F(IdentityTest, EveryEditorRequestMakesANewEditor)
{
    // createEditor() hands ownership to the caller, hence the unique_ptr.
    std::unique_ptr<juce::AudioProcessorEditor> first(processor->createEditor());
    ASSERT_NE(first, nullptr);
    // The first editor is destroyed before the second is requested, as when a host closes and
    // reopens its window.
    first.reset();
    std::unique_ptr<juce::AudioProcessorEditor> second(processor->createEditor());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&second->processor, processor.get());
}

TEST(PluginFactory, MakesAProductProcessorWithItsEngine)
{
    std::unique_ptr<juce::AudioProcessor> created(createPluginFilter());
    // created keeps ownership; product is a typed view of the same object and is null if the
    // factory made another type.
    auto* product = dynamic_cast<TangloProcessor*>(created.get());
    ASSERT_NE(product, nullptr);
    EXPECT_NE(product->dsp, nullptr);
    EXPECT_EQ(product->dsp->processor, product);
    EXPECT_EQ(product->numParameters, 17);
    EXPECT_EQ(product->numPresets, 8);
    EXPECT_EQ(product->valueTreeState.state.getType().toString(), "OK");
    // The tree holds one child for each of the 17 parameters.
    EXPECT_EQ(product->valueTreeState.state.getNumChildren(), 17);
    ASSERT_NE(product->inputLink, nullptr);
    ASSERT_NE(product->outputLink, nullptr);
    EXPECT_TRUE(product->inputLink->enabled.load());
    EXPECT_TRUE(product->outputLink->enabled.load());
}
} // namespace
} // namespace QVA::test

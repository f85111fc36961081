#include "EditorTestSupport.h"

#include "editor/ResourceImages.h"
#include "editor/widgets/ImageButton.h"
#include "editor/widgets/ImageMeter.h"
#include "editor/widgets/Knob.h"
#include "editor/widgets/Toggle.h"

namespace QVA::EditorTest
{
namespace
{
struct KnobFrameCase
{
    const char* image;
    int numFrames;
    double maximum;
    double value;
    // Counted from 0, so the last frame is numFrames - 1.
    int expectedFrame;
};

class KnobFrames : public ::testing::TestWithParam<KnobFrameCase>
{
};

TEST_P(KnobFrames, FrameIsTruncatedFromThePositionInTheRange)
{
    const auto& c = GetParam();
    Knob knob(c.image, c.numFrames, { 100, 100, 100, 100 });
    knob.setRange(0.0, c.maximum, 0.0);
    knob.setValue(c.value, juce::dontSendNotification);
    EXPECT_EQ(knob.sourceArea(), juce::Rectangle<int>(0, c.expectedFrame * 200, 200, 200));
}

INSTANTIATE_TEST_SUITE_P(Strips, KnobFrames,
                         ::testing::Values(KnobFrameCase { "KnobDecay_png", 128, 1.0, 0.0, 0 },
                                           KnobFrameCase { "KnobDecay_png", 128, 1.0, 0.5, 63 },
                                           KnobFrameCase { "KnobDecay_png", 128, 1.0, 0.999, 126 },
                                           KnobFrameCase { "KnobDecay_png", 128, 1.0, 1.0, 127 },
                                           KnobFrameCase { "KnobSpringMode_png", 3, 2.0, 0.0, 0 },
                                           KnobFrameCase { "KnobSpringMode_png", 3, 2.0, 1.0, 1 },
                                           KnobFrameCase { "KnobSpringMode_png", 3, 2.0, 2.0, 2 },
                                           KnobFrameCase { "KnobSpringLength_png", 7, 6.0, 3.0, 3 },
                                           KnobFrameCase { "KnobSpringLength_png", 7, 6.0, 6.0, 6 }),
                         [](const auto& info) {
                             return std::to_string(info.param.numFrames) + "Frames_frame"
                                    + std::to_string(info.param.expectedFrame);
                         });

TEST(KnobGeometry, TheRectangleGivesTheCentreAndHalvesAreTruncated)
{
    EXPECT_EQ(Knob("KnobDecay_png", 128, { 1030, 149, 100, 100 }).getBounds(), juce::Rectangle<int>(980, 99, 100, 100));
    EXPECT_EQ(Knob("KnobDecay_png", 128, { 10, 10, 55, 55 }).getBounds(), juce::Rectangle<int>(-17, -17, 55, 55));
}

TEST(KnobSnapping, SnapTableMapsDragValues)
{
    Knob knob("KnobDecay_png", 128, { 0, 0, 100, 100 });
    EXPECT_DOUBLE_EQ(knob.snapValue(0.37, juce::Slider::absoluteDrag), 0.37);

    knob.snapMode = 1;
    EXPECT_DOUBLE_EQ(knob.snapValue(0.37, juce::Slider::absoluteDrag), 1.0) << "no thresholds";

    knob.snapThresholds = { 0.25, 0.75 };
    knob.snapValues = { 0.0 };
    const std::pair<double, double> cases[] = { { 0.2, 0.0 }, { 0.25, 0.0 }, { 0.5, 0.0 }, { 0.9, 1.0 } };
    for (const auto& [attempt, expected] : cases)
        EXPECT_DOUBLE_EQ(knob.snapValue(attempt, juce::Slider::absoluteDrag), expected) << attempt;
}

TEST(KnobMouse, RightButtonCallbacksRunBeforeTheSliderAndOnlyForTheRightButton)
{
    Knob knob("KnobDecay_png", 128, { 50, 50, 100, 100 });
    std::vector<juce::String> calls;
    knob.onRightMouseDown = [&](const juce::MouseEvent&) { calls.push_back("down"); };
    knob.onRightMouseUp = [&](const juce::MouseEvent&) { calls.push_back("up"); };

    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto event = [&](juce::ModifierKeys mods)
    {
        return juce::MouseEvent(source, { 50.0f, 50.0f }, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob,
                                juce::Time::getCurrentTime(), { 50.0f, 50.0f }, juce::Time::getCurrentTime(), 1, false);
    };
    knob.mouseDown(event(juce::ModifierKeys::leftButtonModifier));
    knob.mouseUp(event(juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE(calls.empty());
    knob.mouseDown(event(juce::ModifierKeys::rightButtonModifier));
    knob.mouseUp(event(juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(calls, (std::vector<juce::String> { "down", "up" }));
}

TEST(MeterValue, ClampsAndRepaintsOnlyOnARealChange)
{
    ImageMeter meter("VUNeedle_png", { 0, 0, 200, 100 });
    meter.setVisible(true);
    RepaintCounter repaints(meter);

    meter.setValue(1.7);
    EXPECT_EQ(meter.getValue(), 1.0);
    meter.setValue(-0.2);
    EXPECT_EQ(meter.getValue(), 0.0);
    EXPECT_EQ(repaints.count(), 2);

    meter.setValue(0.25);
    EXPECT_EQ(repaints.count(), 3);
    meter.setValue(0.25);
    meter.setValue(0.25 + 1e-17);
    EXPECT_EQ(repaints.count(), 3) << "an unchanged level must not repaint";
    meter.setValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(repaints.count(), 4) << "a level that is not a number is a change";
    EXPECT_EQ(meter.getValue(), 0.0) << "and shows as silence";
}

TEST(MeterFrames, FrameFollowsTheValueAndCanBeReversed)
{
    ImageMeter meter("VUNeedle_png", { 0, 0, 200, 100 });
    const std::pair<double, int> cases[] = { { 0.0, 0 }, { 0.5, 63 }, { 0.999, 126 }, { 1.0, 127 } };
    for (const auto& [value, frame] : cases)
    {
        meter.setValue(value);
        EXPECT_EQ(meter.sourceArea(), juce::Rectangle<int>(0, frame * 200, 400, 200)) << value;
    }
    meter.setReversed(true);
    meter.setValue(0.0);
    EXPECT_EQ(meter.sourceArea().getY(), 127 * 200);
}

struct ToggleCase
{
    bool inverted;
    bool on;
    int expectedY;
};

TEST(ToggleRows, InvertedShowsOffOnTop)
{
    const ToggleCase cases[] = { { false, true, 0 }, { false, false, 140 }, { true, true, 140 }, { true, false, 0 } };
    for (const auto& c : cases)
    {
        Toggle toggle("KnobDryMute_png", { 284, 108, 50, 70 });
        toggle.setInverted(c.inverted);
        toggle.setToggleState(c.on, juce::dontSendNotification);
        EXPECT_EQ(toggle.sourceArea(), juce::Rectangle<int>(0, c.expectedY, 100, 140))
            << "inverted " << c.inverted << " on " << c.on;
    }
}

TEST(ToggleRows, TwoColumnStripDrawsItsChosenColumn)
{
    Toggle toggle("SwitchLink_png", { 238, 197, 22, 22 });
    toggle.setInverted(true);
    toggle.setNumColumns(2);
    EXPECT_EQ(toggle.sourceArea(), juce::Rectangle<int>(0, 0, 45, 45)) << "left column, off";
    toggle.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(toggle.sourceArea(), juce::Rectangle<int>(0, 45, 45, 45)) << "left column, on";
    toggle.setColumn(1);
    EXPECT_EQ(toggle.sourceArea(), juce::Rectangle<int>(45, 45, 45, 45));
}

TEST(ImageButtonFrames, UpperFrameReleasedLowerFramePressed)
{
    // Empty bounds are enough, as the source area is cut from the picture and not from the
    // button's size.
    ImageButton button({}, {});
    button.setImage(frameworkImage("settings_png"), 2);
    EXPECT_EQ(button.sourceArea(false), juce::Rectangle<int>(0, 0, 46, 54));
    EXPECT_EQ(button.sourceArea(true), juce::Rectangle<int>(0, 54, 46, 54));
}

// A widget whose picture is missing keeps working and draws nothing.
TEST(MissingImage, WidgetsDrawNothing)
{
    Knob knob("NoSuchImage_png", 128, { 50, 50, 100, 100 });
    knob.setRange(0.0, 1.0);
    knob.setValue(0.7);
    Toggle toggle("NoSuchImage_png", { 0, 0, 50, 50 });
    ImageMeter meter("NoSuchImage_png", { 0, 0, 200, 100 });
    meter.setValue(0.5);
    ImageButton button({}, { 0, 0, 20, 20 });

    for (juce::Component* widget : std::initializer_list<juce::Component*> { &knob, &toggle, &meter, &button })
    {
        const auto snapshot = widget->createComponentSnapshot(widget->getLocalBounds());
        for (int y = 0; y < snapshot.getHeight(); ++y)
            for (int x = 0; x < snapshot.getWidth(); ++x)
                ASSERT_EQ(snapshot.getPixelAt(x, y).getAlpha(), 0) << widget->getName() << " at " << x << "," << y;
    }
}
} // namespace
} // namespace QVA::EditorTest

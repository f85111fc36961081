#include "EditorTestSupport.h"

#include "editor/MenuItemId.h"
#include "engine/ParameterIndex.h"
#include "resources/ProductResources.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace QVA::EditorTest
{
namespace
{
using CircularKnob = EditorFixture;

constexpr double pi = juce::MathConstants<double>::pi;

double degreesOf(double radians)
{
    return radians * 180.0 / pi;
}

// Dial angle in degrees, 0 pointing up and growing clockwise, within -180..180.
double dialAngle(juce::Point<double> offset)
{
    return degreesOf(std::atan2(offset.x, -offset.y));
}

double angleBetween(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

// Where the slider puts a value on its rotary arc.
double rotaryAngleOf(juce::Slider& knob, double value)
{
    const auto arc = knob.getRotaryParameters();
    const auto angle = arc.startAngleRadians
                       + knob.valueToProportionOfLength(value) * (arc.endAngleRadians - arc.startAngleRadians);
    return angleBetween(degreesOf(angle), 0.0);
}

// The direction of the knob's white index mark in the frame it draws.
double drawnPointerAngle(juce::Slider& knob)
{
    const auto picture = knob.createComponentSnapshot(knob.getLocalBounds(), false, 2.0f);
    const auto centre = juce::Point<double>(picture.getWidth(), picture.getHeight()) / 2.0;
    juce::Point<double> sum;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (const auto c = picture.getPixelAt(x, y); std::min({ c.getRed(), c.getGreen(), c.getBlue() }) > 220)
                sum += juce::Point<double>(x + 0.5, y + 0.5) - centre;
    return dialAngle(sum);
}

struct KnobCase
{
    const char* name;
    int knobIndex;
    std::vector<double> values;
};

TEST_F(CircularKnob, FrameDrawnAtAValuePointsAtTheValuesAngleOnTheArc)
{
    auto& e = openEditor();
    e.getMenu().setKnobMode(knobModeCircular);
    const KnobCase cases[] = {
        { "Mode", 0, { 0, 1, 2 } },
        { "Spring Size", 1, { 0, 1, 2, 3, 4, 5, 6 } },
        { "Input A", 2, { 0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0 } },
        { "Mix", 12, { 0.0, 0.3, 0.7, 1.0 } },
    };
    for (const auto& c : cases)
    {
        auto& knob = *e.getKnobs()[c.knobIndex];
        // A 128-frame strip steps every 1/127 of the arc; choices have a
        // frame each.
        const auto frameStep = knob.getMaximum() - knob.getMinimum() > 1.0
                                   ? 0.0
                                   : degreesOf(knob.getRotaryParameters().endAngleRadians
                                               - knob.getRotaryParameters().startAngleRadians)
                                         / 127.0;
        for (const auto value : c.values)
        {
            knob.setValue(value, juce::sendNotificationSync);
            const auto error = angleBetween(drawnPointerAngle(knob), rotaryAngleOf(knob, value));
            EXPECT_LE(std::abs(error), frameStep + 1.0) << c.name << " at " << value;
        }
    }
}

// Angles of the tick marks printed around a knob, read off the background
// picture in a ring just inside the marks' outer ends (where the numbers do
// not reach), from the start of the scale clockwise.
std::vector<double> scaleMarkAngles(juce::Point<int> centre, double innerRadius, double outerRadius)
{
    const auto background = juce::ImageCache::getFromMemory(ProductResources::Background_png,
                                                            ProductResources::Background_pngSize);
    std::vector<double> inked;
    for (int y = int(2 * (centre.y - outerRadius)); y <= int(2 * (centre.y + outerRadius)); ++y)
        for (int x = int(2 * (centre.x - outerRadius)); x <= int(2 * (centre.x + outerRadius)); ++x)
        {
            const auto offset = juce::Point<double>(x + 0.5, y + 0.5) / 2.0 - centre.toDouble();
            const auto distance = offset.getDistanceFromOrigin();
            if (distance >= innerRadius && distance <= outerRadius
                && background.getPixelAt(x, y).getPerceivedBrightness() < 0.4f)
                inked.push_back(dialAngle(offset));
        }
    std::sort(inked.begin(), inked.end());
    std::vector<double> marks;
    std::vector<double> mark;
    for (size_t i = 0; i <= inked.size(); ++i)
    {
        if (i == inked.size() || (!mark.empty() && inked[i] - mark.back() > 3.0))
        {
            marks.push_back(std::accumulate(mark.begin(), mark.end(), 0.0) / double(mark.size()));
            mark.clear();
        }
        if (i < inked.size())
            mark.push_back(inked[i]);
    }
    return marks;
}

juce::Point<int> onCircle(juce::Point<int> centre, double radius, double angleDegrees)
{
    const auto angle = angleDegrees * pi / 180.0;
    return { juce::roundToInt(centre.x + radius * std::sin(angle)),
             juce::roundToInt(centre.y - radius * std::cos(angle)) };
}

TEST_F(CircularKnob, DragToAScaleMarkSetsItsValue)
{
    auto& e = openEditor(true);
    e.getMenu().setKnobMode(knobModeCircular);
    Mouse mouse(e);
    auto& knob = *e.getKnobs()[2];
    const auto centre = knob.getBounds().getCentre();
    // Input A's scale: 21 marks from 0 to 10 in halves, the long ones at
    // the numbers reaching out further.
    const auto marks = scaleMarkAngles(centre, 38.0, 41.0);
    ASSERT_EQ(marks.size(), 21u);
    for (size_t i = 0; i < marks.size(); ++i)
    {
        knob.setValue(0.5, juce::sendNotificationSync);
        auto at = onCircle(centre, 40.0, 0.0);
        mouse.press(at);
        // Round the dial in small steps, as a hand would, from the top.
        const auto steps = int(std::ceil(std::abs(marks[i]) / 5.0));
        for (int step = 1; step <= steps; ++step)
        {
            at = onCircle(centre, 40.0, marks[i] * step / std::max(steps, 1));
            mouse.dragTo(at);
        }
        mouse.release(at);
        // The last mark is the scale's end: a drag there sets the end value.
        EXPECT_NEAR(knob.getValue(), double(i) / 20.0, 0.007) << "mark " << i << " at " << marks[i] << " degrees";
    }
}
} // namespace
} // namespace QVA::EditorTest

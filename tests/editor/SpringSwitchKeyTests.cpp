#include "EditorTestSupport.h"

#include "editor/MenuItemId.h"
#include "editor/ResourceImages.h"
#include "engine/ParameterIndex.h"

#include <cmath>

namespace QVA::EditorTest
{
namespace
{
using SpringSwitchKeys = EditorFixture;

constexpr int numKeys = 6;

// The columns the strip draws as keys, in the switch's logical pixels: runs
// of columns where any row of the strip shows a key cap, which is much
// lighter than the recess around the keys.
std::vector<juce::Range<float>> drawnKeys()
{
    const auto strip = productImage("SwitchSpringType_png");
    std::vector<bool> isKey(size_t(strip.getWidth()), false);
    for (int y = 0; y < 7 * strip.getHeight() / 12; ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
            if (strip.getPixelAt(x, y).getPerceivedBrightness() > 0.25f)
                isKey[size_t(x)] = true;
    std::vector<juce::Range<float>> keys;
    for (int x = 0; x < strip.getWidth(); ++x)
        if (isKey[size_t(x)] && (x == 0 || !isKey[size_t(x - 1)]))
            keys.emplace_back(float(x) / 2.0f, float(x) / 2.0f);
        else if (isKey[size_t(x)])
            keys.back().setEnd(float(x + 1) / 2.0f);
    return keys;
}

// The slider's value zones: a click selects the nearest of its positions,
// so zone k reaches from where k - 0.5 lies on the track to where k + 0.5
// lies, the outer zones to the ends of the switch.
juce::Range<float> zoneOf(const juce::Slider& slider, int key)
{
    const auto start = key == 0 ? 0.0f : slider.getPositionOfValue(key - 0.5);
    const auto end = key == numKeys - 1 ? float(slider.getWidth()) : slider.getPositionOfValue(key + 0.5);
    return { start, end };
}

float springValue(BaseProcessor& processor)
{
    return processor.valueTreeState.getParameter(processor.parameterIds[ParameterIndex::spring])->getValue();
}

TEST_F(SpringSwitchKeys, EveryKeyLiesInsideTheZoneThatSelectsIt)
{
    auto& springSwitch = openEditor().getSpringSwitch();
    const auto keys = drawnKeys();
    ASSERT_EQ(keys.size(), size_t(numKeys));
    for (int key = 0; key < numKeys; ++key)
    {
        const auto zone = zoneOf(springSwitch, key);
        SCOPED_TRACE("key " + std::to_string(key) + " drawn " + std::to_string(keys[size_t(key)].getStart()) + " to "
                     + std::to_string(keys[size_t(key)].getEnd()) + ", zone " + std::to_string(zone.getStart()) + " to "
                     + std::to_string(zone.getEnd()));
        EXPECT_GE(keys[size_t(key)].getStart(), zone.getStart());
        EXPECT_LE(keys[size_t(key)].getEnd(), zone.getEnd());
    }
}

// A click on the first, the middle and the last screen pixel that shows a
// key, through the window at each GUI size, selects that key's spring.
TEST_F(SpringSwitchKeys, ClicksOnTheEdgesAndCentreOfEveryKeySelectItsSpringAtEverySize)
{
    const auto keys = drawnKeys();
    ASSERT_EQ(keys.size(), size_t(numKeys));
    auto& e = openEditor(true);
    for (const auto size : { guiSizeM, guiSizeL, guiSizeXL })
    {
        e.getMenu().setGuiSize(size);
        pumpMessages(50);
        const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
        Mouse mouse(e);
        const auto bounds = e.getSpringSwitch().getBounds().toFloat();
        const auto y = juce::roundToInt(bounds.getCentreY() * scale);
        for (int key = 0; key < numKeys; ++key)
        {
            // The window's pixels that the key touches, in the window's own
            // (scaled) pixels, where the window system reports the mouse.
            const auto first = int(std::floor((bounds.getX() + keys[size_t(key)].getStart()) * scale));
            const auto last = int(std::ceil((bounds.getX() + keys[size_t(key)].getEnd()) * scale)) - 1;
            for (const auto x : { first, (first + last) / 2, last })
            {
                // Start from another key, so each click has to move the switch.
                setParameter(*processor, ParameterIndex::spring, key == 0 ? 1.0f : 0.0f);
                mouse.click({ x, y });
                EXPECT_FLOAT_EQ(springValue(*processor), float(key) / 5.0f)
                    << "scale " << scale << ", key " << key << ", window pixel " << x;
            }
        }
    }
}
} // namespace
} // namespace QVA::EditorTest

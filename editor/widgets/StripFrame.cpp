/*
 * Scales the source rectangle that a strip widget has computed to that widget's target size.
 */
#include "editor/widgets/StripFrame.h"

namespace QVA
{
void drawStripFrame(juce::Graphics& g, const juce::Image& strip, juce::Rectangle<int> source, int width, int height)
{
    if (!strip.isValid())
        return;
    g.drawImage(strip, 0, 0, width, height, source.getX(), source.getY(), source.getWidth(), source.getHeight());
}
} // namespace QVA

/*
 * Saves an image as PNG, deleting the old file first because FileOutputStream would append to it.
 */
#include "PngOutput.h"

namespace artgen
{
bool writePng(const juce::Image& image, const juce::File& file)
{
    if (!file.deleteFile())
        return false;
    juce::FileOutputStream stream(file);
    if (!stream.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream(image, stream) && stream.getStatus().wasOk();
}
} // namespace artgen

/*
 * Finds an embedded picture by name in the product or framework set and passes its bytes through
 * decode, which turns a missing or empty resource into a null image before the cache sees it.
 */
#include "editor/ResourceImages.h"

#include "resources/FrameworkResources.h"
#include "resources/ProductResources.h"

namespace QVA
{
namespace
{
juce::Image decode(const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory(data, size);
}
} // namespace

juce::Image productImage(const char* name)
{
    int size = 0;
    const char* data = ProductResources::getNamedResource(name, size);
    return decode(data, size);
}

juce::Image frameworkImage(const char* name)
{
    int size = 0;
    const char* data = FrameworkResources::getNamedResource(name, size);
    return decode(data, size);
}
} // namespace QVA

/*
 * Decodes the embedded images and compares areas of their pixels, to check sizes, PNG format,
 * frame layout and transparency, and at the end opens the embedded font. Images are fetched by
 * resource name and decoded together with two fields of their PNG header. A strip is then split
 * into rectangles of equal height, which are compared with each other inside the same image. The
 * two backgrounds are separate images with separate palettes, so they are compared by average
 * colour difference and not byte by byte.
 */
#include "resources/FrameworkResources.h"
#include "resources/ProductResources.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

// The widgets cut their frames out of the images by arithmetic on the image
// size alone, so these check what that arithmetic relies on.
namespace
{
namespace Product = QVA::ProductResources;
namespace Framework = QVA::FrameworkResources;

// The two PNG fields stay at -1 when the data has no IHDR where it is expected, so the format
// checks fail instead of reading chance values.
struct Decoded
{
    juce::Image image;
    int pngColourType = -1;
    int pngBitDepth = -1;
};

// The header is read separately because a decoded juce::Image no longer tells whether its file
// used a palette.
Decoded decode(const char* data, int size)
{
    Decoded decoded;
    decoded.image = juce::ImageFileFormat::loadFrom(data, static_cast<size_t>(size));
    // IHDR follows the 8-byte signature, its length and its tag: width and
    // height (4 bytes each), then bit depth and colour type.
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // The tag starts at 8 + 4 = 12 and the data at 16. Width takes bytes 16 to 19 and height 20 to
    // 23, which leaves 24 for the depth and 25 for the colour type. The size is tested first so
    // that none of these reads leaves the data.
    if (size > 26 && std::memcmp(bytes + 12, "IHDR", 4) == 0)
    {
        decoded.pngBitDepth = bytes[24];
        decoded.pngColourType = bytes[25];
    }
    return decoded;
}

Decoded decodeProduct(const char* name)
{
    int size = 0;
    const auto* data = Product::getNamedResource(name, size);
    return decode(data, size);
}

// Both areas must have the same size, since only the size of the first one is used. Lines are
// compared one at a time because a line in memory can be longer than the area, and the bytes
// beyond it do not belong to the picture.
bool sameRegion(const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    const juce::Image::BitmapData first(image, a.getX(), a.getY(), a.getWidth(), a.getHeight());
    const juce::Image::BitmapData second(image, b.getX(), b.getY(), b.getWidth(), b.getHeight());
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(first.getLinePointer(y), second.getLinePointer(y),
                        static_cast<size_t>(a.getWidth() * first.pixelStride))
            != 0)
            return false;
    return true;
}

// Columns in which two equally sized regions differ.
std::set<int> differingColumns(const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    // Columns are counted from the left edge of the areas, not of the image. The set is sorted, so
    // its first and last entries are the outermost differences.
    std::set<int> columns;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (image.getPixelAt(a.getX() + x, a.getY() + y) != image.getPixelAt(b.getX() + x, b.getY() + y))
                columns.insert(x);
    return columns;
}

juce::Rectangle<int> frame(const juce::Image& strip, int frameHeight, int index)
{
    return { 0, index * frameHeight, strip.getWidth(), frameHeight };
}

struct ImageCase
{
    const char* name;
    int width;
    int height;
    int numFrames; // stacked vertically, each a different picture
};

TEST(ArtworkLayout, ProductImagesArePalettePngsOfTheirSizeWithDistinctFrames)
{
    const ImageCase cases[] = {
        { "About_png", 2560, 1058, 1 },           { "Background_png", 2560, 1060, 1 },
        { "BackgroundOff_png", 2560, 1060, 1 },   { "KnobBassCut_png", 200, 25600, 128 },
        { "KnobDecay_png", 200, 25600, 128 },     { "KnobDryMute_png", 100, 280, 2 },
        { "KnobDryWet_png", 200, 25600, 128 },    { "KnobEQHigh_png", 200, 25600, 128 },
        { "KnobEQLow_png", 200, 25600, 128 },     { "KnobEQMid_png", 200, 25600, 128 },
        { "KnobInputA_png", 200, 25600, 128 },    { "KnobInputB_png", 200, 25600, 128 },
        { "KnobOutputA_png", 200, 25600, 128 },   { "KnobOutputB_png", 200, 25600, 128 },
        { "KnobPower_png", 110, 220, 2 },         { "KnobPreDelay_png", 200, 25600, 128 },
        { "KnobSpringLength_png", 200, 1400, 7 }, { "KnobSpringMode_png", 200, 600, 3 },
        { "SwitchLink_png", 90, 90, 2 },          { "SwitchSpringType_png", 900, 1200, 7 },
        { "VUNeedle_png", 400, 25600, 128 },
    };
    // An image added to the resources without a row in this table fails here.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(Product::namedResourceListSize));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeProduct(c.name);
        // Stops the whole test, because the areas below cannot be read from an invalid image.
        ASSERT_TRUE(decoded.image.isValid());
        EXPECT_EQ(decoded.image.getWidth(), c.width);
        EXPECT_EQ(decoded.image.getHeight(), c.height);
        // Colour type 3 is a PNG with a palette, and a depth of 8 allows it up to 256 colours.
        EXPECT_EQ(decoded.pngColourType, 3);
        EXPECT_EQ(decoded.pngBitDepth, 8);
        // The spring switch has 12 rows of which 0-6 differ (checked below);
        // every other strip shows a new picture in each frame.
        const auto frameHeight = std::strcmp(c.name, "SwitchSpringType_png") == 0 ? 100 : c.height / c.numFrames;
        // Compares each frame with the one before it, so two equal frames further apart would
        // pass. A knob strip of 25600 lines and 128 frames gives 200 lines a frame. Images with a
        // single frame skip the loop.
        for (int i = 1; i < c.numFrames; ++i)
            EXPECT_FALSE(sameRegion(decoded.image, frame(decoded.image, frameHeight, i - 1),
                                    frame(decoded.image, frameHeight, i)))
                << "frames " << i - 1 << " and " << i;
    }
}

TEST(ArtworkLayout, EachSwitchRowLightsOnlyItsOwnKey)
{
    const auto strip = decodeProduct("SwitchSpringType_png").image;
    ASSERT_EQ(strip.getHeight(), 1200);
    constexpr int rowHeight = 100;
    constexpr int keyWidth = 150;
    // Row 6 shows no lit key and serves as the reference. Rows 7 to 11 must be copies of it, and
    // rows 0 to 5 each light one key.
    const auto unlit = frame(strip, rowHeight, 6);
    for (int row = 7; row < 12; ++row)
        EXPECT_TRUE(sameRegion(strip, unlit, frame(strip, rowHeight, row))) << "row " << row;
    for (int key = 0; key < 6; ++key)
    {
        const auto columns = differingColumns(strip, frame(strip, rowHeight, key), unlit);
        // An empty set has no first or last element, so the test must stop before the two lines
        // below read them.
        ASSERT_FALSE(columns.empty()) << "key " << key;
        // Key 2, for example, may differ from the unlit row only in columns 300 to 449. Six keys
        // of 150 fill the width of 900.
        EXPECT_GE(*columns.begin(), key * keyWidth) << "key " << key;
        EXPECT_LT(*columns.rbegin(), (key + 1) * keyWidth) << "key " << key;
    }
}

TEST(ArtworkLayout, LinkButtonColumnsEachHoldAnOffAndAnOnRow)
{
    const auto image = decodeProduct("SwitchLink_png").image;
    ASSERT_EQ(image.getWidth(), 90);
    // Each column is compared by itself. A comparison over the full width of 90 would already pass
    // when only one of the two buttons changed.
    for (int column = 0; column < 2; ++column)
        EXPECT_FALSE(sameRegion(image, { column * 45, 0, 45, 45 }, { column * 45, 45, 45, 45 })) << column;
}

TEST(ArtworkLayout, ControlsAreSeeThroughAroundTheirShapeAndBackgroundsOpaque)
{
    for (const auto* name : { "KnobInputA_png", "KnobPower_png", "KnobDryMute_png", "VUNeedle_png" })
    {
        const auto image = decodeProduct(name).image;
        EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0) << name;
    }
    // The needle strip only covers the face with the needle and its cover.
    const auto needle = decodeProduct("VUNeedle_png").image;
    EXPECT_EQ(needle.getPixelAt(40, 20).getAlpha(), 0);
    for (const auto* name : { "Background_png", "BackgroundOff_png", "About_png" })
    {
        const auto image = decodeProduct(name).image;
        // Passes for an image without an alpha channel, and otherwise asks for a fully opaque
        // corner pixel.
        EXPECT_FALSE(image.hasAlphaChannel() && image.getPixelAt(0, 0).getAlpha() < 255) << name;
    }
}

// Mean difference of the colour channels of two images over an area, in
// 8-bit steps. Each image has its own palette, so equal pictures still
// differ a little pixel by pixel.
double meanDifference(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // Samples every second pixel in both directions. An area of 400 x 200 gives 200 x 100 samples
    // with three channels each, so the sum is divided by 60000. The divisor matches the number of
    // samples only for areas with even sides.
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
        {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            sum += std::abs(p.getRed() - q.getRed()) + std::abs(p.getGreen() - q.getGreen())
                   + std::abs(p.getBlue() - q.getBlue());
        }
    return sum / (3.0 * (area.getWidth() / 2) * (area.getHeight() / 2));
}

TEST(ArtworkLayout, PowerOffBackgroundDarkensTheMeterFacesOnly)
{
    const auto on = decodeProduct("Background_png").image;
    const auto off = decodeProduct("BackgroundOff_png").image;
    // Meter faces at (425, 92) and (648, 92), 200 x 100 each, doubled here.
    for (const auto face : { juce::Rectangle<int>(850, 184, 400, 200), juce::Rectangle<int>(1296, 184, 400, 200) })
        EXPECT_GT(meanDifference(on, off, face), 20.0) << face.toString();
    // These four areas lie above, below, left and right of the meters and leave a margin around
    // the faces, which is not checked. The limit of 1.5 leaves room for the two palettes, far
    // below the 20 asked of the faces.
    for (const auto rest : { juce::Rectangle<int>(0, 0, 2560, 160), juce::Rectangle<int>(0, 420, 2560, 640),
                             juce::Rectangle<int>(0, 0, 820, 1060), juce::Rectangle<int>(1730, 0, 830, 1060) })
        EXPECT_LT(meanDifference(on, off, rest), 1.5) << rest.toString();
}

TEST(ArtworkLayout, FrameworkImagesAreRgbaStripsOfTwoFrames)
{
    const ImageCase cases[] = { { "banner_png", 342, 108, 2 }, { "settings_png", 46, 108, 2 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int size = 0;
        const auto* data = Framework::getNamedResource(c.name, size);
        const auto decoded = decode(data, size);
        ASSERT_TRUE(decoded.image.isValid());
        EXPECT_EQ(decoded.image.getWidth(), c.width);
        EXPECT_EQ(decoded.image.getHeight(), c.height);
        // Colour type 6 is true colour with alpha, unlike the palette format of the product
        // images.
        EXPECT_EQ(decoded.pngColourType, 6);
        EXPECT_EQ(decoded.pngBitDepth, 8);
        EXPECT_FALSE(sameRegion(decoded.image, { 0, 0, c.width, 54 }, { 0, 54, c.width, 54 }));
    }
}

TEST(ArtworkLayout, FontIsSourceSansProRegularWithCffOutlines)
{
    // An OpenType font with CFF outlines starts with the tag OTTO, while one with TrueType
    // outlines starts with a version number.
    EXPECT_EQ(std::memcmp(Framework::source_sans_pro_otf, "OTTO", 4), 0);
    // The typeface is made from the embedded bytes, so the result does not depend on which fonts
    // are installed.
    const auto typeface = juce::Typeface::createSystemTypefaceFor(Framework::source_sans_pro_otf,
                                                                  static_cast<size_t>(
                                                                      Framework::source_sans_pro_otfSize));
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->getName(), "Source Sans Pro");
    EXPECT_EQ(typeface->getStyle(), "Regular");
}
} // namespace

/*
 * Checks the lookup of embedded resources by name, for the product set and the framework set. Both
 * sets are described by the same small table of function pointers and name lists, so that one loop
 * can cover them. The data lookup and the file name lookup behave differently on purpose: the
 * first goes by the hash of the name, the second needs the name itself.
 */
#include "resources/FrameworkResources.h"
#include "resources/ProductResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
namespace Product = QVA::ProductResources;
namespace Framework = QVA::FrameworkResources;

// Entry i of resourceNames and entry i of sourceFileNames describe the same resource, and size is
// the length of both lists. The struct only points at the lists and owns nothing.
struct ResourceSet
{
    const char* label;
    const char* (*lookup)(const char*, int&);
    const char* (*originalFilename)(const char*);
    const char* const* resourceNames;
    const char* const* sourceFileNames;
    int size;
};

const ResourceSet product {
    "ProductResources",     Product::getNamedResource, Product::getNamedResourceOriginalFilename,
    Product::resourceNames, Product::sourceFileNames,  Product::namedResourceListSize
};
const ResourceSet framework {
    "FrameworkResources",     Framework::getNamedResource, Framework::getNamedResourceOriginalFilename,
    Framework::resourceNames, Framework::sourceFileNames,  Framework::namedResourceListSize
};

// Copies the names into strings, so that the comparison is by text and not by address.
std::vector<std::string> sourceFilesOf(const ResourceSet& set)
{
    return { set.sourceFileNames, set.sourceFileNames + set.size };
}

// Byte order puts the dot before the letters, so Background.png comes before BackgroundOff.png,
// and capitals come before small letters. Comparing whole vectors also catches a missing or an
// extra file.
TEST(ResourceLookup, ListsExactlyTheFilesOfEachSetInByteOrder)
{
    const std::vector<std::string> productFiles { "About.png",        "Background.png",       "BackgroundOff.png",
                                                  "KnobBassCut.png",  "KnobDecay.png",        "KnobDryMute.png",
                                                  "KnobDryWet.png",   "KnobEQHigh.png",       "KnobEQLow.png",
                                                  "KnobEQMid.png",    "KnobInputA.png",       "KnobInputB.png",
                                                  "KnobOutputA.png",  "KnobOutputB.png",      "KnobPower.png",
                                                  "KnobPreDelay.png", "KnobSpringLength.png", "KnobSpringMode.png",
                                                  "SwitchLink.png",   "SwitchSpringType.png", "VUNeedle.png" };
    const std::vector<std::string> frameworkFiles { "banner.png", "settings.png", "source_sans_pro.otf" };
    EXPECT_EQ(sourceFilesOf(product), productFiles);
    EXPECT_EQ(sourceFilesOf(framework), frameworkFiles);
}

TEST(ResourceLookup, EveryListedNameFindsItsBytesAndItsFile)
{
    for (const auto* set : { &product, &framework })
        for (int i = 0; i < set->size; ++i)
        {
            SCOPED_TRACE(std::string(set->label) + " " + set->resourceNames[i]);
            std::string expectedName = set->sourceFileNames[i];
            // A resource is named after its file with the dot replaced: source_sans_pro.otf
            // becomes source_sans_pro_otf.
            expectedName[expectedName.find('.')] = '_';
            EXPECT_EQ(set->resourceNames[i], expectedName);
            // Starts below any real size, so a lookup that does not set it fails the check.
            int size = -1;
            EXPECT_NE(set->lookup(set->resourceNames[i], size), nullptr);
            EXPECT_GT(size, 0);
            EXPECT_STREQ(set->originalFilename(set->resourceNames[i]), set->sourceFileNames[i]);
        }
}

TEST(ResourceLookup, NamedConstantsAreTheBytesTheLookupReturns)
{
    int size = 0;
    // Compares addresses, not contents: the lookup has to return the embedded array itself and not
    // a copy of it.
    EXPECT_EQ(Product::getNamedResource("About_png", size), Product::About_png);
    EXPECT_EQ(size, Product::About_pngSize);
    EXPECT_EQ(Product::getNamedResource("VUNeedle_png", size), Product::VUNeedle_png);
    EXPECT_EQ(size, Product::VUNeedle_pngSize);
    EXPECT_EQ(Framework::getNamedResource("source_sans_pro_otf", size), Framework::source_sans_pro_otf);
    EXPECT_EQ(size, Framework::source_sans_pro_otfSize);
    const unsigned char pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    EXPECT_EQ(std::memcmp(Product::About_png, pngSignature, sizeof(pngSignature)), 0);
    // The last byte of a PNG ends its IEND chunk's checksum: 0xAE 0x42 0x60 0x82.
    EXPECT_EQ(static_cast<unsigned char>(Product::About_png[Product::About_pngSize - 1]), 0x82);
}

struct MissCase
{
    const ResourceSet* set;
    const char* name;
    const char* why;
};

TEST(ResourceLookup, NamesTheSetDoesNotHoldGiveNullAndSizeZero)
{
    const MissCase cases[] = {
        { &product, "about_png", "other case" },
        { &product, "About.png", "file name instead of resource name" },
        { &product, "settings_png", "resource of the other set" },
        { &framework, "About_png", "resource of the other set" },
        { &product, "", "empty name" },
        { &framework, "", "empty name" },
        { &product, nullptr, "null name" },
        { &framework, nullptr, "null name" },
    };
    for (const auto& c : cases)
    {
        // Any value but zero will do here. It shows that a miss really sets the size to 0 and does
        // not just leave it alone.
        int size = 12345;
        // Failures print the reason and not the name, because the name can be null or empty.
        EXPECT_EQ(c.set->lookup(c.name, size), nullptr) << c.set->label << ": " << c.why;
        EXPECT_EQ(size, 0) << c.set->label << ": " << c.why;
    }
}

// The hash multiplies by 31 and adds the next byte. "Ab" gives 65 * 31 + 98 = 2113, "BC" gives 66
// * 31 + 67 = 2113, and "E" with 0xE6 gives 69 * 31 - 26 = 2113. The rest of the name is the same,
// so all three end in the same hash.
TEST(ResourceLookup, FindsByHashAloneWithBytesTakenAsSigned)
{
    // Both names share the hash of "About_png": the first by plain ASCII
    // arithmetic, the second only if the byte 0xE6 counts as -26.
    for (const auto* alias : { "BCout_png", "E\xe6out_png" })
    {
        int size = 0;
        EXPECT_EQ(Product::getNamedResource(alias, size), Product::About_png) << alias;
        EXPECT_EQ(size, Product::About_pngSize) << alias;
    }
}

// Here the text itself is compared. BCout_png, which finds data through its hash in the test
// above, gives null.
TEST(ResourceLookup, OriginalFilenameNeedsTheExactName)
{
    EXPECT_STREQ(Product::getNamedResourceOriginalFilename("VUNeedle_png"), "VUNeedle.png");
    EXPECT_STREQ(Framework::getNamedResourceOriginalFilename("source_sans_pro_otf"), "source_sans_pro.otf");
    for (const auto* name : { "BCout_png", "vuneedle_png", "VUNeedle", "settings_png", "" })
        EXPECT_EQ(Product::getNamedResourceOriginalFilename(name), nullptr) << name;
    EXPECT_EQ(Product::getNamedResourceOriginalFilename(nullptr), nullptr);
}
} // namespace

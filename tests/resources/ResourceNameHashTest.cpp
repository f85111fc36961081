/*
 * Compares the hash of resource names with fixed values, including results that wrap and bytes
 * above 127.
 */
#include "resources/editor/ResourceNameHash.h"

#include <gtest/gtest.h>

namespace
{
struct HashCase
{
    const char* name;
    int expected;
};

TEST(ResourceNameHash, MatchesTheKnownValuesOfResourceNames)
{
    const HashCase cases[] = {
        { "About_png", 664639063 },    { "KnobBassCut_png", -1685264809 }, // wraps past 2^31 into the negative range
        { "settings_png", 534696973 }, { "source_sans_pro_otf", 976804999 }, { "", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVA::resourceNameHash(c.name), c.expected) << '"' << c.name << '"';
}

// Bytes count as signed char: 0xC3 is -61 and 0xA9 is -87, so the result is -61 * 31 - 87 = -1978.
// Unsigned it would be 195 * 31 + 169 = 6214.
TEST(ResourceNameHash, TakesBytesFromOneHundredAndTwentyEightUpAsNegative)
{
    const HashCase cases[] = {
        { "\xe9", -23 },       // 233 read as unsigned
        { "\xc3\xa9", -1978 }, // 6214 read as unsigned
        { "E\xe6out_png", 664639063 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVA::resourceNameHash(c.name), c.expected);
}
} // namespace

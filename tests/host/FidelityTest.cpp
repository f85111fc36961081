// What the plug-in plays is what it shows, through the built library: a
// value halfway between two choices takes the higher one wherever it comes
// from, and the Link parameter switches the links without any editor.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ParameterIndex.h"
#include "tests/host/PluginUnderTest.h"

namespace QVA::hosttest
{
namespace
{
// Wraps XML as a chunk: marker, 32-bit length, text and a closing zero byte that the length does
// not count.
std::vector<std::uint8_t> chunkOf(const std::string& xml)
{
    std::vector<std::uint8_t> chunk { 'V', 'C', '2', '!' };
    const auto length = static_cast<std::uint32_t>(xml.size());
    // Lowest byte first: a length of 300 is written as 0x2c, 0x01, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back(static_cast<std::uint8_t>(length >> shift));
    chunk.insert(chunk.end(), xml.begin(), xml.end());
    chunk.push_back(0);
    return chunk;
}

// Reads a value as text from a freshly saved bank chunk, which shows what is stored rather than
// what the host is told. Gives an empty string when the id is absent or its value attribute does
// not follow directly.
std::string storedValue(VstHost& plugin, const std::string& id)
{
    const auto chunk = plugin.getChunk(ChunkKind::bank);
    const std::string text(chunk.begin(), chunk.end());
    const auto at = text.find("id=\"" + id + "\" value=\"");
    if (at == std::string::npos)
        return {};
    // Skips the id and the 13 fixed characters around it: four before it (id=") and nine after it
    // (" value=").
    const auto start = at + id.size() + 13;
    return text.substr(start, text.find('"', start) - start);
}

TEST(PluginFidelity, HalfwayHostValuesTakeTheHigherChoice)
{
    struct HalfCase
    {
        int index;
        const char* id;
        float value;
        const char* display;
        float hostValue;
        const char* stored;
    };
    // The expected values follow from the number of steps. Spring has five: 0.5 * 5 = 2.5 goes up
    // to 3, which the host reads as 3/5. Spring Size has six: 0.75 * 6 = 4.5 goes up to 5, while
    // 0.74999 * 6 = 4.49994 falls to 4.
    const std::vector<HalfCase> cases {
        { ParameterIndex::power, "Power", 0.5f, "On", 1.0f, "1.0" },
        { ParameterIndex::link, "Link", 0.5f, "On", 1.0f, "1.0" },
        { ParameterIndex::dryMute, "Dry Mute", 0.5f, "On", 1.0f, "1.0" },
        { ParameterIndex::spring, "Spring", 0.5f, "Spring D", 0.6f, "3.0" },
        { ParameterIndex::springSize, "Spring Size", 0.75f, "5/3", 5.0f / 6.0f, "5.0" },
        { ParameterIndex::springSize, "Spring Size", 0.74999f, "4/3", 4.0f / 6.0f, "4.0" },
    };

    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.value));
        // Start from the lowest choice, so that the result cannot be left over from the case
        // before; Spring Size comes up twice.
        plugin->setParameter(c.index, 0.0f);
        plugin->setParameter(c.index, c.value);
        EXPECT_EQ(plugin->parameterDisplay(c.index), c.display);
        EXPECT_FLOAT_EQ(plugin->getParameter(c.index), c.hostValue);
        EXPECT_EQ(storedValue(*plugin, c.id), c.stored);
    }
}

TEST(PluginFidelity, StoredHalfwayIndexTakesTheHigherChoice)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    // The chunk stores choice indices, not 0..1 host values: 0.5 has to load as index 1 and 2.5 as
    // index 3.
    plugin->setChunk(chunkOf("<OK><PARAM id=\"Spring Size\" value=\"0.5\"/>"
                             "<PARAM id=\"Spring\" value=\"2.5\"/></OK>"),
                     ChunkKind::bank);
    EXPECT_EQ(plugin->parameterDisplay(ParameterIndex::springSize), "2/3");
    EXPECT_EQ(plugin->parameterDisplay(ParameterIndex::spring), "Spring D");
    // Saving again gives the choice taken, not the halfway value that was loaded.
    EXPECT_EQ(storedValue(*plugin, "Spring Size"), "1.0");
}

// No editor is ever opened here.
TEST(PluginFidelity, LinkOffFromTheHostUnlinksBothPairsAndOnLinksThemAgain)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);

    // Link has to go off before the pairs are touched, or moving one side would carry its partner
    // along. The untouched partners are expected at their starting 0.5.
    plugin->setParameter(ParameterIndex::link, 0.0f);
    plugin->setParameter(ParameterIndex::inputA, 0.8f);
    plugin->setParameter(ParameterIndex::outputB, 0.3f);
    EXPECT_FLOAT_EQ(plugin->getParameter(ParameterIndex::inputB), 0.5f);
    EXPECT_FLOAT_EQ(plugin->getParameter(ParameterIndex::outputA), 0.5f);

    plugin->setParameter(ParameterIndex::link, 1.0f);
    plugin->setParameter(ParameterIndex::inputA, 0.7f);
    // Input A goes from 0.8 to 0.7, so input B follows by the same -0.1, from 0.5 to 0.4. The
    // tolerance allows for float rounding in that sum.
    EXPECT_NEAR(plugin->getParameter(ParameterIndex::inputB), 0.4f, 1.0e-6f) << "linked again, keeping the distance";
}

TEST(PluginFidelity, RestoredStateWithLinkOffKeepsThePairsApart)
{
    auto saver = loadPlugin();
    ASSERT_NE(saver, nullptr);
    saver->setParameter(ParameterIndex::link, 0.0f);
    saver->setParameter(ParameterIndex::inputA, 0.8f);
    const auto session = saver->getChunk(ChunkKind::bank);

    auto reopened = loadPlugin();
    ASSERT_NE(reopened, nullptr);
    reopened->setChunk(session, ChunkKind::bank);
    EXPECT_EQ(reopened->parameterDisplay(ParameterIndex::link), "Off");
    EXPECT_FLOAT_EQ(reopened->getParameter(ParameterIndex::inputA), 0.8f);
    EXPECT_FLOAT_EQ(reopened->getParameter(ParameterIndex::inputB), 0.5f);

    // Moving one side of each pair after the restore proves that the links are really off, not
    // just displayed as off.
    reopened->setParameter(ParameterIndex::inputA, 0.6f);
    reopened->setParameter(ParameterIndex::outputA, 0.9f);
    EXPECT_FLOAT_EQ(reopened->getParameter(ParameterIndex::inputB), 0.5f);
    EXPECT_FLOAT_EQ(reopened->getParameter(ParameterIndex::outputB), 0.5f);
}
// The inputs that once crashed or hung the state reader, through
// effSetChunk: each is refused and leaves every parameter as it was.
TEST(PluginFidelity, ChunksThatOnceCrashedOrHungAreRefused)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setParameter(ParameterIndex::mix, 0.3f);
    // Comparing whole chunks covers every parameter the state stores, not just the mix.
    const auto before = plugin->getChunk(ChunkKind::bank);

    int cases = 0;
    // The macro must be a string literal, since it is joined to the folder name at compile time.
    for (const auto& entry : std::filesystem::directory_iterator(TANGLO_STATE_CHUNK_CASES "/regressions"))
    {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> chunk { std::istreambuf_iterator<char>(file), {} };
        plugin->setChunk(chunk, ChunkKind::bank);
        EXPECT_EQ(plugin->getChunk(ChunkKind::bank), before);
        ++cases;
    }
    // Without this the test would pass on an empty folder, as the loop would check nothing.
    EXPECT_GT(cases, 10);
}
} // namespace
} // namespace QVA::hosttest

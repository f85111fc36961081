#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#if defined(TANGLO_EMBED_PROBE_PATH)
#include <dlfcn.h>
#endif

extern "C" const unsigned char tanglo_embed_sample[];
extern "C" const unsigned char tanglo_embed_sample_end[];

namespace
{

std::vector<unsigned char> readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(EmbedBinary, HoldsTheFileByteForByteAndAligned)
{
    const auto expected = readFile(TANGLO_EMBED_SAMPLE_PATH);
    ASSERT_EQ(expected.size(), 259u) << "sample file: every byte value, then a tail that breaks 16-byte alignment";

    // The end symbol lies one past the last byte, so the two form an ordinary iterator range.
    const std::vector<unsigned char> embedded(tanglo_embed_sample, tanglo_embed_sample_end);
    EXPECT_EQ(embedded, expected);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(tanglo_embed_sample) % 16, 0u);
}

#if defined(TANGLO_EMBED_PROBE_PATH)
TEST(EmbedBinary, StaysPrivateToASharedObject)
{
    void* probe = dlopen(TANGLO_EMBED_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(probe, nullptr) << dlerror();

    EXPECT_EQ(dlsym(probe, "tanglo_embed_probe_data"), nullptr);
    EXPECT_EQ(dlsym(probe, "tanglo_embed_probe_data_end"), nullptr);

    using Probe = const unsigned char* (*)(std::size_t*);
    auto entry = reinterpret_cast<Probe>(dlsym(probe, "tanglo_embed_probe"));
    ASSERT_NE(entry, nullptr);
    std::size_t size = 0;
    const unsigned char* data = entry(&size);
    EXPECT_EQ(std::vector<unsigned char>(data, data + size), readFile(TANGLO_EMBED_SAMPLE_PATH));

    // Comes after the comparison, because data points into the loaded object.
    dlclose(probe);
}
#endif

} // namespace

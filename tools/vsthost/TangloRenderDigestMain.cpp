// tanglo-render-digest: drives a VST 2 plug-in through every factory program
// at several rates and host block sizes, with a change to the next spring
// part way, and prints one line per take with a hash of its output bits, and
// the hashes of the program and bank chunks and of every parameter's texts. Two builds whose
// printouts are equal render the same bits and save the same bytes:
//
//   diff <(tanglo-render-digest old/Tanglo.so) <(tanglo-render-digest new/Tanglo.so)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ParameterIndex.h"
#include "tools/vsthost/VstHost.h"

namespace
{
struct Digest
{
    std::uint32_t value = 2166136261u;

    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 16777619u;
    }
    void add(const std::string& text) { add(text.data(), text.size() + 1); }
};

// Noise throughout, so that the slots fading in and out after the spring
// change are all fed: exact on every build.
QVA::AudioChannels<float> testSignal(std::size_t length)
{
    QVA::AudioChannels<float> input(2, std::vector<float>(length, 0.0f));
    std::uint32_t state = 12345u;
    for (std::size_t i = 0; i < length; ++i)
        for (auto& channel : input)
        {
            state = state * 1664525u + 1013904223u;
            channel[i] = static_cast<float>(static_cast<std::int32_t>(state >> 8) - (1 << 23)) / 8388608.0f * 0.25f;
        }
    return input;
}

std::uint32_t renderDigest(QVA::VstHost& host, double rate, int block)
{
    // Long enough for the change to pass its debounce and the new response
    // to fade in.
    const auto length = static_cast<std::size_t>(rate * 2.5);
    const auto changeAt = static_cast<std::size_t>(rate * 0.3);
    const auto input = testSignal(length);
    // The next of the six springs (choice values 0, 0.2, ... 1).
    const float spring = host.getParameter(QVA::ParameterIndex::spring);
    const float nextSpring = spring > 0.9f ? 0.0f : spring + 0.2f;
    Digest digest;
    for (std::size_t start = 0; start < length; start += static_cast<std::size_t>(block))
    {
        if (start <= changeAt && changeAt < start + static_cast<std::size_t>(block))
            host.setParameter(QVA::ParameterIndex::spring, nextSpring);
        const auto count = std::min(length - start, static_cast<std::size_t>(block));
        QVA::AudioChannels<float> piece(2);
        for (std::size_t c = 0; c < 2; ++c)
            piece[c].assign(input[c].begin() + static_cast<std::ptrdiff_t>(start),
                            input[c].begin() + static_cast<std::ptrdiff_t>(start + count));
        for (const auto& channel : host.process(piece))
            for (const float v : channel)
            {
                const float same = v + 0.0f; // -0 and +0 alike
                digest.add(&same, sizeof same);
            }
    }
    return digest.value;
}

std::uint32_t textDigest(QVA::VstHost& host, int numParams)
{
    Digest digest;
    for (int i = 0; i < numParams; ++i)
    {
        digest.add(host.parameterName(i));
        digest.add(host.parameterDisplay(i));
        digest.add(host.parameterLabel(i));
        const float value = host.getParameter(i);
        digest.add(&value, sizeof value);
    }
    return digest.value;
}

std::uint32_t chunkDigest(QVA::VstHost& host, QVA::ChunkKind kind)
{
    Digest digest;
    const auto chunk = host.getChunk(kind);
    digest.add(chunk.data(), chunk.size());
    return digest.value;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tanglo-render-digest PLUGIN.so\n");
        return 2;
    }
    const double rates[] { 44100.0, 48000.0, 96000.0 };
    const int blocks[] { 32, 441, 512 };
    std::string error;
    for (const double rate : rates)
        for (const int block : blocks)
        {
            auto probe = QVA::VstHost::load(argv[1], QVA::HostSettings {}, error);
            if (probe == nullptr)
            {
                std::fprintf(stderr, "tanglo-render-digest: %s\n", error.c_str());
                return 1;
            }
            probe->open();
            const auto id = probe->identity();
            probe->close();
            probe.reset();
            for (int program = 0; program < id.numPrograms; ++program)
            {
                auto host = QVA::VstHost::load(argv[1], QVA::HostSettings {}, error);
                if (host == nullptr)
                {
                    std::fprintf(stderr, "tanglo-render-digest: %s\n", error.c_str());
                    return 1;
                }
                host->open();
                host->setSampleRate(rate);
                host->setBlockSize(block);
                host->resume();
                // Program requests apply once the plug-in has processed a block.
                host->process(QVA::AudioChannels<float>(2, std::vector<float>(static_cast<std::size_t>(block))));
                host->setProgram(program);
                const auto texts = textDigest(*host, id.numParams);
                const auto programChunk = chunkDigest(*host, QVA::ChunkKind::program);
                const auto bankChunk = chunkDigest(*host, QVA::ChunkKind::bank);
                const auto audio = renderDigest(*host, rate, block);
                std::printf(
                    "rate %6.0f block %3d program %d: texts %08x program chunk %08x bank chunk %08x audio %08x\n", rate,
                    block, program, static_cast<unsigned>(texts), static_cast<unsigned>(programChunk),
                    static_cast<unsigned>(bankChunk), static_cast<unsigned>(audio));
                host->close();
            }
        }
    return 0;
}

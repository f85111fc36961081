/*
 * Turns a Transcript into a folder of files and back again, so that a recording made by one build
 * can be compared exactly with another. Both directions go through one pair of byte-level helpers,
 * with line lists and renders layered on top. Nothing is kept between calls; the folder's contents
 * are the only link between write and read, so a change to a format on one side needs the same
 * change on the other.
 */
#include "tools/wintesthost/TranscriptFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace QVA::TranscriptFiles
{
namespace
{
using CrossBuildScenario::Render;
using CrossBuildScenario::Transcript;

std::string pathOf(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}

std::vector<std::uint8_t> readBytes(const std::string& path)
{
    // Binary mode stops Windows from translating line ends, which would alter chunk and sample
    // bytes. An empty file gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void writeBytes(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Since writeLines ends each entry with a newline, getline yields no extra empty entry at the end,
// while empty entries in between survive. An entry that itself held a newline would come back as
// two.
std::vector<std::string> readLines(const std::string& path)
{
    const auto bytes = readBytes(path);
    std::vector<std::string> lines;
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    writeBytes(path, text.data(), text.size());
}

void writeRender(const std::string& path, const Render& render)
{
    std::vector<std::uint8_t> bytes;
    const auto append = [&bytes](const void* data, size_t size)
    {
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    };
    const auto numChannels = static_cast<std::uint32_t>(render.output.size());
    // The first channel's length stands for all of them, so channels must be equally long;
    // otherwise the size check in readRender can reject the file.
    const auto numSamples = static_cast<std::uint32_t>(numChannels > 0 ? render.output.front().size() : 0);
    append(&numChannels, sizeof numChannels);
    append(&numSamples, sizeof numSamples);
    for (const auto& channel : render.output)
        append(channel.data(), channel.size() * sizeof(double));
    writeBytes(path, bytes.data(), bytes.size());
}

Render readRender(const std::string& path, const std::string& name)
{
    const auto bytes = readBytes(path);
    std::uint32_t numChannels = 0, numSamples = 0;
    if (bytes.size() < 8)
        throw std::runtime_error(path + " is truncated");
    std::memcpy(&numChannels, bytes.data(), 4);
    std::memcpy(&numSamples, bytes.data() + 4, 4);
    // Two channels of three samples need 8 + 2 * 3 * 8 = 56 bytes. Checking this first keeps the
    // copies below inside the buffer.
    if (bytes.size() != 8 + static_cast<size_t>(numChannels) * numSamples * sizeof(double))
        throw std::runtime_error(path + " has the wrong size");
    Render render { name, {} };
    const auto* samples = bytes.data() + 8;
    for (std::uint32_t c = 0; c < numChannels; ++c)
    {
        std::vector<double> channel(numSamples);
        std::memcpy(channel.data(), samples + static_cast<size_t>(c) * numSamples * sizeof(double),
                    numSamples * sizeof(double));
        render.output.push_back(std::move(channel));
    }
    return render;
}
} // namespace

// The folder must already exist, because opening a file does not create it; the recorder's main
// does so beforehand.
void write(const Transcript& transcript, const std::string& folder)
{
    std::vector<std::string> identity;
    for (const auto& [key, value] : transcript.identity)
        identity.push_back(key + "\t" + value);
    writeLines(pathOf(folder, "identity.txt"), identity);
    writeLines(pathOf(folder, "texts.txt"), transcript.texts);
    writeBytes(pathOf(folder, "chunk.bin"), transcript.chunk.data(), transcript.chunk.size());

    std::vector<std::string> parameters;
    for (const float value : transcript.parameterValues)
    {
        char text[32];
        // Hexadecimal floating-point text holds the float exactly, so strtod in read restores the
        // same value and the tests can compare with plain equality.
        std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
        parameters.emplace_back(text);
    }
    writeLines(pathOf(folder, "parameters.txt"), parameters);

    for (const auto& render : transcript.renders)
        writeRender(pathOf(folder, render.name + ".f64"), render);
}

Transcript read(const std::string& folder)
{
    Transcript transcript;
    for (const auto& line : readLines(pathOf(folder, "identity.txt")))
    {
        // Only the first tab separates, so a value may contain tabs but a key may not.
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            throw std::runtime_error("identity.txt: no key in \"" + line + "\"");
        transcript.identity.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    transcript.texts = readLines(pathOf(folder, "texts.txt"));
    transcript.chunk = readBytes(pathOf(folder, "chunk.bin"));
    for (const auto& line : readLines(pathOf(folder, "parameters.txt")))
        transcript.parameterValues.push_back(static_cast<float>(std::strtod(line.c_str(), nullptr)));
    // The specs decide which takes are loaded and in what order, so each needs a file written
    // under the same name.
    for (const auto& spec : CrossBuildScenario::renderSpecs())
        transcript.renders.push_back(readRender(pathOf(folder, spec.name + ".f64"), spec.name));
    return transcript;
}
} // namespace QVA::TranscriptFiles

// Generates the two spring impulse-response banks as raw little-endian
// float32 files: tanglo_irgen [--threads N] <bank44100.bin> <bank48000.bin>

#include "tools/irgen/BankRenderer.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

void writeFloats(const std::filesystem::path& path, const std::vector<float>& samples)
{
    // Bytes are shifted out lowest first, so the file is little-endian whatever the host's own
    // order. For example, 1.0f has the bits 0x3f800000 and is stored as 00 00 80 3f.
    std::vector<unsigned char> bytes(samples.size() * 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const auto bits = std::bit_cast<std::uint32_t>(samples[i]);
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + static_cast<std::size_t>(b)] = static_cast<unsigned char>(bits >> (8 * b));
    }
    // Written aside and renamed, so that a failed run never leaves a
    // truncated bank that looks up to date.
    auto partial = path;
    partial += ".partial";
    {
        // The enclosing block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, path);
}

int usage()
{
    std::cerr << "usage: tanglo_irgen [--threads N] <bank44100.bin> <bank48000.bin>\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one
    // thread.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // A trailing --threads with no value fails this test and falls through to the dash branch,
        // which prints the usage text.
        if (arg == "--threads" && i + 1 < argc)
        {
            const int value = std::atoi(argv[++i]);
            // atoi gives 0 for text that is not a number, so this rejects such text together with
            // zero and negative counts.
            if (value < 1)
                return usage();
            threads = static_cast<unsigned>(value);
        }
        else if (!arg.empty() && arg[0] == '-')
        {
            return usage();
        }
        else
        {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2)
        return usage();

    try
    {
        const auto start = std::chrono::steady_clock::now();
        // Both banks are complete in memory before the first file is opened, so an exception
        // during generation leaves the existing outputs as they were.
        const auto banks = QVA::irgen::generateBanks(threads);
        writeFloats(paths[0], banks.bank44100);
        writeFloats(paths[1], banks.bank48000);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::cout << "spring impulse banks: " << banks.bank44100.size() + banks.bank48000.size() << " samples in "
                  << elapsed.count() << " s on " << threads << " threads\n";
    }
    catch (const std::exception& e)
    {
        // Failures while generating or writing end with exit code 1; a bad command line returns 2
        // from usage().
        std::cerr << "tanglo_irgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

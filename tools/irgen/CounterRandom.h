#pragma once

// Counter-based random numbers: every value is a pure function of a stream
// key and an index, so results never depend on evaluation order, thread
// count or the standard library's distributions.

#include <cstdint>
#include <initializer_list>

namespace QVA::irgen
{

// SplitMix64's output function: a strong 64-bit mix of its argument.
constexpr std::uint64_t mix64(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Folds the fields that name a stream (type, spring, branch, trip, ...) into
// one key; distinct field lists give unrelated streams.
constexpr std::uint64_t streamKey(std::initializer_list<std::uint64_t> fields)
{
    std::uint64_t key = 0x6a09e667f3bcc909ull;
    for (const auto field : fields)
        key = mix64(key ^ (field + 0x9e3779b97f4a7c15ull));
    return key;
}

// Uniform in [0, 1) with 53 random bits.
constexpr double uniformAt(std::uint64_t key, std::uint64_t index, unsigned draw)
{
    const std::uint64_t bits = mix64(key + 0x9e3779b97f4a7c15ull * (4 * index + draw + 1));
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

// Approximately standard normal: the Irwin–Hall sum of four uniforms,
// centred and scaled to unit variance (range ±2√3).
constexpr double normalAt(std::uint64_t key, std::uint64_t index)
{
    double sum = 0.0;
    for (unsigned draw = 0; draw < 4; ++draw)
        sum += uniformAt(key, index, draw);
    return (sum - 2.0) * 1.7320508075688772;
}

} // namespace QVA::irgen

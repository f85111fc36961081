#pragma once

#include <cstdint>

namespace QVA
{
// The key of the embedded resource tables: h = 31 * h + c over the bytes of
// the name, each byte taken as a signed 8-bit value, wrapping at 32 bits.
// The generated lookups switch on it instead of comparing names, and it is
// constexpr so that their case labels are computed by the compiler (which
// also rejects two names of one set with the same hash).
constexpr int resourceNameHash(const char* name)
{
    std::uint32_t hash = 0;
    for (; *name != 0; ++name)
        hash = 31u * hash + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*name)));
    return static_cast<int>(hash);
}
} // namespace QVA

#include "resources/impulses/ImpulseBanks.h"

#include <bit>
#include <cstddef>

// The generated bank files, linked in as read-only data.
extern "C" const unsigned char tanglo_impulse_bank_44100[];
extern "C" const unsigned char tanglo_impulse_bank_44100_end[];
extern "C" const unsigned char tanglo_impulse_bank_48000[];
extern "C" const unsigned char tanglo_impulse_bank_48000_end[];

namespace QVA
{

// The files hold little-endian floats that are read in place.
static_assert(std::endian::native == std::endian::little);

const float* EmbeddedImpulseBank::array(int storageIndex) const
{
    std::ptrdiff_t offset = 0;
    for (int i = 0; i < storageIndex; ++i)
        offset += lengths[static_cast<std::size_t>(i)];
    return samples + offset;
}

namespace
{

// The data is 16-byte aligned and written as floats, so it may be read as
// floats in place.
const float* asSamples(const unsigned char* bytes)
{
    return reinterpret_cast<const float*>(bytes);
}

} // namespace

const EmbeddedImpulseBank& embeddedBank44100()
{
    static const EmbeddedImpulseBank bank { 44100.0, asSamples(tanglo_impulse_bank_44100), bankArrayLengths(44100) };
    return bank;
}

const EmbeddedImpulseBank& embeddedBank48000()
{
    static const EmbeddedImpulseBank bank { 48000.0, asSamples(tanglo_impulse_bank_48000), bankArrayLengths(48000) };
    return bank;
}

} // namespace QVA

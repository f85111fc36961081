// The layouts hosts rely on, for 64-bit and for 32-bit builds, including the
// parts that no other header on this machine can confirm: the reserved tail
// of AEffect, the eight built-in speakers, the SMPTE fields of VstTimeInfo,
// the member order of VstMidiEvent, pins and parameter properties. A wrong
// size here means the host reads or writes past the plug-in's structures.

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

struct AEffect;

namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffectx.h"
} // namespace Vst2

namespace
{

// The headers must declare their own AEffect even when a global one is
// visible, or every callback type would take the wrong record.
static_assert(
    std::is_same_v<Vst2::AEffectDispatcherProc,
                   Vst2::VstIntPtr (*)(Vst2::AEffect*, Vst2::VstInt32, Vst2::VstInt32, Vst2::VstIntPtr, void*, float)>);
static_assert(std::is_same_v<Vst2::audioMasterCallback, Vst2::AEffectDispatcherProc>);
static_assert(
    std::is_same_v<Vst2::AEffectProcessDoubleProc, void (*)(Vst2::AEffect*, double**, double**, Vst2::VstInt32)>);
static_assert(std::is_signed_v<Vst2::VstIntPtr> && sizeof(Vst2::VstIntPtr) == sizeof(void*));

struct LayoutCase
{
    std::string name;
    std::size_t actual;
    std::size_t on64Bit;
    std::size_t on32Bit;
};

// Kept as written: one case per line, as the table reads.
// clang-format off
#define SIZE(type, on64, on32) LayoutCase { "sizeof " #type, sizeof (Vst2::type), on64, on32 }
#define FIELD(type, field, on64, on32) LayoutCase { #type "::" #field, offsetof (Vst2::type, field), on64, on32 }

const std::vector<LayoutCase> layoutCases {
    SIZE (AEffect, 192, 144),
    FIELD (AEffect, flags, 56, 36),
    FIELD (AEffect, resvd1, 64, 40),
    FIELD (AEffect, initialDelay, 80, 48),
    FIELD (AEffect, ioRatio, 92, 60),
    FIELD (AEffect, object, 96, 64),
    FIELD (AEffect, uniqueID, 112, 72),
    FIELD (AEffect, version, 116, 76),
    FIELD (AEffect, processReplacing, 120, 80),
    FIELD (AEffect, processDoubleReplacing, 128, 84),
    FIELD (AEffect, future, 136, 88),

    SIZE (ERect, 8, 8),

    SIZE (VstEvent, 32, 32),
    SIZE (VstEvents, 32, 16),
    FIELD (VstEvents, events, 16, 8),
    SIZE (VstMidiEvent, 32, 32),
    FIELD (VstMidiEvent, noteLength, 16, 16),
    FIELD (VstMidiEvent, noteOffset, 20, 20),
    FIELD (VstMidiEvent, midiData, 24, 24),
    FIELD (VstMidiEvent, detune, 28, 28),
    FIELD (VstMidiEvent, noteOffVelocity, 29, 29),
    SIZE (VstMidiSysexEvent, 48, 32),
    FIELD (VstMidiSysexEvent, sysexDump, 32, 24),

    SIZE (VstTimeInfo, 88, 88),
    FIELD (VstTimeInfo, timeSigNumerator, 64, 64),
    FIELD (VstTimeInfo, smpteOffset, 72, 72),
    FIELD (VstTimeInfo, smpteFrameRate, 76, 76),
    FIELD (VstTimeInfo, samplesToNextClock, 80, 80),
    FIELD (VstTimeInfo, flags, 84, 84),

    SIZE (VstPinProperties, 128, 128),
    FIELD (VstPinProperties, flags, 64, 64),
    FIELD (VstPinProperties, arrangementType, 68, 68),
    FIELD (VstPinProperties, shortLabel, 72, 72),

    SIZE (VstParameterProperties, 152, 152),
    FIELD (VstParameterProperties, label, 12, 12),
    FIELD (VstParameterProperties, flags, 76, 76),
    FIELD (VstParameterProperties, shortLabel, 96, 96),
    FIELD (VstParameterProperties, displayIndex, 104, 104),
    FIELD (VstParameterProperties, categoryLabel, 112, 112),

    SIZE (VstSpeakerProperties, 112, 112),
    FIELD (VstSpeakerProperties, name, 16, 16),
    FIELD (VstSpeakerProperties, type, 80, 80),
    SIZE (VstSpeakerArrangement, 8 + 8 * 112, 8 + 8 * 112),

    SIZE (VstVariableIo, 40, 24),
};

#undef SIZE
#undef FIELD
// clang-format on

TEST(AbiLayout, StructsHaveTheLayoutHostsUse)
{
    for (const auto& c : layoutCases)
        EXPECT_EQ(c.actual, sizeof(void*) == 8 ? c.on64Bit : c.on32Bit) << c.name;
}

} // namespace

// Compares every constant and every struct offset that both our headers and
// fst-dev define. fst-dev was written independently, so agreement on a value
// is evidence that it is the one hosts use. fst-dev gives the values it does
// not know a placeholder (100000 + line, or 0 for flags); those rows are
// listed as unknown and only checked to still be placeholders, so that a
// newer fst-dev that learns them shows up here.
//
// fst-dev's own guesses that differ from what hosts use are not compared:
// kVstMaxProgNameLen (25), kVstMaxVendorStrLen and kVstMaxProductStrLen (128),
// the member order of VstMidiEvent after flags, VstTimeInfo's smpteOffset
// and smpteFrameRate, AEffect::flags (pointer-sized there), and the sizes of AEffect,
// VstEvent, VstEvents, VstPinProperties and VstSpeakerArrangement, which
// fst-dev leaves short or open-ended. Those values are checked on their own
// in AbiLayoutTest.cpp.

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Both headers are included inside namespaces, the way JUCE includes ours,
// with a global AEffect already declared, as JUCE's own headers do.
struct AEffect;

namespace ours
{
#include "pluginterfaces/vst2.x/aeffect.h"
#include "pluginterfaces/vst2.x/aeffectx.h"
// Kept as a constant because a macro pays no heed to namespaces: once kVstVersion is defined as
// one, ours::kVstVersion cannot be told apart from fst-dev's. It has to be read here, before the
// #undef below drops the name.
constexpr long long vstVersion = kVstVersion;
} // namespace ours

#ifndef TANGLO_VST2_AEFFECTX_H
#error "the include path must reach the project's own headers, not a system copy"
#endif

#undef kVstVersion
// Has to stand before fst.h is included, as a macro defined later could not change how that header
// declares its names.
#define FST_DONT_DEPRECATE_UNKNOWN 1
namespace fst
{
#include <pluginterfaces/fst/fst.h>
// The #undef above keeps our macro out of this namespace, so the vstVersion row compares two
// separately defined numbers and not one number with itself.
constexpr long long vstVersion = kVstVersion;
} // namespace fst

namespace
{

// Decides which of the two constant tests looks at a row; each row is checked by exactly one of
// them.
enum class Fst
{
    // fst-dev has a real value, so ours must equal it.
    knows,
    // fst-dev has only a placeholder. Our value is carried along but not compared, so a mistake in
    // it does not show up in this file.
    unknown
};

// One constant as both headers define it. The macros below build the rows, so the name, the two
// values and the expectation come from a single mention of the constant.
struct ValueCase
{
    // Text of the macro argument, printed when a check fails; the numbers alone would not tell
    // which constant is meant. SAME_AS stores our spelling.
    std::string name;
    // Widened to long long because ours::x and fst::x may belong to unrelated enum types; after
    // the cast both sides are plain numbers that EXPECT_EQ can compare. The type also has room for
    // negative values and for flags that use bit 31.
    long long ours;
    // For an unknown row this is the placeholder, not a value to copy into our headers.
    long long fst;
    // Set by the choice of macro, not worked out from the value. Zero can be a real value (effOpen
    // is 0) as well as a placeholder, so the number alone could not decide it.
    Fst fstKnowledge;
};

// Kept as written: one case per line, as the table reads.
// clang-format off
#define SAME(name) ValueCase { #name, (long long) ours::name, (long long) fst::name, Fst::knows }
// For a value the two headers name differently, such as effGetMidiKeyName. An argument next to ::
// is macro-expanded first, so a constant that is itself a macro would turn into ours:: followed by
// a number and fail to compile; that is why the version goes through vstVersion.
#define SAME_AS(ourName, fstName) ValueCase { #ourName, (long long) ours::ourName, (long long) fst::fstName, Fst::knows }
// Still reads fst::name, so the name must exist in fst.h. If fst-dev drops or renames it, the
// build stops here rather than the row passing unnoticed.
#define UNKNOWN_TO_FST(name) ValueCase { #name, (long long) ours::name, (long long) fst::name, Fst::unknown }

// Built before main runs and only read afterwards, so the order of rows matters just for reading.
// To add a constant, look up its value in fst.h: use SAME for a real value and UNKNOWN_TO_FST for
// a placeholder. A constant in the wrong group fails its test in most cases: a real 24 listed as
// unknown is not a placeholder, and a placeholder of 100321 listed with SAME does not equal our
// value.
const std::vector<ValueCase> valueCases {
    SAME_AS (vstVersion, vstVersion),
    SAME (kEffectMagic),

    // Dispatcher opcodes.
    SAME (effOpen), SAME (effClose), SAME (effSetProgram), SAME (effGetProgram),
    SAME (effSetProgramName), SAME (effGetProgramName), SAME (effGetParamLabel),
    SAME (effGetParamDisplay), SAME (effGetParamName), SAME (effSetSampleRate),
    SAME (effSetBlockSize), SAME (effMainsChanged), SAME (effEditGetRect), SAME (effEditOpen),
    SAME (effEditClose), SAME (effEditIdle), SAME (effIdentify), SAME (effGetChunk),
    SAME (effSetChunk), SAME (effProcessEvents), SAME (effCanBeAutomated),
    SAME (effString2Parameter), SAME (effGetProgramNameIndexed), SAME (effGetInputProperties),
    SAME (effGetOutputProperties), SAME (effGetPlugCategory), SAME (effSetSpeakerArrangement),
    SAME (effGetEffectName), SAME (effGetVendorString), SAME (effGetProductString),
    SAME (effGetVendorVersion), SAME (effVendorSpecific), SAME (effCanDo), SAME (effGetVstVersion),
    SAME (effGetCurrentMidiProgram), SAME_AS (effGetMidiKeyName, fst_effGetMidiNoteName),
    SAME (effGetSpeakerArrangement), SAME (effShellGetNextPlugin), SAME (effStartProcess),
    SAME (effStopProcess), SAME (effSetTotalSampleToProcess), SAME (effSetProcessPrecision),
    UNKNOWN_TO_FST (effKeysRequired), UNKNOWN_TO_FST (effEditDraw), UNKNOWN_TO_FST (effEditMouse),
    UNKNOWN_TO_FST (effEditSleep), UNKNOWN_TO_FST (effEditTop),
    UNKNOWN_TO_FST (effGetNumMidiInputChannels), UNKNOWN_TO_FST (effGetNumMidiOutputChannels),
    UNKNOWN_TO_FST (effSetBypass), UNKNOWN_TO_FST (effGetTailSize), UNKNOWN_TO_FST (effConnectInput),
    UNKNOWN_TO_FST (effConnectOutput), UNKNOWN_TO_FST (effIdle), UNKNOWN_TO_FST (effBeginSetProgram),
    UNKNOWN_TO_FST (effEndSetProgram),

    // Host callback opcodes.
    SAME (audioMasterAutomate), SAME (audioMasterVersion), SAME (audioMasterCurrentId),
    SAME (audioMasterWantMidi), SAME (audioMasterGetTime), SAME (audioMasterProcessEvents),
    SAME (audioMasterTempoAt), SAME (audioMasterSizeWindow), SAME (audioMasterGetSampleRate),
    SAME (audioMasterGetBlockSize), SAME (audioMasterGetCurrentProcessLevel),
    SAME (audioMasterGetVendorString), SAME (audioMasterGetProductString),
    SAME (audioMasterGetVendorVersion), SAME (audioMasterCanDo), SAME (audioMasterBeginEdit),
    SAME (audioMasterEndEdit),
    UNKNOWN_TO_FST (audioMasterIdle), UNKNOWN_TO_FST (audioMasterPinConnected),
    UNKNOWN_TO_FST (audioMasterSetTime), UNKNOWN_TO_FST (audioMasterGetNumAutomatableParameters),
    UNKNOWN_TO_FST (audioMasterGetParameterQuantization), UNKNOWN_TO_FST (audioMasterIOChanged),
    UNKNOWN_TO_FST (audioMasterNeedIdle), UNKNOWN_TO_FST (audioMasterGetInputLatency),
    UNKNOWN_TO_FST (audioMasterGetOutputLatency), UNKNOWN_TO_FST (audioMasterGetPreviousPlug),
    UNKNOWN_TO_FST (audioMasterGetNextPlug), UNKNOWN_TO_FST (audioMasterWillReplaceOrAccumulate),
    UNKNOWN_TO_FST (audioMasterGetAutomationState), UNKNOWN_TO_FST (audioMasterOfflineStart),
    UNKNOWN_TO_FST (audioMasterOfflineRead), UNKNOWN_TO_FST (audioMasterOfflineWrite),
    UNKNOWN_TO_FST (audioMasterOfflineGetCurrentPass),
    UNKNOWN_TO_FST (audioMasterOfflineGetCurrentMetaPass),
    UNKNOWN_TO_FST (audioMasterSetOutputSampleRate),
    UNKNOWN_TO_FST (audioMasterGetOutputSpeakerArrangement), UNKNOWN_TO_FST (audioMasterVendorSpecific),
    UNKNOWN_TO_FST (audioMasterSetIcon), UNKNOWN_TO_FST (audioMasterGetLanguage),
    UNKNOWN_TO_FST (audioMasterOpenWindow), UNKNOWN_TO_FST (audioMasterCloseWindow),
    UNKNOWN_TO_FST (audioMasterGetDirectory), UNKNOWN_TO_FST (audioMasterUpdateDisplay),
    UNKNOWN_TO_FST (audioMasterOpenFileSelector), UNKNOWN_TO_FST (audioMasterCloseFileSelector),
    UNKNOWN_TO_FST (audioMasterEditFile), UNKNOWN_TO_FST (audioMasterGetChunkFile),
    UNKNOWN_TO_FST (audioMasterGetInputSpeakerArrangement),

    // Effect flags and categories.
    SAME (effFlagsHasEditor), SAME (effFlagsCanReplacing), SAME (effFlagsProgramChunks),
    SAME (effFlagsIsSynth), SAME (effFlagsNoSoundInStop), SAME (effFlagsCanDoubleReplacing),
    SAME (kPlugCategUnknown), SAME (kPlugCategEffect), SAME (kPlugCategSynth),
    SAME (kPlugCategAnalysis), SAME (kPlugCategMastering), SAME (kPlugCategSpacializer),
    SAME (kPlugCategRoomFx), SAME (kPlugSurroundFx), SAME (kPlugCategRestoration),
    SAME (kPlugCategOfflineProcess), SAME (kPlugCategShell), SAME (kPlugCategGenerator),
    SAME (kPlugCategMaxCount),

    // Speakers and arrangements.
    SAME (kSpeakerArrUserDefined), SAME (kSpeakerArrEmpty), SAME (kSpeakerArrMono),
    SAME (kSpeakerArrStereo), SAME (kSpeakerArr102), SAME (kSpeakerM), SAME (kSpeakerL),
    SAME (kSpeakerR),
    UNKNOWN_TO_FST (kSpeakerArrStereoSurround), UNKNOWN_TO_FST (kSpeakerArrStereoCenter),
    UNKNOWN_TO_FST (kSpeakerArrStereoSide), UNKNOWN_TO_FST (kSpeakerArrStereoCLfe),
    UNKNOWN_TO_FST (kSpeakerArr30Cine), UNKNOWN_TO_FST (kSpeakerArr30Music),
    UNKNOWN_TO_FST (kSpeakerArr31Cine), UNKNOWN_TO_FST (kSpeakerArr31Music),
    UNKNOWN_TO_FST (kSpeakerArr40Cine), UNKNOWN_TO_FST (kSpeakerArr40Music),
    UNKNOWN_TO_FST (kSpeakerArr41Cine), UNKNOWN_TO_FST (kSpeakerArr41Music),
    UNKNOWN_TO_FST (kSpeakerArr50), UNKNOWN_TO_FST (kSpeakerArr51),
    UNKNOWN_TO_FST (kSpeakerArr60Cine), UNKNOWN_TO_FST (kSpeakerArr60Music),
    UNKNOWN_TO_FST (kSpeakerArr61Cine), UNKNOWN_TO_FST (kSpeakerArr61Music),
    UNKNOWN_TO_FST (kSpeakerArr70Cine), UNKNOWN_TO_FST (kSpeakerArr70Music),
    UNKNOWN_TO_FST (kSpeakerArr71Cine), UNKNOWN_TO_FST (kSpeakerArr71Music),
    UNKNOWN_TO_FST (kSpeakerArr80Cine), UNKNOWN_TO_FST (kSpeakerArr80Music),
    UNKNOWN_TO_FST (kSpeakerArr81Cine), UNKNOWN_TO_FST (kSpeakerArr81Music),
    UNKNOWN_TO_FST (kSpeakerC), UNKNOWN_TO_FST (kSpeakerLfe), UNKNOWN_TO_FST (kSpeakerLs),
    UNKNOWN_TO_FST (kSpeakerRs), UNKNOWN_TO_FST (kSpeakerLc), UNKNOWN_TO_FST (kSpeakerRc),
    UNKNOWN_TO_FST (kSpeakerS), UNKNOWN_TO_FST (kSpeakerSl), UNKNOWN_TO_FST (kSpeakerSr),
    UNKNOWN_TO_FST (kSpeakerTm), UNKNOWN_TO_FST (kSpeakerTfl), UNKNOWN_TO_FST (kSpeakerTfc),
    UNKNOWN_TO_FST (kSpeakerTfr), UNKNOWN_TO_FST (kSpeakerTrl), UNKNOWN_TO_FST (kSpeakerTrc),
    UNKNOWN_TO_FST (kSpeakerTrr), UNKNOWN_TO_FST (kSpeakerLfe2), UNKNOWN_TO_FST (kSpeakerUndefined),

    // Time information.
    SAME (kVstTransportChanged), SAME (kVstTransportPlaying), SAME (kVstTransportCycleActive),
    SAME (kVstTransportRecording), SAME (kVstNanosValid), SAME (kVstPpqPosValid),
    SAME (kVstTempoValid), SAME (kVstBarsValid), SAME (kVstCyclePosValid), SAME (kVstTimeSigValid),
    SAME (kVstSmpteValid), SAME (kVstClockValid),
    UNKNOWN_TO_FST (kVstAutomationReading), UNKNOWN_TO_FST (kVstAutomationWriting),
    UNKNOWN_TO_FST (kVstSmpte24fps), UNKNOWN_TO_FST (kVstSmpte25fps),
    UNKNOWN_TO_FST (kVstSmpte2997fps), UNKNOWN_TO_FST (kVstSmpte30fps),
    UNKNOWN_TO_FST (kVstSmpte2997dfps), UNKNOWN_TO_FST (kVstSmpte30dfps),
    UNKNOWN_TO_FST (kVstSmpteFilm16mm), UNKNOWN_TO_FST (kVstSmpteFilm35mm),
    UNKNOWN_TO_FST (kVstSmpte239fps), UNKNOWN_TO_FST (kVstSmpte249fps),
    UNKNOWN_TO_FST (kVstSmpte599fps), UNKNOWN_TO_FST (kVstSmpte60fps),

    // Other constants.
    SAME (kVstMaxLabelLen), SAME (kVstMaxShortLabelLen), SAME (kVstMaxParamStrLen),
    SAME (kVstProcessPrecision32), SAME (kVstProcessPrecision64), SAME (kVstMidiType),
    SAME (kVstSysExType), SAME (kVstProcessLevelUnknown), SAME (kVstProcessLevelRealtime),
    SAME (kVstProcessLevelOffline),
    UNKNOWN_TO_FST (kVstProcessLevelUser), UNKNOWN_TO_FST (kVstLangEnglish),
    UNKNOWN_TO_FST (kVstAutomationUnsupported), UNKNOWN_TO_FST (kVstPinIsActive),
    UNKNOWN_TO_FST (kVstPinUseSpeaker), UNKNOWN_TO_FST (kVstPinIsStereo),
};

#undef SAME
#undef SAME_AS
#undef UNKNOWN_TO_FST
// clang-format on

bool isFstPlaceholder(long long value)
{
    // Takes in both kinds of placeholder: 0 for flags, and 100000 plus a line number for the rest.
    // So 0 and 100321 give true, while 24 and -1 give false. The result means something only for
    // rows marked unknown, since a known constant may be 0 too.
    return value == 0 || value >= 100000;
}

// A failure here means the two headers contradict each other on a value that fst-dev states for
// real.
TEST(AbiAgainstFst, ConstantsThatBothKnowAgree)
{
    // Walks the whole table and skips the unknown rows, whose placeholders would never match a
    // real value of ours.
    for (const auto& c : valueCases)
    {
        if (c.fstKnowledge == Fst::knows)
        {
            // EXPECT_EQ rather than ASSERT_EQ, so one mismatch does not end the loop and a single
            // run lists every constant that differs.
            EXPECT_EQ(c.ours, c.fst) << c.name;
        }
    }
}

// A failure here does not say that our header is wrong. It says that fst-dev has changed and the
// row can now do more: move it from UNKNOWN_TO_FST to SAME, and the test above compares the
// values.
TEST(AbiAgainstFst, ConstantsListedAsUnknownAreStillPlaceholdersInFst)
{
    for (const auto& c : valueCases)
    {
        // The reverse of the filter in the test above, so the two tests together cover the table
        // without overlap.
        if (c.fstKnowledge == Fst::unknown)
        {
            // Looks at fst-dev's number only. The message prints it, so the new value can be held
            // against ours without opening fst.h.
            EXPECT_TRUE(isFstPlaceholder(c.fst))
                << c.name << ": fst-dev now defines it as " << c.fst << "; compare it instead";
        }
    }
}

// One byte offset or struct size as each header gives it to this compiler. No expected number is
// stored, so the same rows serve 32-bit and 64-bit builds; agreement is all they can show, while
// AbiLayoutTest.cpp holds the fixed numbers.
struct LayoutCase
{
    // Reads "type::field" for an offset and "sizeof type" for a size, which tells the two kinds of
    // row apart in a failure message.
    std::string name;
    std::size_t ours;
    std::size_t fst;
};

// Kept as written: one case per line, as the table reads.
// clang-format off
#define FIELD(type, field) LayoutCase { #type "::" #field, offsetof (ours::type, field), offsetof (fst::type, field) }
// Offsets say nothing about what follows the last listed member; the total size also catches an
// extra member or different padding at the end. It is used only for structs that fst-dev defines
// in full.
#define SIZE(type) LayoutCase { "sizeof " #type, sizeof (ours::type), sizeof (fst::type) }

// A member that is missing or has the wrong width shifts those after it, so one mistake can fail
// several rows; begin with the first that fails. AEffect::flags is left out because fst-dev makes
// it pointer-sized, yet the members after it still have to agree: on 64-bit it starts at 56, and
// eight bytes lead to 64, where resvd1 lies in ours as well. On 32-bit the same sum is 36 + 4 =
// 40.
const std::vector<LayoutCase> layoutCases {
    FIELD (AEffect, magic), FIELD (AEffect, dispatcher), FIELD (AEffect, process),
    FIELD (AEffect, setParameter), FIELD (AEffect, getParameter), FIELD (AEffect, numPrograms),
    FIELD (AEffect, numParams), FIELD (AEffect, numInputs), FIELD (AEffect, numOutputs),
    FIELD (AEffect, resvd1), FIELD (AEffect, resvd2), FIELD (AEffect, initialDelay),
    FIELD (AEffect, object), FIELD (AEffect, user), FIELD (AEffect, uniqueID), FIELD (AEffect, version),
    FIELD (AEffect, processReplacing), FIELD (AEffect, processDoubleReplacing),

    FIELD (ERect, top), FIELD (ERect, left), FIELD (ERect, bottom), FIELD (ERect, right), SIZE (ERect),

    FIELD (VstEvent, type), FIELD (VstEvent, byteSize), FIELD (VstEvent, deltaFrames), FIELD (VstEvent, flags),
    FIELD (VstEvents, numEvents), FIELD (VstEvents, events),
    FIELD (VstMidiEvent, type), FIELD (VstMidiEvent, byteSize), FIELD (VstMidiEvent, deltaFrames),
    FIELD (VstMidiEvent, flags), FIELD (VstMidiEvent, midiData), SIZE (VstMidiEvent),
    FIELD (VstMidiSysexEvent, type), FIELD (VstMidiSysexEvent, byteSize),
    FIELD (VstMidiSysexEvent, deltaFrames), FIELD (VstMidiSysexEvent, flags),
    FIELD (VstMidiSysexEvent, dumpBytes), FIELD (VstMidiSysexEvent, resvd1),
    FIELD (VstMidiSysexEvent, sysexDump), FIELD (VstMidiSysexEvent, resvd2), SIZE (VstMidiSysexEvent),

    FIELD (VstTimeInfo, samplePos), FIELD (VstTimeInfo, sampleRate), FIELD (VstTimeInfo, nanoSeconds),
    FIELD (VstTimeInfo, ppqPos), FIELD (VstTimeInfo, tempo), FIELD (VstTimeInfo, barStartPos),
    FIELD (VstTimeInfo, cycleStartPos), FIELD (VstTimeInfo, cycleEndPos),
    FIELD (VstTimeInfo, timeSigNumerator), FIELD (VstTimeInfo, timeSigDenominator),
    FIELD (VstTimeInfo, samplesToNextClock), FIELD (VstTimeInfo, flags),

    FIELD (VstPinProperties, label), FIELD (VstPinProperties, flags),
    FIELD (VstPinProperties, arrangementType), FIELD (VstPinProperties, shortLabel),

    FIELD (VstSpeakerProperties, azimuth), FIELD (VstSpeakerProperties, elevation),
    FIELD (VstSpeakerProperties, radius), FIELD (VstSpeakerProperties, reserved),
    FIELD (VstSpeakerProperties, name), FIELD (VstSpeakerProperties, type), SIZE (VstSpeakerProperties),
    FIELD (VstSpeakerArrangement, type), FIELD (VstSpeakerArrangement, numChannels),
    FIELD (VstSpeakerArrangement, speakers),
};

#undef FIELD
#undef SIZE
// clang-format on

TEST(AbiAgainstFst, StructLayoutsThatBothDefineAgree)
{
    // There is no unknown group here: a member that fst-dev lacks or places differently is left
    // out of the table, so every row has to match.
    for (const auto& c : layoutCases)
        EXPECT_EQ(c.ours, c.fst) << c.name;
}

} // namespace

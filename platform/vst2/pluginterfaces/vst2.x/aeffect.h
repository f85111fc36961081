// Core of the VST 2 binary interface between a host and a plug-in: the
// effect record, the calling convention, the integer types and the opcodes of
// the basic dispatcher.
//
// Written for this project from the binary interface as hosts use it. The
// values and layouts are what existing hosts put on the wire; changing any of
// them makes a host talk past the plug-in.
//
// JUCE includes this file inside `namespace Vst2 { ... }`, so it opens no
// namespace and includes no other header: it must compile wherever it is put.

#ifndef TANGLO_VST2_AEFFECT_H
#define TANGLO_VST2_AEFFECT_H

// Hosts on Windows call with the C calling convention and lay the structures
// out with 8-byte packing; elsewhere the platform's natural layout is used.
#ifndef VSTCALLBACK
#if defined(_WIN32)
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif
#endif

#if defined(_WIN32)
#pragma pack(push, 8)
#endif

// The version a 2.4 plug-in reports for effGetVstVersion. A macro, because
// callers use it outside the namespace the interface lives in.
#define kVstVersion 2400

typedef short VstInt16;
typedef int VstInt32;
typedef long long VstInt64;

// Pointer-sized signed integer: the dispatcher's value argument and result.
#if defined(_WIN64) || (defined(__SIZEOF_POINTER__) && __SIZEOF_POINTER__ == 8)
typedef VstInt64 VstIntPtr;
#else
typedef VstInt32 VstIntPtr;
#endif

static_assert(sizeof(VstInt16) == 2, "VstInt16 must have 16 bits");
static_assert(sizeof(VstInt32) == 4, "VstInt32 must have 32 bits");
static_assert(sizeof(VstInt64) == 8, "VstInt64 must have 64 bits");
static_assert(sizeof(VstIntPtr) == sizeof(void*), "VstIntPtr must be pointer-sized");

// A stand-alone declaration, so that the name is declared in the enclosing
// namespace even when a global AEffect is already visible.
struct AEffect;

typedef VstIntPtr(VSTCALLBACK* audioMasterCallback)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                    void* ptr, float opt);
typedef VstIntPtr(VSTCALLBACK* AEffectDispatcherProc)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                      void* ptr, float opt);
typedef void(VSTCALLBACK* AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
typedef void(VSTCALLBACK* AEffectProcessDoubleProc)(AEffect* effect, double** inputs, double** outputs,
                                                    VstInt32 sampleFrames);
typedef void(VSTCALLBACK* AEffectSetParameterProc)(AEffect* effect, VstInt32 index, float parameter);
typedef float(VSTCALLBACK* AEffectGetParameterProc)(AEffect* effect, VstInt32 index);

// 'VstP' as a big-endian character code: the first field of every effect record.
enum
{
    kEffectMagic = 0x56737450
};

// The effect record a plug-in's entry point returns.
struct AEffect
{
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process; // accumulating processing, obsolete since 2.4
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;

    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags; // VstAEffectFlags

    VstIntPtr resvd1; // reserved for the host
    VstIntPtr resvd2;

    VstInt32 initialDelay;  // latency in samples
    VstInt32 realQualities; // obsolete
    VstInt32 offQualities;  // obsolete
    float ioRatio;          // obsolete

    void* object; // the plug-in's own object
    void* user;   // free for the host

    VstInt32 uniqueID;
    VstInt32 version;

    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;

    char future[56];
};

enum VstAEffectFlags
{
    effFlagsHasEditor = 1 << 0,
    effFlagsHasClip = 1 << 1, // obsolete
    effFlagsHasVu = 1 << 2,   // obsolete
    effFlagsCanMono = 1 << 3, // obsolete
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsExtIsAsync = 1 << 10,   // obsolete
    effFlagsExtHasBuffer = 1 << 11, // obsolete
    effFlagsCanDoubleReplacing = 1 << 12
};

// Host to plug-in, through AEffect::dispatcher (first group).
enum AEffectOpcodes
{
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effGetVu = 9,          // obsolete
    effSetSampleRate = 10, // opt: the rate
    effSetBlockSize = 11,  // value: the largest block
    effMainsChanged = 12,  // value: 0 suspend, 1 resume
    effEditGetRect = 13,   // ptr: ERect**
    effEditOpen = 14,      // ptr: the parent window
    effEditClose = 15,
    effEditDraw = 16,  // obsolete
    effEditMouse = 17, // obsolete
    effEditKey = 18,   // obsolete
    effEditIdle = 19,
    effEditTop = 20,   // obsolete
    effEditSleep = 21, // obsolete
    effIdentify = 22,  // obsolete
    effGetChunk = 23,  // ptr: void**, index: 0 bank, 1 program; returns the size
    effSetChunk = 24,  // ptr: the data, value: its size, index as for effGetChunk

    effNumOpcodes = 25
};

// Plug-in to host, through the audioMasterCallback (first group).
enum AudioMasterOpcodes
{
    audioMasterAutomate = 0, // index: parameter, opt: normalised value
    audioMasterVersion = 1,  // returns the host's VST version; 0 means none
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterPinConnected = 4 // obsolete
};

// String lengths the host provides room for, without the terminating zero.
enum VstStringConstants
{
    kVstMaxProgNameLen = 24,
    kVstMaxParamStrLen = 8,
    kVstMaxVendorStrLen = 64,
    kVstMaxProductStrLen = 64,
    kVstMaxEffectNameLen = 32
};

// Editor bounds in pixels, as effEditGetRect hands them over.
struct ERect
{
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

// Hosts built with other compilers lay these out the same way; a build whose
// packing differs must not get as far as a plug-in binary.
static_assert(sizeof(AEffect) == (sizeof(void*) == 8 ? 192 : 144), "AEffect layout");
static_assert(sizeof(ERect) == 8, "ERect layout");

#if defined(_WIN32)
#pragma pack(pop)
#endif

#endif

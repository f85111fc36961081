// The library's entry point. JUCE's own is built under the name
// juceVSTPluginMain (see cmake/TangloPlugin.cmake); the host reaches the
// effect it makes only through the guard.
#include "processor/vst2/HostCallGuard.h"

#if defined(_WIN32)
#define TANGLO_ENTRY_POINT extern "C" __declspec(dllexport)
#else
#define TANGLO_ENTRY_POINT extern "C" __attribute__((visibility("default")))
#endif

extern "C" Vst2::AEffect* juceVSTPluginMain(Vst2::audioMasterCallback audioMaster);

TANGLO_ENTRY_POINT Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback audioMaster);

TANGLO_ENTRY_POINT Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback audioMaster)
{
    return QVA::guardHostCalls(juceVSTPluginMain(audioMaster));
}

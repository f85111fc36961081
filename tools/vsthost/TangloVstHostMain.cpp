// tanglo-vsthost: loads a VST 2 plug-in and prints what a host sees of it,
// its identity, its parameters and its programs.
//
//   tanglo-vsthost [--version-answer N] PLUGIN.so

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/vsthost/VstHost.h"

namespace
{
// Returns the exit code as well, so that main can leave with one statement; 2 keeps a wrong
// command line apart from a failed load, which gives 1.
int usage()
{
    std::fprintf(stderr, "usage: tanglo-vsthost [--version-answer N] PLUGIN.so\n");
    return 2;
}

struct FlagName
{
    std::int32_t flag;
    const char* name;
};

// The order here is the order of printing. A flag bit without an entry in this table does not show
// in the output.
const FlagName flagNames[] = {
    { Vst2::effFlagsHasEditor, "editor" },
    { Vst2::effFlagsCanReplacing, "replacing" },
    { Vst2::effFlagsCanDoubleReplacing, "double-replacing" },
    { Vst2::effFlagsProgramChunks, "chunks" },
    { Vst2::effFlagsIsSynth, "synth" },
    { Vst2::effFlagsNoSoundInStop, "no-sound-in-stop" },
};

void printIdentity(const QVA::PluginIdentity& id)
{
    std::printf("name:        %s\n", id.effectName.c_str());
    std::printf("vendor:      %s\n", id.vendor.c_str());
    std::printf("product:     %s\n", id.product.c_str());
    std::printf("unique ID:   '%s' (0x%08x)\n", QVA::fourCharacterCode(id.uniqueID).c_str(),
                static_cast<unsigned>(id.uniqueID));
    std::printf("version:     0x%x (vendor version 0x%llx)\n", static_cast<unsigned>(id.version),
                static_cast<unsigned long long>(id.vendorVersion));
    // VstIntPtr follows the pointer size, so the cast makes the argument match %lld on 32-bit and
    // 64-bit builds alike.
    std::printf("VST version: %lld\n", static_cast<long long>(id.vstVersion));
    std::printf("category:    %lld\n", static_cast<long long>(id.category));
    std::printf("channels:    %d in, %d out, latency %d\n", id.numInputs, id.numOutputs, id.initialDelay);
    std::printf("flags:      ");
    // Each name brings its own leading space, so a plug-in with none of these flags leaves just
    // the heading.
    for (const auto& f : flagNames)
        if ((id.flags & f.flag) != 0)
            std::printf(" %s", f.name);
    std::printf("\n");
}

void printParameters(QVA::VstHost& host, int count)
{
    std::printf("parameters:  %d\n", count);
    for (int i = 0; i < count; ++i)
    {
        // Fetched first because it decides the separator: display "0.5" with label "s" prints "0.5
        // s", while an empty label adds no trailing space.
        const auto label = host.parameterLabel(i);
        std::printf("  %2d  %-16s %s%s%s  (%.4f)\n", i, host.parameterName(i).c_str(), host.parameterDisplay(i).c_str(),
                    label.empty() ? "" : " ", label.c_str(), static_cast<double>(host.getParameter(i)));
    }
}

void printPrograms(QVA::VstHost& host, int count)
{
    std::printf("programs:    %d (current %d)\n", count, host.currentProgram());
    // Names are asked for by index, so listing them selects no program and the current one stays
    // as printed above.
    for (int i = 0; i < count; ++i)
        std::printf("  %2d  %s\n", i, host.programName(i).c_str());
}
} // namespace

int main(int argc, char** argv)
{
    QVA::HostSettings settings;
    std::string path;

    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // The option needs a value after it. As the last argument it falls through to usage,
        // because a path may not start with two dashes; a second path ends there too.
        if (argument == "--version-answer" && i + 1 < argc)
            settings.versionAnswer = std::strtoll(argv[++i], nullptr, 10);
        else if (path.empty() && argument.rfind("--", 0) != 0)
            path = argument;
        else
            return usage();
    }

    if (path.empty())
        return usage();

    std::string error;
    auto host = QVA::VstHost::load(path, settings, error);
    if (host == nullptr)
    {
        std::fprintf(stderr, "tanglo-vsthost: %s\n", error.c_str());
        return 1;
    }

    // The queries have to lie between open and close, since close gives up the effect record they
    // read. No audio is processed, so the plug-in is never resumed.
    host->open();
    const auto id = host->identity();
    printIdentity(id);
    printParameters(*host, id.numParams);
    printPrograms(*host, id.numPrograms);
    host->close();
    return 0;
}

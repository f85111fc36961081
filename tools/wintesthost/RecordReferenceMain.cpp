// tanglo-reference: plays the cross-build scenario on a plug-in (the Linux
// build) and writes the transcript that the Windows test host compares each
// Windows build with.
//
//   tanglo-reference PLUGIN FOLDER

#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/wintesthost/CrossBuildScenario.h"
#include "tools/wintesthost/TranscriptFiles.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: tanglo-reference PLUGIN FOLDER\n");
        return 2;
    }
    try
    {
        std::filesystem::create_directories(argv[2]);
        QVA::TranscriptFiles::write(QVA::CrossBuildScenario::record(argv[1]), argv[2]);
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "tanglo-reference: %s\n", failure.what());
        return 1;
    }
    return 0;
}

// Entry point of the Windows test host:
//   <program> [gtest options] PLUGIN.dll REFERENCE-FOLDER

#include <cstdio>

#include <gtest/gtest.h>

#include "tools/wintesthost/WindowsTestArguments.h"

namespace
{
std::string plugin;
std::string reference;
} // namespace

namespace QVA::WindowsTestArguments
{
const std::string& pluginPath()
{
    return plugin;
}

const std::string& referenceFolder()
{
    return reference;
}
} // namespace QVA::WindowsTestArguments

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s [gtest options] PLUGIN.dll REFERENCE-FOLDER\n", argv[0]);
        return 2;
    }
    plugin = argv[1];
    reference = argv[2];
    return RUN_ALL_TESTS();
}

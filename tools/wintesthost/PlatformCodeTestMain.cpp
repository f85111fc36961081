// Entry point of the test program that runs the plug-in's own code (linked
// in, not loaded as a DLL) on Windows:
//   <program> [gtest options] REFERENCE-FOLDER

#include <cstdio>

#include <gtest/gtest.h>

#include "tools/wintesthost/WindowsTestArguments.h"

namespace
{
std::string reference;
} // namespace

namespace QVA::WindowsTestArguments
{
const std::string& referenceFolder()
{
    return reference;
}
} // namespace QVA::WindowsTestArguments

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s [gtest options] REFERENCE-FOLDER\n", argv[0]);
        return 2;
    }
    reference = argv[1];
    return RUN_ALL_TESTS();
}

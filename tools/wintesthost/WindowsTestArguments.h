#pragma once

#include <string>

// The command line of the Windows test programs after GoogleTest has taken
// its own options. The test host gets the plug-in DLL and the folder of the
// Linux build's reference; the plug-in code tests get the folder only.
namespace QVA::WindowsTestArguments
{
const std::string& pluginPath();
const std::string& referenceFolder();
} // namespace QVA::WindowsTestArguments

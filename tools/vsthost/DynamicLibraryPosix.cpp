#include "tools/vsthost/DynamicLibrary.h"

#include <dlfcn.h>

namespace QVA
{
std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& path, std::string& error)
{
    // Unlike the default search, a name without a slash is taken as a file in
    // the working directory, which is what a user of a host expects.
    const auto fileName = path.find('/') == std::string::npos ? "./" + path : path;

    if (auto* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL))
        return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));

    const char* message = dlerror();
    error = message != nullptr ? message : "cannot load " + path;
    return nullptr;
}

DynamicLibrary::DynamicLibrary(void* nativeHandle) : handle(nativeHandle)
{
}

DynamicLibrary::~DynamicLibrary()
{
    dlclose(handle);
}

void* DynamicLibrary::findSymbol(const char* name) const
{
    return dlsym(handle, name);
}
} // namespace QVA

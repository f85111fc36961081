#pragma once

#include <memory>
#include <string>

namespace QVA
{
// A loaded shared library. The only place that talks to the platform's
// loader, so that another platform needs nothing but another implementation
// of these three operations.
class DynamicLibrary
{
public:
    // Loads the library; on failure returns null and puts the loader's
    // message into `error`.
    static std::unique_ptr<DynamicLibrary> open(const std::string& path, std::string& error);

    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // The address of an exported symbol, or null.
    void* findSymbol(const char* name) const;

private:
    explicit DynamicLibrary(void* nativeHandle);

    void* handle;
};
} // namespace QVA

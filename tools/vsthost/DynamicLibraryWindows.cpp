/*
 * Loads a DLL through the Win32 loader and keeps its module handle for symbol lookup until the
 * object is destroyed. The UTF-8 path is widened first, and a failed load turns the thread's last
 * error code into text for the caller. An object exists only after a successful load, so lookup
 * and release use the handle without a null check.
 */
#include "tools/vsthost/DynamicLibrary.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace QVA
{
namespace
{
std::wstring widen(const std::string& utf8)
{
    // MultiByteToWideChar fails on a length of zero, so the empty string is answered here.
    if (utf8.empty())
        return {};
    // The explicit byte count keeps a terminator out of the result: the six UTF-8 bytes of "é.dll"
    // give a length of 5.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string describeError(DWORD code, const std::string& path)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = "cannot load " + path + " (error " + std::to_string(code) + ")";
    if (length > 0 && text != nullptr)
    {
        std::string systemText(text, length);
        // System messages end in a line break, which would split the one-line report.
        while (!systemText.empty() && (systemText.back() == '\n' || systemText.back() == '\r'))
            systemText.pop_back();
        message += ": " + systemText;
    }
    // When FormatMessageA fails, text is still null, which LocalFree accepts.
    LocalFree(text);
    return message;
}
} // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& path, std::string& error)
{
    if (auto* module = LoadLibraryW(widen(path).c_str()))
        return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(module));

    error = describeError(GetLastError(), path);
    return nullptr;
}

DynamicLibrary::DynamicLibrary(void* nativeHandle) : handle(nativeHandle)
{
}

DynamicLibrary::~DynamicLibrary()
{
    FreeLibrary(static_cast<HMODULE>(handle));
}

void* DynamicLibrary::findSymbol(const char* name) const
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
} // namespace QVA

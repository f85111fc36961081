# Cross-compiles for 64-bit Windows (x86-64) with MinGW-w64.
set(TANGLO_WINDOWS_TRIPLET x86_64-w64-mingw32)
set(TANGLO_WINDOWS_ARCH x64)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include("${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake")

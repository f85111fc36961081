# Cross-compiles for 32-bit Windows (x86) with MinGW-w64.
set(TANGLO_WINDOWS_TRIPLET i686-w64-mingw32)
set(TANGLO_WINDOWS_ARCH x86)
set(CMAKE_SYSTEM_PROCESSOR X86)

# SSE2 arithmetic instead of the x87 default: JUCE keeps its SSE paths and
# denormals are flushed to zero as on x86-64, so both deliverables compute the
# same numbers.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

include("${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake")

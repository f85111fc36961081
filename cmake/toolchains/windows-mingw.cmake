# Shared part of the Windows cross toolchains (Debian's MinGW-w64). The
# including file sets TANGLO_WINDOWS_TRIPLET, TANGLO_WINDOWS_ARCH and
# CMAKE_SYSTEM_PROCESSOR first.

set(CMAKE_SYSTEM_NAME Windows)

# The -posix variants: the default -win32 thread model has no std::thread or
# std::mutex.
set(CMAKE_C_COMPILER   ${TANGLO_WINDOWS_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TANGLO_WINDOWS_TRIPLET}-g++-posix)
set(CMAKE_ASM_COMPILER ${TANGLO_WINDOWS_TRIPLET}-gcc-posix)
set(CMAKE_AR           ${TANGLO_WINDOWS_TRIPLET}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB       ${TANGLO_WINDOWS_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")
set(CMAKE_RC_COMPILER  ${TANGLO_WINDOWS_TRIPLET}-windres)

# Target libraries cross-built by tools/windows/setup-windows-deps.sh.
set(TANGLO_WINDOWS_DEPS_DIR "${CMAKE_CURRENT_LIST_DIR}/../../build/windows-deps/${TANGLO_WINDOWS_ARCH}"
    CACHE PATH "Prefix of the cross-built target libraries")
# Off only while those libraries themselves are being built.
option(TANGLO_WINDOWS_IMAGE_CODECS "Link the cross-built libpng and libjpeg" ON)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TANGLO_WINDOWS_DEPS_DIR TANGLO_WINDOWS_IMAGE_CODECS)

set(CMAKE_FIND_ROOT_PATH /usr/${TANGLO_WINDOWS_TRIPLET} "${TANGLO_WINDOWS_DEPS_DIR}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static (libstdc++, libgcc, winpthread, zlib, the image codecs), so
# a DLL or test program needs no MinGW runtime DLL beside it; stripped in
# Release.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static")
    set(CMAKE_${kind}_LINKER_FLAGS_RELEASE_INIT "-s")
endforeach()

# Debian's JUCE is built without its bundled zlib, libpng and libjpeg: its
# modules include the libraries' own headers and expect them to be linked.
# MinGW's zlib must come after libpng on the link line. Setting the standard
# libraries replaces CMake's default list for Windows, so that list is
# repeated after ours.
set(TANGLO_WINDOWS_SYSTEM_LIBRARIES
    "-lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -luuid -lcomdlg32 -ladvapi32")
if(TANGLO_WINDOWS_IMAGE_CODECS)
    foreach(lang C CXX)
        set(CMAKE_${lang}_STANDARD_INCLUDE_DIRECTORIES "${TANGLO_WINDOWS_DEPS_DIR}/include")
        set(CMAKE_${lang}_STANDARD_LIBRARIES
            "\"${TANGLO_WINDOWS_DEPS_DIR}/lib/libpng16.a\" \"${TANGLO_WINDOWS_DEPS_DIR}/lib/libjpeg.a\" -lz ${TANGLO_WINDOWS_SYSTEM_LIBRARIES}")
    endforeach()
endif()

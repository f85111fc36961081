#!/usr/bin/env bash
# Builds the Windows deliverables, Tanglo.dll for x86-64 and for x86, beside
# the Linux build, together with the two Windows test programs:
#   1. the Debian packages, the cross-built target libraries and the patched
#      JUCE package (setup-windows-deps.sh);
#   2. the Linux build's generated data the cross builds take over (impulse
#      banks, editor artwork, font): the Linux plug-in target makes them;
#   3. per architecture, the windows-<arch> preset with the paths of this tree.
#
# Usage: tools/windows/build-windows-dlls.sh [x64] [x86]    (default: both)
# Environment: TANGLO_BUILD_DIR, the Linux build tree (default <repository>/build).
# The DLLs land in <build>/windows-<arch>/Tanglo_artefacts/Release/VST/Tanglo.dll.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${TANGLO_BUILD_DIR:-$repo/build}
jobs=${TANGLO_JOBS:-8}
source "$repo/tools/windows/common.sh"
parse_architectures "$@"

setup_options=()
[[ $(id -u) -eq 0 ]] || setup_options+=(--no-packages)
TANGLO_BUILD_DIR=$build "$repo/tools/windows/setup-windows-deps.sh" "${setup_options[@]}"

step "Linux build (plug-in and generated data)"
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j"$jobs" --target Tanglo_VST tanglo-reference >/dev/null
step_done

for arch in "${archs[@]}"; do
    tree=$build/windows-$arch
    step "cross build for $arch"
    # The preset holds the build's options; the paths follow this build tree.
    (cd "$repo" && cmake --preset "windows-$arch" -B "$tree" \
        -DTANGLO_WINDOWS_DEPS_DIR="$build/windows-deps/$arch" \
        -DJUCE_DIR="$build/windows-deps/juce/cmake" \
        -DTANGLO_IMPULSE_BANK_DIR="$build/resources/impulses" \
        -DTANGLO_ARTWORK_DIR="$build/resources/editor/artwork" \
        -DTANGLO_FONT_FILE="$build/resources/editor/font/source_sans_pro.otf" >/dev/null)
    cmake --build "$tree" -j"$jobs" --target Tanglo_VST tanglo_windows_host_tests tanglo_windows_platform_tests \
        >/dev/null
    step_done
    echo "   $tree/Tanglo_artefacts/Release/VST/Tanglo.dll"
done

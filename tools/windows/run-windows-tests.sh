#!/usr/bin/env bash
# Builds both Windows deliverables (Tanglo.dll for x86-64 and for x86) next to
# the Linux build (build-windows-dlls.sh) and tests them under Wine against it:
#   1. the Linux plug-in records the reference session (tanglo-reference);
#   2. per architecture: check that the DLL exports VSTPluginMain and needs no
#      MinGW runtime DLL, and run both Windows test programs, each in a fresh
#      Wine prefix under Xvfb.
# The last line sums up: "windows: N passed, M failed".
#
# Usage: tools/windows/run-windows-tests.sh [x64] [x86]    (default: both)
# Environment: TANGLO_BUILD_DIR, the Linux build tree (default <repository>/build);
# the Windows trees, the dependencies and the Wine prefix template live in it:
#   windows-x64/ windows-x86/   cross builds; the DLLs land in
#                               windows-<arch>/Tanglo_artefacts/Release/VST/Tanglo.dll
#   windows-deps/               cross-built libraries, patched JUCE modules
#   windows-reference/          the Linux build's transcript and impulse banks
#   windows-wine/               the prefix template, the logs and the prefixes of failed runs
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${TANGLO_BUILD_DIR:-$repo/build}
source "$repo/tools/windows/common.sh"
parse_architectures "$@"

passed=0
failed=0
problems=()

# "Z:\path\to\file" for a path on the Linux side (Wine maps Z: to /).
windows_path() {
    local path=$1
    echo "Z:${path//\//\\}"
}

linux_reference() {
    step "reference session of the Linux build"
    local plugin
    plugin=$(find "$build/Tanglo_artefacts" -name Tanglo.so -path '*VST*' | head -n 1)
    [[ -n $plugin ]] || { echo "no Linux Tanglo.so in $build" >&2; exit 1; }
    rm -rf "$build/windows-reference"
    # JUCE's Linux plug-in connects to an X display when one is named.
    xvfb-run -a "$build/tools/wintesthost/tanglo-reference" "$plugin" "$build/windows-reference"
    cp "$build/resources/impulses/impulses_44100.bin" "$build/resources/impulses/impulses_48000.bin" \
        "$build/windows-reference/"
    step_done
}

# The DLL must export the entry point and import nothing but Windows' own
# libraries: a host loads it without any MinGW runtime DLL beside it.
check_dll() {
    local arch=$1
    local dll=$build/windows-$arch/Tanglo_artefacts/Release/VST/Tanglo.dll
    local dump
    dump=$(x86_64-w64-mingw32-objdump -p "$dll")
    local ok=1
    if ! grep -qE '^[[:space:]]*\[ *[0-9]+\] VSTPluginMain$' <<<"$dump"; then
        echo "   $arch: Tanglo.dll does not export VSTPluginMain"
        ok=0
    fi
    local runtime
    runtime=$(grep -oiE 'DLL Name: (libstdc\+\+|libgcc|libwinpthread|zlib|libz|libpng|libjpeg)[^ ]*' <<<"$dump" || true)
    if [[ -n $runtime ]]; then
        echo "   $arch: Tanglo.dll needs runtime DLLs: $runtime"
        ok=0
    fi
    if (( ok )); then
        passed=$(( passed + 1 ))
        echo "   $arch: Tanglo.dll exports VSTPluginMain and imports only system DLLs"
    else
        failed=$(( failed + 1 ))
        problems+=("$arch: Tanglo.dll")
    fi
}

# One prefix made by wineboot is kept as a template in the build tree; each run
# gets a fresh copy of it, so no run sees what an earlier one left behind.
wine_template() {
    local template=$build/windows-wine/template
    [[ -f $template/.ready ]] && return
    step "Wine prefix template"
    rm -rf "$template"
    mkdir -p "$template"
    WINEPREFIX=$template WINEARCH=win64 WINEDEBUG=-all wineboot -i >/dev/null 2>&1
    # A crash must end the program, not wait for someone to close a dialog.
    WINEPREFIX=$template WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
        /t REG_DWORD /d 0 /f >/dev/null 2>&1
    WINEPREFIX=$template wineserver -w
    touch "$template/.ready"
    step_done
}

# Runs one Windows test program in a fresh prefix under its own X display and
# adds its GoogleTest counts to the totals.
run_under_wine() {
    local arch=$1 name=$2; shift 2
    local prefix=$build/windows-wine/$arch-$name
    local log=$build/windows-wine/$arch-$name.log
    rm -rf "$prefix"
    cp -a "$build/windows-wine/template" "$prefix"
    step "$arch: $name under Wine"
    local status=0
    WINEPREFIX=$prefix WINEDEBUG=-all timeout 900 \
        xvfb-run -a -s "-screen 0 3000x1600x24 -nolisten tcp" \
        wine "$build/windows-$arch/tools/wintesthost/$name.exe" "$@" >"$log" 2>&1 || status=$?
    # A wineserver left behind would keep serving this prefix without a display.
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix wineserver -w 2>/dev/null || true

    # Wine hands the console output over with CR LF line ends.
    sed -i 's/\r$//' "$log"
    local ran passed_here
    ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$log" | tail -n 1)
    passed_here=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tail -n 1)
    ran=${ran:-0}
    passed_here=${passed_here:-0}
    grep -E '^\[  (FAILED|PASSED|  OK) |^\[ RUN|Failure|error' "$log" | grep -vE '^\[ RUN|^\[       OK' || true
    if (( status != 0 || ran == 0 )); then
        failed=$(( failed + (ran > passed_here ? ran - passed_here : 1) ))
        passed=$(( passed + passed_here ))
        problems+=("$arch: $name (exit $status, log $log, prefix kept)")
    else
        passed=$(( passed + passed_here ))
        # A prefix is over a gigabyte; only a failed run's is worth keeping.
        rm -rf "$prefix"
    fi
    step_done
}

main() {
    TANGLO_BUILD_DIR=$build "$repo/tools/windows/build-windows-dlls.sh" "${archs[@]}"
    linux_reference
    wine_template
    local reference
    reference=$(windows_path "$build/windows-reference")
    for arch in "${archs[@]}"; do
        check_dll "$arch"
        run_under_wine "$arch" tanglo_windows_host_tests \
            "$(windows_path "$build/windows-$arch/Tanglo_artefacts/Release/VST/Tanglo.dll")" "$reference"
        run_under_wine "$arch" tanglo_windows_platform_tests "$reference"
    done
    for problem in "${problems[@]}"; do
        echo "FAILED: $problem"
    done
    echo "windows: $passed passed, $failed failed"
    (( failed == 0 ))
}

main

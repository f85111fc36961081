#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian 12 machine, builds the
# plug-in, copies the Linux VST 2 into ~/.vst/, and builds the two Windows
# DLLs (x86-64 and x86).
#   bash tools/setup.sh            (build tree: ./build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TANGLO_BUILD_DIR:-$root/build}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

mapfile -t packages < <(grep -v '^#' "$root/tools/debian-packages.txt" | sed '/^$/d')
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The font is fetched with npm; a machine with Node.js from elsewhere has its
# own npm, which Debian's package would conflict with.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)"

so=$(find "$build/Tanglo_artefacts" -name 'Tanglo.so' -path '*VST*' | head -n 1)
mkdir -p "$HOME/.vst"
cp "$so" "$HOME/.vst/"
echo "Linux VST 2 plug-in: $so (copied to $HOME/.vst/)"

# The Windows deliverables from the same sources: MinGW-w64 cross builds,
# their target libraries built into the build tree on first use.
TANGLO_BUILD_DIR=$build TANGLO_JOBS=$(nproc) bash "$root/tools/windows/build-windows-dlls.sh"
echo "Windows VST 2 plug-ins: $build/windows-x64/Tanglo_artefacts/Release/VST/Tanglo.dll (x86-64),"
echo "                        $build/windows-x86/Tanglo_artefacts/Release/VST/Tanglo.dll (x86)"

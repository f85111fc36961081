#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian 12 machine, builds the
# plug-in and copies the Linux VST 2 into ~/.vst/.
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

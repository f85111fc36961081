#!/usr/bin/env bash
# Builds what is missing and runs every test: the unit and integration suites
# (under a private X display for the editor), the plug-in in hosts nobody here
# wrote, and the sanitizer and Windows runs where present.
#   bash tools/test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TANGLO_BUILD_DIR:-$root/build}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --parallel "$(nproc)"

"$root/tools/with-display.sh" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 900

for extra in "$root"/tests/*/run-*.sh "$root"/tools/*/run-*-tests.sh; do
    [ -x "$extra" ] || continue
    echo "== $(basename "$extra")"
    TANGLO_BUILD_DIR=$build "$extra"
done

#!/usr/bin/env bash
# Checks the format, builds what is missing and runs every test under a
# private X display (the editor needs one): the unit and integration suites
# and the plug-in in hosts nobody here wrote; then the sanitizer runs, the
# state-chunk fuzzer and the Windows deliverables under Wine.
#   bash tools/test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TANGLO_BUILD_DIR:-$root/build}

# The sources keep the project's format (tools/format.sh applies it).
"$root/tools/format.sh" --check

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --parallel "$(nproc)"

"$root/tools/with-display.sh" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 900

# The processor tests again under ThreadSanitizer and Address/UndefinedBehavior-
# Sanitizer, each in a build of its own.
TANGLO_SANITIZER_BUILD_ROOT=$build/sanitizers TANGLO_JOBS=$(nproc) \
    "$root/tools/sanitizers/run-processor-sanitizers.sh"

# The state-chunk fuzz target for a bounded time (about two minutes), after
# replaying its kept cases.
TANGLO_SANITIZER_BUILD_ROOT=$build/sanitizers TANGLO_JOBS=$(nproc) \
    "$root/tools/sanitizers/run-state-chunk-fuzzer.sh"

# Both Windows DLLs, cross-built beside this tree, driven under Wine and
# compared with the Linux build.
TANGLO_BUILD_DIR=$build TANGLO_JOBS=$(nproc) bash "$root/tools/windows/run-windows-tests.sh"

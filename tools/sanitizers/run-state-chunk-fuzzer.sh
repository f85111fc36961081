#!/bin/sh
# Builds the state-chunk fuzz target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, replays every kept case (the seeds, the corpus
# grown from them and the crash and hang inputs found so far), then fuzzes
# for a bounded time. New corpus entries stay in the build tree (merge them
# into tests/fuzz/state-chunk/corpus/ with -merge=1 now and then); a crash,
# hang or failed check is written to <build>/findings/ and fails the run:
# keep the input in tests/fuzz/state-chunk/regressions/ once it is mended.
# Environment: TANGLO_SOURCE_DIR (default: this repository),
# TANGLO_SANITIZER_BUILD_ROOT (default: <source>/build-sanitizers),
# TANGLO_JOBS (default: 8), TANGLO_FUZZ_SECONDS (default: 120).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=${TANGLO_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
build_root=${TANGLO_SANITIZER_BUILD_ROOT:-$source_dir/build-sanitizers}
jobs=${TANGLO_JOBS:-8}
seconds=${TANGLO_FUZZ_SECONDS:-120}
cases=$source_dir/tests/fuzz/state-chunk
dir=$build_root/fuzz
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

mkdir -p "$build_root"
echo "== fuzz: configuring and building in $dir"
cmake -S "$source_dir" -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DTANGLO_BUILD_BENCH=OFF -DTANGLO_BUILD_FUZZERS=ON > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$jobs" --target tanglo_state_chunk_fuzzer > "$dir.build.log" 2>&1 || { tail -50 "$dir.build.log"; exit 1; }

fuzzer=$dir/tests/fuzz/tanglo_state_chunk_fuzzer
mkdir -p "$dir/corpus" "$dir/findings"
# The processor needs no display; an unset DISPLAY would send JUCE to :0.
DISPLAY=${DISPLAY:-:65535}
export DISPLAY
ASAN_OPTIONS="halt_on_error=1 detect_leaks=0"
UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1"
export ASAN_OPTIONS UBSAN_OPTIONS

echo "== fuzz: replaying the kept cases"
"$fuzzer" -timeout=10 "$cases"/seeds/* "$cases"/corpus/* "$cases"/regressions/* > "$dir.replay.log" 2>&1 || { tail -50 "$dir.replay.log"; exit 1; }

echo "== fuzz: fuzzing for $seconds s"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=8192 -rss_limit_mb=4096 \
    -artifact_prefix="$dir/findings/" -print_final_stats=1 \
    "$dir/corpus" "$cases/seeds" "$cases/corpus" "$cases/regressions" > "$dir.fuzz.log" 2>&1 || { tail -80 "$dir.fuzz.log"; exit 1; }
grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|^#[0-9]+.*DONE" "$dir.fuzz.log" || true
echo "== fuzz: no findings"

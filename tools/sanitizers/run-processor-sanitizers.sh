#!/bin/sh
# Builds the processor tests with sanitizers, each configuration in a build
# directory of its own, and runs them:
#   tsan        ThreadSanitizer: automation, program and state calls and
#               processing on separate threads must share nothing unsafely.
#   asan-ubsan  AddressSanitizer and UndefinedBehaviorSanitizer: every test,
#               the mutated state chunks above all, without a memory or
#               undefined-behaviour fault.
# Environment: TANGLO_SOURCE_DIR (default: this repository),
# TANGLO_SANITIZER_BUILD_ROOT (default: <source>/build-sanitizers),
# TANGLO_JOBS (default: 8). Arguments, if any, name the configurations to run.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=${TANGLO_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
build_root=${TANGLO_SANITIZER_BUILD_ROOT:-$source_dir/build-sanitizers}
jobs=${TANGLO_JOBS:-8}

build_and_run() {
    name=$1
    flags=$2
    dir=$build_root/$name
    echo "== $name: configuring and building in $dir"
    cmake -S "$source_dir" -B "$dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
        -DTANGLO_BUILD_BENCH=OFF > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
    cmake --build "$dir" -j "$jobs" --target tanglo_processor_tests > "$dir.build.log" 2>&1 || { tail -50 "$dir.build.log"; exit 1; }
    echo "== $name: running"
    "$dir/tests/processor/tanglo_processor_tests" --gtest_brief=1
}

configurations=${*:-tsan asan-ubsan}
mkdir -p "$build_root"
for configuration in $configurations; do
    case $configuration in
        tsan)
            TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/tsan-suppressions.txt" \
                build_and_run tsan "-fsanitize=thread -g -O1" ;;
        asan-ubsan)
            ASAN_OPTIONS="detect_leaks=1 halt_on_error=1" \
            LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt" \
            UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
                build_and_run asan-ubsan "-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1" ;;
        *)
            echo "unknown configuration: $configuration" >&2
            exit 2 ;;
    esac
done
echo "== sanitizer runs passed"

#!/bin/sh
# Runs engine_bench built from this tree and from a baseline commit (that
# commit's engine with this tree's EngineBench.cpp, so both measure the same
# way), in alternating rounds in one invocation, and prints the median of
# every figure on both sides with the ratio this tree / baseline.
# Usage: tools/bench/compare-engine-bench.sh [baseline commit] [benchmark filter]
#   baseline: default the commit this branch left main at (git merge-base main HEAD)
#   filter:   default 'enginePrepare|engineMemory|engineSteady|engineOutputDigest'
# Environment: TANGLO_BUILD_DIR (default: <source>/build), TANGLO_JOBS (default: 6),
# TANGLO_BENCH_ROUNDS (default: 3).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${TANGLO_BUILD_DIR:-$source_dir/build}
jobs=${TANGLO_JOBS:-6}
commit=${1:-$(git -C "$source_dir" merge-base main HEAD)}
filter=${2:-'enginePrepare|engineMemory|engineSteady|engineOutputDigest'}
baseline=$build_dir/bench-baseline

echo "== baseline $(git -C "$source_dir" rev-parse --short "$commit"): building in $baseline"
rm -rf "$baseline/src"
mkdir -p "$baseline/src"
git -C "$source_dir" archive "$commit" | tar -x -C "$baseline/src"
cp "$source_dir/bench/engine/EngineBench.cpp" "$baseline/src/bench/engine/EngineBench.cpp"
cmake -S "$baseline/src" -B "$baseline/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > "$baseline/configure.log" 2>&1 \
    || { cat "$baseline/configure.log"; exit 1; }
cmake --build "$baseline/build" --parallel "$jobs" --target engine_bench > "$baseline/build.log" 2>&1 \
    || { tail -50 "$baseline/build.log"; exit 1; }
echo "== this tree: building in $build_dir"
cmake --build "$build_dir" --parallel "$jobs" --target engine_bench > "$baseline/this-build.log" 2>&1 \
    || { tail -50 "$baseline/this-build.log"; exit 1; }

rounds=${TANGLO_BENCH_ROUNDS:-3}
round=1
while [ "$round" -le "$rounds" ]; do
    for side in baseline this; do
        if [ "$side" = baseline ]; then bench=$baseline/build/bench/engine/engine_bench; else bench=$build_dir/bench/engine/engine_bench; fi
        echo "== round $round: running $side"
        "$bench" --benchmark_filter="$filter" --benchmark_format=json --benchmark_out="$baseline/$side.$round.json" \
            --benchmark_out_format=json > /dev/null
    done
    round=$((round + 1))
done

python3 - "$baseline" "$rounds" <<'PY'
import json, statistics, sys

def figures(path):
    result = {}
    for run in json.load(open(path))["benchmarks"]:
        name = run["name"]
        result[name + " time_" + run["time_unit"]] = run["real_time"]
        for key in ("MiB_per_instance", "x_budget", "digest"):
            if key in run:
                result[name + " " + key] = run[key]
    return result

def medians(side):
    runs = [figures(f"{sys.argv[1]}/{side}.{r}.json") for r in range(1, int(sys.argv[2]) + 1)]
    return {key: statistics.median(run[key] for run in runs) for key in runs[0]}

old, new = medians("baseline"), medians("this")
print(f"medians of {sys.argv[2]} alternating rounds")
print(f"{'figure':72} {'baseline':>12} {'this':>12} {'this/base':>10}")
for key, value in new.items():
    if key not in old or key.endswith(" time_ns"):
        continue
    if key.endswith(" digest"):
        verdict = "same" if value == old[key] else "DIFFERENT"
        print(f"{key:72} {old[key]:12.0f} {value:12.0f} {verdict:>10}")
    else:
        print(f"{key:72} {old[key]:12.3f} {value:12.3f} {value / old[key]:10.3f}")
PY

#!/usr/bin/env bash
# Runs the Ardour host test many times side by side, for failures that show
# only now and then or under load, such as a crash while a host exits:
#   soak-ardour-test.sh <path to Tanglo.so> [runs (30)] [at once (6)]
# Prints the log tail of every failed run, then the counts.
set -u
plugin=$1
runs=${2:-30}
jobs=${3:-6}
here=$(cd "$(dirname "$0")" && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

seq "$runs" | xargs -P "$jobs" -I{} \
    sh -c 'bash "$1/run-ardour-test.sh" "$2" > "$3/$4.log" 2>&1 && touch "$3/$4.ok"' _ "$here" "$plugin" "$logs" {}
passed=0
for run in $(seq "$runs"); do
    if [ -e "$logs/$run.ok" ]; then
        passed=$((passed + 1))
    else
        echo "== run $run failed:"
        tail -40 "$logs/$run.log"
    fi
done
echo "Ardour host test, $runs runs: $passed passed, $((runs - passed)) failed"
[ "$passed" -eq "$runs" ]

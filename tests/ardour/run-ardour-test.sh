#!/usr/bin/env bash
# Loads the built plug-in in Ardour (a real host nobody here wrote), headless:
# its out-of-process scanner reads the identity, a Lua-driven session renders a
# tone through it, sets a parameter, lists the programs and saves the session
# with the plug-in's chunk, and a second process reopens it.
#   run-ardour-test.sh <path to Tanglo.so>
set -euo pipefail
plugin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME" "$work/plugins"

# Ardour trusts its scan cache only when it is newer than the plug-in file.
cp "$plugin" "$work/plugins/Tanglo.so"
touch -d 2000-01-01 "$work/plugins/Tanglo.so"

fail() { echo "FAIL: $*"; exit 1; }
expect() { grep -qF -- "$2" "$1" || fail "expected '$2' in $(basename "$1")"; }

LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner -v -f "$work/plugins/Tanglo.so" > "$work/scan.log" 2>&1 \
    || { cat "$work/scan.log"; fail "scanner"; }
cat "$work/scan.log"
for field in 'id="1416064111"' 'name="Tanglo"' 'creator="Quorvane"' 'category="Effect"' 'n_inputs="2"' \
             'n_outputs="2"' 'n_midi_inputs="0"' 'n_midi_outputs="0"' 'is_instrument="0"' 'has_editor="1"'; do
    expect "$work/scan.log" "$field"
done

timeout 300 ardour7-lua "$here/session.lua" "$work/plugins" "$work/session" > "$work/session.log" 2>&1 \
    || { cat "$work/session.log"; fail "session script"; }
grep -E '^(NAME|MAKER|UNIQUE_ID|PARAMETERS|PARAM|PROGRAM|DECAY_SET|OUTPUT_PEAK_DB|SAVED)' "$work/session.log" \
    | tee "$work/session.out"
expect "$work/session.log" "Emulate VST Bypass Port for Tanglo"   # the host found our bypass opcode
expect "$work/session.out" $'NAME\tTanglo'
expect "$work/session.out" $'MAKER\tQuorvane'
expect "$work/session.out" $'UNIQUE_ID\t1416064111'
expect "$work/session.out" $'PARAMETERS\t17'
names=$(awk -F'\t' '$1 == "PARAM" { printf "%s,", $3 }' "$work/session.out")
[ "$names" = "Power,Input A,Input B,Output A,Output B,Mode,Spring,Bass Cut,Pre Delay,Spring Size,Decay,Low,Mid,High,Mix,Link,Dry Mute," ] \
    || fail "parameter names: $names"
[ "$(grep -c $'^PROGRAM\t' "$work/session.out")" -eq 8 ] || fail "program count"
expect "$work/session.out" $'PROGRAM\t0 - Default'
expect "$work/session.out" $'DECAY_SET\t0.25'
awk -F'\t' '$1 == "OUTPUT_PEAK_DB" { if (!($3 > -60 && $3 < 6)) bad = 1; n++ } END { exit (bad || n != 2) }' "$work/session.out" \
    || fail "no audio came through the plug-in"
grep -q '<chunk program="0">VkMyI' "$work/session/tanglo.ardour" || fail "session holds no plug-in chunk"

timeout 300 ardour7-lua "$here/reload.lua" "$work/plugins" "$work/session" > "$work/reload.log" 2>&1 \
    || { cat "$work/reload.log"; fail "reload script"; }
grep '^RESTORED' "$work/reload.log"
grep -q $'^RESTORED\t10\t0.25' "$work/reload.log" || fail "Decay not restored from the chunk"
echo "Ardour host test passed"

#!/bin/sh
# Runs a command with an X display: the one already set (a developer's, or
# the one this script started for a whole test run), or else a private Xvfb
# with a window manager, which JUCE's top-level windows need. Listing tests
# needs no display.
#   with-display.sh [--private] command...
# --private always starts a display of the command's own: windows, focus and
# X errors of tests running side by side then cannot reach each other.
private=0
if [ "${1:-}" = "--private" ]; then private=1; shift; fi
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
if [ -n "${DISPLAY:-}" ] && [ $private -eq 0 ]; then exec "$@"; fi

number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$number_file" ] && break; sleep 0.05; done
number=$(cat "$number_file")
rm -f "$number_file"
if [ -z "$number" ]; then
    echo "with-display: Xvfb did not start" >&2
    kill $xvfb 2>/dev/null
    exit 1
fi
DISPLAY=:$number
export DISPLAY
matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
wm=$!
sleep 0.3
"$@"
status=$?
kill $wm $xvfb 2>/dev/null
wait $wm $xvfb 2>/dev/null
exit $status

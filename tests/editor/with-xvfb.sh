#!/bin/sh
# Runs an editor test under a private X display (Xvfb with a window manager:
# JUCE's top-level windows need one). Listing the tests needs no display, and
# a display that is already set (a developer's or CI's) is used as it is.
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
if [ -n "${DISPLAY:-}" ]; then exec "$@"; fi

Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>/tmp/tanglo-xvfb.$$ >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s /tmp/tanglo-xvfb.$$ ] && break; sleep 0.05; done
DISPLAY=:$(cat /tmp/tanglo-xvfb.$$)
rm -f /tmp/tanglo-xvfb.$$
export DISPLAY
matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
wm=$!
sleep 0.3
"$@"
status=$?
kill $wm $xvfb 2>/dev/null
wait $wm $xvfb 2>/dev/null
exit $status

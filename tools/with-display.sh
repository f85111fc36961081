#!/usr/bin/env bash
# Runs a command with a private X display (Xvfb plus a window manager, which
# JUCE's top-level windows need), unless CI-less runs already have one and
# TANGLO_USE_CURRENT_DISPLAY is set.
set -euo pipefail
if [ -n "${TANGLO_USE_CURRENT_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then exec "$@"; fi

for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
wm=$!
sleep 0.5
DISPLAY=$display "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Starts kelvas on a private display and session bus with its accessibility
# bridge on, drives it from the keyboard alone and checks what a screen
# reader gets on the way (tools/atspi_keyboard_paths.py; its exit status is
# this script's).
#   tools/atspi_keyboard_paths.sh [KELVAS]
# Needs xvfb, openbox, xdotool, dbus, at-spi2-core and python3-pyatspi.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
kelvas="${1:-$here/../build/kelvas}"

if [ -z "${KELVAS_ATSPI_INNER:-}" ]; then
  export KELVAS_ATSPI_INNER=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

openbox >/dev/null 2>&1 &
wm=$!
# The accessibility bus is started before the program, which looks for it
# once, at start-up.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
sleep 1
# Started in a directory of its own, so the converter lists nothing of ours.
work="$(mktemp -d)"
(cd "$work" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$kelvas") >/dev/null 2>&1 &
app=$!
status=0
/usr/bin/python3 "$here/atspi_keyboard_paths.py" || status=$?
kill "$app" "$bus" "$wm" 2>/dev/null || true
rm -rf "$work"
exit "$status"

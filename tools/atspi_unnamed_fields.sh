#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Starts kelvas on a private display and session bus with its accessibility
# bridge on, and lists the controls a screen reader finds without a name
# (tools/atspi_unnamed_fields.py; its exit status is this script's).
#   tools/atspi_unnamed_fields.sh [KELVAS [FORM_FILE [--page1]]]
# Needs xvfb, openbox, dbus, at-spi2-core and python3-pyatspi.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
kelvas="${1:-$here/../build/kelvas}"
form="${2:-}"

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
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$kelvas" ${form:+"$form"} >/dev/null 2>&1 &
app=$!
status=0
/usr/bin/python3 "$here/atspi_unnamed_fields.py" "${@:3}" || status=$?
kill "$app" "$bus" "$wm" 2>/dev/null || true
exit "$status"

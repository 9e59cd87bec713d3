#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Remakes the README's screenshots: build/kelvas-screenshots on a private
# 1280x1024 X server with openbox, so every window has the frame and the
# size a user's desktop gives it.
#   tools/screenshots.sh [OUTDIR [FORMFILE [TRACKFILE]]] [--font-size=PT]
# Defaults: docs/screenshots docs/example/TLVAB.OUR docs/example/cruise.nmea.
# Needs Xvfb, openbox and xprop (Debian: xvfb, openbox, x11-utils).
set -euo pipefail
cd "$(dirname "$0")/.."

options=()
places=()
for arg in "$@"; do
  case $arg in
    --*) options+=("$arg") ;;
    *) places+=("$arg") ;;
  esac
done
defaults=(docs/screenshots docs/example/TLVAB.OUR docs/example/cruise.nmea)
for i in 0 1 2; do
  [ -n "${places[$i]:-}" ] || places[i]=${defaults[$i]}
done

for program in Xvfb openbox xprop; do
  command -v "$program" >/dev/null || { echo "screenshots.sh: needs $program" >&2; exit 1; }
done
[ -x build/kelvas-screenshots ] || { echo "screenshots.sh: build first (build/kelvas-screenshots)" >&2; exit 1; }

scratch=$(mktemp -d)
server=""
manager=""
finish() {
  [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# The server picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 100); do
  number=$(cat "$scratch/display")
  [ -z "$number" ] || break
  sleep 0.1
done
[ -n "$number" ] || { echo "screenshots.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

# openbox's settings and caches stay in the scratch folder.
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
openbox >"$scratch/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "screenshots.sh: openbox did not start" >&2; exit 1; }

build/kelvas-screenshots "${places[@]}" "${options[@]}"

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Renders the program's icon, desktop/icons/kelvas.svg, to the PNG sizes of
# the hicolor theme under desktop/icons/hicolor/. Run it after changing the
# SVG; the PNGs are kept in the repository so a build needs no renderer.
# Needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../desktop/icons"
for size in 16 32 48 64 128 256; do
  dir="hicolor/${size}x${size}/apps"
  mkdir -p "$dir"
  rsvg-convert -w "$size" -h "$size" kelvas.svg -o "$dir/kelvas.png"
done

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command (default: ./test.sh) in a fresh clone of this repository's
# HEAD, set up the way a newcomer's machine may be and ours usually is not:
#  - the clone sits in a folder only its owner may enter (as /root does),
#  - TMPDIR is a folder of the same kind,
#  - fontconfig sees only the fonts the packages of tools/setup.sh install,
#  - the locale is de_DE.UTF-8, which writes decimal commas.
# A test that passes only where the clone is world-readable, the shared /tmp
# is used, other fonts happen to be there or the locale is C fails here.
#
#   tools/test_private_clone.sh [COMMAND...]      (run inside the clone)
#
# KELVAS_KEEP_CLONE=1 keeps the clone and prints its folder.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
source "$source/tools/setup.sh"
kelvas_install_missing
kelvas_ensure_test_locale

base=$(mktemp -d "${TMPDIR:-/tmp}/kelvas-private-XXXXXX")
chmod 0700 "$base"
[ "${KELVAS_KEEP_CLONE:-}" = 1 ] || trap 'rm -rf "$base"' EXIT
mkdir -m 0700 "$base/home" "$base/tmp" "$base/fonts"
git clone --quiet "$source" "$base/home/kelvas"
# The CSR profile's validator sits beside the source tree; the clone sees the
# same one, so the record validation runs rather than skips.
[ -d "$source/../shared" ] && ln -s "$source/../shared" "$base/home/shared"

# Only the fonts of the set-up's packages, through a configuration of our own.
for pkg in "${KELVAS_PACKAGES[@]}"; do
  [[ $pkg == fonts-* ]] || continue
  dpkg -L "$pkg" | grep -E '\.(ttf|otf|pfb|ttc)$' | while read -r font; do
    ln -sf "$font" "$base/fonts/"
  done
done
cat >"$base/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$base/fonts</dir>
  <cachedir>$base/tmp/fontconfig</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF

echo "private clone: $base/home/kelvas (0700), TMPDIR $base/tmp (0700)," \
  "fonts: $(ls "$base/fonts" | tr '\n' ' ')locale de_DE.UTF-8"
cd "$base/home/kelvas"
((${#})) || set -- ./test.sh
TMPDIR=$base/tmp FONTCONFIG_FILE=$base/fonts.conf LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
  LANGUAGE= "$@"

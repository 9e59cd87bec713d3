#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The files that make the installed program a member of the desktop, checked
# with the validators a packager runs, and the version they carry against the
# project's:
#   check_desktop_files.sh SOURCE_DIR VERSION KELVAS
# Exits 77 (skipped) when a validator is not installed.
set -uo pipefail
src=$1 version=$2 kelvas=$3
id=org.example.orvik.kelvas
failed=0

fail() {
  echo "FAIL: $*"
  failed=1
}

for tool in desktop-file-validate appstreamcli xmllint man; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

# Validators that say nothing when all is well, or only their success line.
out=$(desktop-file-validate "$src/desktop/$id.desktop" 2>&1) || fail "desktop-file-validate"
[ -z "$out" ] || fail "desktop-file-validate: $out"
# Its verdict is read in English, whatever the caller's locale.
out=$(LC_ALL=C.UTF-8 LANGUAGE= appstreamcli validate --no-net --pedantic \
  "$src/desktop/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli: $out"
grep -qx "✔ Validation was successful." <<<"$out" || fail "appstreamcli: $out"
xmllint --noout "$src/desktop/kelvas-mime.xml" || fail "the MIME type file is no XML"
for page in kelvas.1 kelvas-cli.1; do
  out=$(sed "s/@PROJECT_VERSION@/$version/" "$src/man/$page" |
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z - 2>&1 >/dev/null)
  [ -z "$out" ] || fail "man $page: $out"
done

# The entry opens form files, and the type it claims is the one declared.
grep -qx "Exec=kelvas %f" "$src/desktop/$id.desktop" || fail "Exec does not pass the file"
grep -qx "MimeType=application/x-kelvas-form;" "$src/desktop/$id.desktop" || fail "no MimeType"
grep -q 'mime-type type="application/x-kelvas-form"' "$src/desktop/kelvas-mime.xml" ||
  fail "the MIME type file declares another type"

# Every place that names the version names the project's.
grep -q "<release version=\"$version\"" "$src/desktop/$id.metainfo.xml" ||
  fail "the metainfo's latest release is not $version"
head -n 1 "$src/packaging/changelog" | grep -q "^kelvas ($version)" ||
  fail "the changelog's latest entry is not $version"

# --help and --version answer without a display: the toolkit never starts.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$kelvas" --version 2>&1)
[ "$out" = "kelvas $version" ] || fail "kelvas --version: $out"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$kelvas" --help | grep -q "^Usage: kelvas" ||
  fail "kelvas --help"

[ "$failed" -eq 0 ] && echo "desktop files, manual pages and version agree"
exit "$failed"

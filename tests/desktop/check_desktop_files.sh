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

for tool in desktop-file-validate appstreamcli xmllint man update-mime-database gio; do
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

# The desktop ties the windows to the entry by their WM_CLASS class, which
# Qt takes from the application's name.
grep -qx "StartupWMClass=KELVAS" "$src/desktop/$id.desktop" || fail "no StartupWMClass=KELVAS"
grep -rq 'setApplicationName("KELVAS")' "$src/app" "$src/ui" ||
  fail "the application's name (the windows' WM_CLASS) is no longer KELVAS"

# The file type as the desktop sees it, from a MIME database of our type and
# the shared one: a form by its name or, without one, by its first two
# lines; a text that merely begins with " 0 " stays text.
mime=$(mktemp -d)
trap 'rm -rf "$mime"' EXIT
mkdir -p "$mime/share/mime/packages" "$mime/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$src/desktop/kelvas-mime.xml" "$mime/share/mime/packages/"
update-mime-database "$mime/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
form=$src/docs/example/TLVAB.OUR
cp "$form" "$mime/files/TLVAB.OUR"
cp "$form" "$mime/files/tlvab.our"
cp "$form" "$mime/files/form-without-its-name"
printf ' 0 items left on the list\r\n 0 Type of these: none\r\n' >"$mime/files/note"
head -c 70 "$form" >"$mime/files/first-line-only"
while read -r file expected; do
  type=$(XDG_DATA_HOME="$mime/share" XDG_DATA_DIRS="$mime/share" \
    gio info -a standard::content-type "$mime/files/$file" 2>&1 | sed -n 's/^ *standard::content-type: //p')
  [ "$type" = "$expected" ] || fail "$file is typed as '$type', not $expected"
done <<'EOF2'
TLVAB.OUR application/x-kelvas-form
tlvab.our application/x-kelvas-form
form-without-its-name application/x-kelvas-form
note text/plain
first-line-only text/plain
EOF2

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

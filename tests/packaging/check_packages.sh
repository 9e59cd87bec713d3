#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Debian packages of a build, as a packager and a server's administrator
# would look at them:
#   check_packages.sh BUILD_DIR SOURCE_DIR VERSION
# - cpack run twice gives the same bytes;
# - lintian -I -E --pedantic finds nothing but its notes on words it takes
#   for misspellings (spelling-error-in-binary, typo-in-manual-page);
# - kelvas-cli depends on no Qt and no libxml2 (that is a Recommends), the
#   PDF module's package and kelvas depend on kelvas-cli of their version,
#   kelvas recommends qt6-wayland; where the machine has package lists,
#   what installing kelvas-cli alone into an empty system would bring holds
#   no Qt package, and kelvas brings Qt;
# - unpacked into a fresh root, the installed programs find their modules
#   and their files: csr writes a record with the example settings,
#   report --pdf works once kelvas-cli-pdf is there.
# Exits 77 (skipped) when a tool it needs is not installed.
set -uo pipefail
build=$1 src=$2 version=$3
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian cmp; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arch=$(dpkg --print-architecture)
names=(kelvas-cli kelvas-cli-pdf kelvas)

for run in a b; do
  cpack --config "$build/CPackConfig.cmake" -B "$work/$run" >"$work/cpack-$run.log" 2>&1 ||
    { cat "$work/cpack-$run.log"; fail "cpack"; exit 1; }
done
for name in "${names[@]}"; do
  deb=${name}_${version}_$arch.deb
  [ -f "$work/a/$deb" ] || { fail "no package $deb"; continue; }
  cmp -s "$work/a/$deb" "$work/b/$deb" || fail "$deb differs between two cpack runs"
done
debs=("$work"/a/*.deb)

# Lintian's notes on words it takes for misspellings, of the vocabularies
# ("Skelton Castle") or of the manual ("lon", a column name), are no faults
# of the package.
findings=$(lintian -I -E --pedantic "${debs[@]}" 2>&1 |
  grep -v -e '^I: [^ ]*: spelling-error-in-binary ' -e '^I: [^ ]*: typo-in-manual-page ' \
    -e '^running with root privileges')
[ -z "$findings" ] || fail "lintian: $findings"

field() { dpkg-deb -f "$work/a/${1}_${version}_$arch.deb" "$2"; }
cli_depends=$(field kelvas-cli Depends)
case $cli_depends in
*qt* | *xml*) fail "kelvas-cli depends on more than the C and C++ runtimes: $cli_depends" ;;
esac
[[ $(field kelvas-cli Recommends) == *libxml2* ]] || fail "kelvas-cli does not recommend libxml2"
for name in kelvas kelvas-cli-pdf; do
  [[ $(field "$name" Depends) == *"kelvas-cli (= $version)"* ]] ||
    fail "$name does not depend on kelvas-cli (= $version)"
done
[[ $(field kelvas Recommends) == *qt6-wayland* ]] || fail "kelvas does not recommend qt6-wayland"

# What apt would install into an empty system, from this machine's lists.
if compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null; then
  : >"$work/empty-status"
  closure() {
    apt-get install -s -o Dir::State::status="$work/empty-status" -o Debug::NoLocking=1 \
      --no-install-recommends "$@" 2>&1 | awk '/^Inst /{print $2}'
  }
  cli_only=$(closure "$work/a/kelvas-cli_${version}_$arch.deb")
  grep -qx kelvas-cli <<<"$cli_only" || fail "apt cannot install kelvas-cli alone"
  ! grep -q qt <<<"$cli_only" || fail "kelvas-cli alone brings: $(grep qt <<<"$cli_only" | xargs)"
  with_windows=$(closure "$work/a/kelvas-cli_${version}_$arch.deb" "$work/a/kelvas_${version}_$arch.deb")
  grep -qx libqt6widgets6 <<<"$with_windows" || fail "kelvas does not bring Qt Widgets"
else
  echo "note: no package lists on this machine; what apt would install is not checked"
fi

# The installed layout, unpacked into a fresh root: the programs find their
# modules in /usr/lib/kelvas.
root=$work/root
dpkg-deb -x "$work/a/kelvas-cli_${version}_$arch.deb" "$root"
cli=$root/usr/bin/kelvas-cli
examples=$root/usr/share/doc/kelvas-cli/examples
out=$("$cli" csr "$src/docs/example/TLVAB.OUR" --settings "$examples/csr-settings.json" \
  --output - 2>/dev/null)
[[ $out == "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"* ]] ||
  fail "the installed kelvas-cli csr wrote no record: $out"
mkdir "$work/config"
out=$(XDG_CONFIG_HOME=$work/config "$cli" csr "$src/docs/example/TLVAB.OUR" 2>&1)
[[ $out == *"copy the example $examples/csr-settings.json there"* ]] ||
  fail "csr without settings does not name the installed example: $out"
out=$("$cli" report "$src/docs/example/TLVAB.OUR" --pdf - 2>&1 >/dev/null)
[ "$out" = "kelvas-cli: report: standard output: PDF output is not available: kelvas-pdf.so is not installed" ] ||
  fail "report --pdf without kelvas-cli-pdf: $out"
dpkg-deb -x "$work/a/kelvas-cli-pdf_${version}_$arch.deb" "$root"
out=$(env -u DISPLAY "$cli" report "$src/docs/example/TLVAB.OUR" --pdf - 2>&1 | head -c 5)
[ "$out" = "%PDF-" ] || fail "report --pdf with kelvas-cli-pdf: $out"
[ -f "$root/usr/share/bash-completion/completions/kelvas-cli" ] || fail "no bash completion"
# The windows come from their module in the kelvas package: the program
# runs on (and is stopped) instead of saying it cannot open them.
dpkg-deb -x "$work/a/kelvas_${version}_$arch.deb" "$root"
out=$(QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config timeout 5 "$root/usr/bin/kelvas" 2>&1)
code=$?
[ "$code" -eq 124 ] || fail "the installed kelvas ended with $code: $out"
[ -f "$root/usr/share/man/man1/kelvas-cli.1.gz" ] || fail "no manual page for kelvas-cli"

[ "$failed" -eq 0 ] && echo "packages: reproducible, lintian-clean, kelvas-cli without Qt, layout works"
exit "$failed"

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages the build and the tests need, only those that
# are missing. Sourced by run.sh and test.sh.
set -euo pipefail

KELVAS_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libcli11-dev
  libxml2-dev nlohmann-json3-dev
  fonts-dejavu-core locales
  # The validators of the desktop files and manual pages (tests/desktop).
  desktop-file-utils appstream libxml2-utils man-db shared-mime-info libglib2.0-bin
  # The helpers kelvas-cli's bash completion runs under (tests/cli).
  bash-completion
  # The packages' tools and their checker (tests/packaging): dpkg-shlibdeps
  # works out the packages' dependencies.
  dpkg-dev lintian
)

# What ./test.sh needs besides: the formatting and static-analysis checks.
KELVAS_CHECK_PACKAGES=(clang-format clang-tidy)

kelvas_install_missing() {
  local missing=()
  for pkg in "${KELVAS_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

kelvas_configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  # "--parallel" alone is the build tool's default (all cores and more);
  # CMAKE_BUILD_PARALLEL_LEVEL, where set, bounds it on a shared machine.
  cmake --build "$dir" --parallel ${CMAKE_BUILD_PARALLEL_LEVEL:-}
}

# The tests run parts of both programs under a locale that writes decimal
# commas, so that a number formatted through the C library shows at once.
kelvas_ensure_test_locale() {
  local name=de_DE.UTF-8
  locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Generating the locale $name for the tests"
  grep -q "^$name UTF-8" /etc/locale.gen 2>/dev/null ||
    echo "$name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen "$name" >/dev/null
}

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, checks the tree's guard rails, builds, and runs
# every test; exits non-zero on any failure:
#  - every C++ file matches .clang-format (tools/format.sh --check)
#  - no file includes a layer above its own, nor Qt below ui/ (tools/check_layers.sh)
#  - the build and its tests, then clang-tidy over every file it compiles (tools/tidy.sh)
#  - the whole build again under AddressSanitizer and UndefinedBehaviorSanitizer,
#    every test included the headless window tests, so memory faults fail too
#  - each fuzzer briefly over its corpus
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
kelvas_install_missing "${KELVAS_CHECK_PACKAGES[@]}"
# The CSR XML validator's tools, for the test that checks the records.
kelvas_install_missing libxml2-utils xsltproc python3
kelvas_ensure_test_locale

export QT_QPA_PLATFORM=offscreen

# Each step's time since the start, so that a slow one shows where it is,
# with the CPU time (user + system) of what ran before it: on a shared
# machine the wall time says how busy it was, the CPU time what a step costs.
started=$SECONDS
step() {
  # utime, stime, cutime and cstime of this shell, in clock ticks: what it
  # and every command it has waited for used.
  local cpu
  cpu=$(awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, "")
    printf "%d", ($12 + $13 + $14 + $15) / hz }' "/proc/$$/stat")
  echo "== test.sh: $1 at $((SECONDS - started)) s, CPU $cpu s"
}

step "format and layers"
tools/format.sh --check
tools/check_layers.sh

step "release build"
kelvas_configure_and_build build -DCMAKE_BUILD_TYPE=Release
step "tests"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
step "static analysis"
tools/tidy.sh build

step "sanitizer build"
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
# -g1: the line tables a sanitizer's report names file:line from, without
# the full debugging information that was a sixth of this build's time.
kelvas_configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize"
step "tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=1" \
  ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

# Each fuzz target briefly over its seed corpus (30 s each), so that a reader
# crashing or breaking its property on a known input fails too.
step "fuzzers"
kelvas_install_missing clang libclang-rt-14-dev
if command -v clang++ >/dev/null; then
  KELVAS_FUZZ_JOBS=$(nproc) fuzz/run_fuzzers.sh 30
fi
step "done"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero on any
# failure. The layers below ui/ are built and tested a second time under
# AddressSanitizer and UndefinedBehaviorSanitizer, so memory faults fail too.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
# The CSR XML validator's tools, for the test that checks the records.
kelvas_install_missing libxml2-utils xsltproc python3

export QT_QPA_PLATFORM=offscreen

kelvas_configure_and_build build -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
kelvas_configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DKELVAS_CORE_ONLY=ON \
  "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

# Each fuzz target briefly over its seed corpus (30 s each), so that a reader
# crashing or breaking its property on a known input fails too.
kelvas_install_missing clang libclang-rt-14-dev
if command -v clang++ >/dev/null; then
  fuzz/run_fuzzers.sh 30
fi

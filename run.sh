#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds the program into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
kelvas_install_missing
kelvas_configure_and_build build -DCMAKE_BUILD_TYPE=Release
exec ./build/kelvas "$@"

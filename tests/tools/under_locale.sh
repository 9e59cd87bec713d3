#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a whole test program as a user of LOCALE would: LANG and LC_ALL set
# to it. Skips (77) where that locale is not installed.
#   under_locale.sh LOCALE PROGRAM [ARGS...]
set -euo pipefail
want=$1
shift
normal=$(echo "$want" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
if ! locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qx "$normal"; then
  echo "the locale $want is not installed"
  exit 77
fi
LANG=$want LC_ALL=$want exec "$@"

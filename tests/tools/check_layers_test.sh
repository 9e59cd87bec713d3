#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# tools/check_layers.sh over small trees: each case writes one file into an
# otherwise clean tree, under git as the check reads only what git tracks,
# with the repository's layers.txt or a changed copy, and names the breach
# expected (empty: none).
set -uo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
check=$source/tools/check_layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# file | its text | what the report must say ("" : the tree passes)
cases=(
  'core/a.cpp|#include "core/b.h"|'
  'pages/a.cpp|#include "codes/b.h"|'
  'ui/a.cpp|#include <QWidget>|'
  'ui/a.cpp|#include "csr/b.h"|'
  'app/a.cpp|#include "cli/b.h"|'
  'tests/ui/a.cpp|#include "support/b.h"|'
  'tests/ui/a.cpp|#include "convert/b.h"|'
  'core/a.cpp|#include "ui/b.h"|core/a.cpp:1: layers: core/ includes "ui/b.h" from ui/'
  'codes/a.cpp|#include "pages/b.h"|codes/a.cpp:1: layers: codes/ includes "pages/b.h"'
  'cli/a.cpp|#include "ui/b.h"|cli/a.cpp:1: layers: cli/ includes "ui/b.h"'
  'convert/a.h|  #  include "codes/b.h"|convert/a.h:1: layers: convert/ includes "codes/b.h"'
  'core/a.cpp|#include <QString>|core/a.cpp:1: layers: core/ includes Qt'"'"'s QString'
  'location/a.cpp|#include <QtCore/qmath.h>|location/a.cpp:1: layers: location/ includes Qt'
  'cli/a.cpp|#include <qglobal.h>|cli/a.cpp:1: layers: cli/ includes Qt'
  'tests/core/a.cpp|#include <QTest>|tests/core/a.cpp:1: layers: core/ includes Qt'
  'tests/convert/a.cpp|#include "ui/b.h"|tests/convert/a.cpp:1: layers: convert/ includes "ui/b.h"'
  'tests/support/a.h|#include "pages/b.h"|tests/support/a.h:1: layers: support/ includes "pages/b.h"'
  'core/a.cpp|#include "../ui/b.h"|core/a.cpp:1: layers: "../ui/b.h" climbs out'
  'newlayer/a.cpp|#include "core/b.h"|newlayer: layers: a folder of C++ files missing from layers.txt'
  'tests/newlayer/a.cpp|#include "core/b.h"|tests/newlayer: layers: a test folder of no layer'
  # A build folder of any name is not ours: git does not track it.
  'b/moc_a.cpp?|#include <QObject>|'
  # The table is read from the tree: a row changed there changes the rule.
  'pages/a.cpp|#include "codes/b.h"|pages/a.cpp:1: layers: pages/ includes "codes/b.h"|s/^pages .*/pages no core/'
  'pages/a.cpp|#include <QString>|pages/a.cpp:1: layers: pages/ includes Qt|'
  'cli/a.cpp|#include <QString>||s/^cli .*/cli yes pages convert csr/'
  'newlayer/a.cpp|#include "location/b.h"||$a newlayer no location'
  # A table that contradicts itself is refused as the build refuses it.
  'core/a.cpp|#include "core/b.h"|layers.txt: layers: pages: without Qt, but builds on codes, which may use it|s/^codes .*/codes yes core/'
  'core/a.cpp|#include "core/b.h"|layers.txt: layers: cli: ui is not a layer listed above it|s/^cli .*/cli no pages ui/'
  'core/a.cpp|#include "core/b.h"|layers.txt: layers: track: a second row|$a track no location'
  'core/a.cpp|#include "core/b.h"|layers.txt: layers: core: the Qt column says "maybe"|s/^core .*/core maybe/'
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file text expected table_edit <<<"$entry"
  tree=$scratch/tree
  rm -rf "$tree"
  untracked=false
  [[ $file == *'?' ]] && { untracked=true; file=${file%'?'}; }
  mkdir -p "$tree/core" "$(dirname "$tree/$file")"
  echo '#include <string>' >"$tree/core/b.h"
  printf '%s\n' "$text" >"$tree/$file"
  sed "${table_edit:-}" "$source/layers.txt" >"$tree/layers.txt"
  git -C "$tree" init -q
  git -C "$tree" add core layers.txt
  $untracked || git -C "$tree" add "$file"
  report=$("$check" "$tree" 2>&1)
  status=$?
  if [ -z "$expected" ]; then
    if [ $status -ne 0 ]; then
      echo "FAIL: $file with '$text' should pass, got: $report"
      failures=$((failures + 1))
    fi
  elif [ $status -eq 0 ] || [[ $report != *"$expected"* ]]; then
    echo "FAIL: $file with '$text' should report '$expected', got (status $status): $report"
    failures=$((failures + 1))
  fi
done
echo "${#cases[@]} cases, $failures failed"
[ $failures -eq 0 ]

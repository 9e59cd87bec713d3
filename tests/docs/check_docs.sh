#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The documents against the tree they describe:
#  - every layer of layers.txt has its row in HACKING.md's folder tables,
#    and no row there names a layer the table does not hold;
#   check_docs.sh SOURCE_DIR
set -uo pipefail
src=$1
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# The layers, and the folders HACKING.md gives a row ("| `name/` | ...").
layers=$(grep -E '^[a-z]' "$src/layers.txt" | awk '{print $1}' | sort)
rows=$(sed -n 's/^| `\([a-z]*\)\/` |.*/\1/p' "$src/HACKING.md" | sort -u)
for layer in $layers; do
  grep -qx "$layer" <<<"$rows" || fail "HACKING.md: layer $layer/ of layers.txt has no row"
done
# The rows of the Layers section are layers of the table.
section=$(sed -n '/^## Layers$/,/^## /p' "$src/HACKING.md" | sed -n 's/^| `\([a-z]*\)\/` |.*/\1/p')
for row in $section; do
  grep -qx "$row" <<<"$layers" || fail "HACKING.md: the Layers section names $row/, which layers.txt does not hold"
done

[ "$failed" -eq 0 ] && echo "the documents agree with the tree"
exit "$failed"

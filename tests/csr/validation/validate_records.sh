#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Writes the records of the golden forms and of random forms with kelvas-cli
# csr, then checks every record with the profile's offline validator.
# Exits 77 (CTest: skipped) when the validator's folder is not there.
#   validate_records.sh KELVAS_CLI RANDOM_FORMS SOURCE_DIR CSR_XML_DIR COUNT [--unvalidated]
# --unvalidated writes and counts the records but validates none: for a
# sanitized kelvas-cli, whose records are the plain build's byte for byte.
set -euo pipefail
cli=$1 generator=$2 source=$3 validator_dir=$4 count=$5 mode=${6:-}
if [ ! -x "$validator_dir/validate.sh" ]; then
  echo "SKIPPED: $validator_dir/validate.sh is not there"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settings=$source/tests/data/csr/csr-settings.json

# The golden forms, each into a folder of its own (several are TLVAB.OUR).
n=0
for form in "$source"/docs/example/TLV*.OUR "$source"/tests/data/*/TLV*.OUR; do
  n=$((n + 1)); mkdir -p "$work/golden/$n"
  "$cli" csr "$form" --settings "$settings" --output "$work/golden/$n" 2>>"$work/golden.log" || true
done
# Every golden form but the page-check fixture (no title, no narrative) gives a record.
golden=$(find "$work/golden" -name '*.xml' | wc -l)
if [ "$golden" -lt $((n - 1)) ]; then
  echo "only $golden of $n golden forms gave a record:"; cat "$work/golden.log"; exit 1
fi

mkdir -p "$work/random" "$work/out"
# Half of them mutated copies of the golden forms.
"$generator" "$work/random" "$count" 17 "$source"/docs/example/TLV*.OUR "$source"/tests/data/*/TLV*.OUR
"$cli" csr "$work/random" --settings "$settings" --output "$work/out" 2>"$work/random.log" || true
written=$(find "$work/out" -name '*.xml' | wc -l)
# Every third form has a track beside it; the first crosses 180 degrees.
tracks=$(grep -l 'EX_BoundingPolygon' "$work"/out/*.xml | wc -l)
across=$(grep -l 'gml:MultiCurve' "$work"/out/*.xml | wc -l)
echo "golden: $golden of $n records; random and mutated: $written of $count records," \
  "$tracks with a track, $across across 180 degrees"
if [ "$tracks" -lt $((count / 12)) ] || [ "$across" -lt 1 ]; then
  echo "too few records with a track"; grep -i track "$work/random.log" | tail -20; exit 1
fi
if [ "$written" -lt $((count / 4)) ]; then
  echo "too few random forms gave a record"; tail -20 "$work/random.log"; exit 1
fi
# The validator loads the whole ISO 19139 schema for each record, so the
# records go to it in batches, on every CPU; any batch failing fails all.
[ "$mode" = --unvalidated ] && exit 0
find "$work/golden" "$work/out" -name '*.xml' -print0 |
  xargs -0 -n 16 -P "$(nproc)" "$validator_dir/validate.sh"

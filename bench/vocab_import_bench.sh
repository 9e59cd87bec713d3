#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# What a whole platform list costs: generates a C17 of N concepts laid out as
# the vocabulary server publishes it (each concept with notation,
# identifier, labels, a definition of a few hundred bytes, dates and
# versions, about 1.5 kB of RDF/XML), imports it with kelvas-cli vocab import
# (RDF/XML, then the same as JSON-LD), and times kelvas-cli csr of one form
# with and without the import in use. Medians of five runs; peak memory of
# the imports.
#   bench/vocab_import_bench.sh [path/to/kelvas-cli] [N]      (default N: 12000)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-${KELVAS_CLI:-$here/../build/kelvas-cli}}"
concepts="${2:-12000}"
runs=5

[ -x "$cli" ] || { echo "kelvas-cli not found at $cli (build it, or pass its path)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian's package time)" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/kelvas-vocab-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"

awk -v n="$concepts" -v rdf="$work/c17.rdf" -v jsonld="$work/c17.jsonld" 'BEGIN {
  base = "http://vocab.nerc.ac.uk/collection/C17/current/"
  print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" > rdf
  print "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns:skos=\"http://www.w3.org/2004/02/skos/core#\" xmlns:dc=\"http://purl.org/dc/terms/\" xmlns:owl=\"http://www.w3.org/2002/07/owl#\" xmlns:pav=\"http://purl.org/pav/\">" > rdf
  print "<skos:Collection rdf:about=\"" base "\"><dc:title>ICES Platform Codes</dc:title><dc:date>2024-05-02 03:00:00.0</dc:date></skos:Collection>" > rdf
  print "{\"@context\": {\"skos\": \"http://www.w3.org/2004/02/skos/core#\", \"dc\": \"http://purl.org/dc/terms/\", \"owl\": \"http://www.w3.org/2002/07/owl#\", \"pav\": \"http://purl.org/pav/\"}, \"@graph\": [" > jsonld
  print "{\"@id\": \"" base "\", \"@type\": \"skos:Collection\", \"dc:date\": \"2024-05-02 03:00:00.0\"}" > jsonld
  for (i = 0; i < n; i++) {
    code = sprintf("%04X", i)
    uri = base code "/"
    definition = "{\"node\":{\"IMO\":\"" (9000000 + i) "\",\"callsign\":\"X" code "\",\"Country\":\"Country " (i % 150) "\",\"Flag\":\"Flag " (i % 150) "\",\"Length\":\"" (20 + i % 200) " m\",\"notes\":\"A vessel of the synthetic fleet, number " i ", written for the benchmark so that each definition is as long as the real ones\"}}"
    gsub(/"/, "\\&quot;", definition)
    printf "<skos:Concept rdf:about=\"%s\"><skos:notation>SDN:C17::%s</skos:notation><dc:identifier>SDN:C17::%s</dc:identifier><skos:prefLabel xml:lang=\"en\">Vessel %d</skos:prefLabel><skos:altLabel>RV Vessel %d</skos:altLabel><skos:definition xml:lang=\"en\">%s</skos:definition><owl:deprecated>%s</owl:deprecated><pav:version>3</pav:version><pav:hasCurrentVersion rdf:resource=\"%s3/\"/><dc:date>2019-0%d-1%d 10:00:00.0</dc:date><skos:broader rdf:resource=\"http://vocab.nerc.ac.uk/collection/L06/current/31/\"/></skos:Concept>\n", uri, code, code, i, i, definition, (i % 50 == 0 ? "true" : "false"), uri, 1 + i % 9, i % 10 > rdf
    gsub(/&quot;/, "\\\"", definition)
    printf ",\n{\"@id\": \"%s\", \"@type\": \"skos:Concept\", \"skos:notation\": \"SDN:C17::%s\", \"dc:identifier\": \"SDN:C17::%s\", \"skos:prefLabel\": {\"@language\": \"en\", \"@value\": \"Vessel %d\"}, \"skos:altLabel\": \"RV Vessel %d\", \"skos:definition\": {\"@language\": \"en\", \"@value\": \"%s\"}, \"owl:deprecated\": \"%s\", \"pav:version\": \"3\", \"dc:date\": \"2019-0%d-1%d 10:00:00.0\", \"skos:broader\": {\"@id\": \"http://vocab.nerc.ac.uk/collection/L06/current/31/\"}}", uri, code, code, i, i, definition, (i % 50 == 0 ? "true" : "false"), 1 + i % 9, i % 10 > jsonld
  }
  print "</rdf:RDF>" > rdf
  print "]}" > jsonld
}'

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Median wall time in milliseconds and peak memory in MiB of "$@".
measure() {
  local times=() peak=0 i
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>&1 || true
    read -r seconds kib <"$work/time"
    times+=("$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000 }')")
    ((kib > peak)) && peak=$kib
  done
  printf '%s ms, %d MiB' "$(printf '%s\n' "${times[@]}" | median)" $((peak / 1024))
}

form="$here/../docs/example/TLVAB.OUR"
settings="$here/../docs/example/csr-settings.json"
echo "C17 of $concepts concepts: RDF/XML $(($(stat -c %s "$work/c17.rdf") / 1024)) KiB, JSON-LD $(($(stat -c %s "$work/c17.jsonld") / 1024)) KiB"
echo "csr of one form, snapshots:     $(measure "$cli" csr "$form" --settings "$settings" --output -)"
echo "vocab import, RDF/XML:          $(measure "$cli" vocab import "$work/c17.rdf")"
echo "vocab import, JSON-LD:          $(measure "$cli" vocab import "$work/c17.jsonld")"
echo "installed: $(($(stat -c %s "$XDG_DATA_HOME/kelvas/vocab/c17.json") / 1024)) KiB"
echo "csr of one form, C17 imported:  $(measure "$cli" csr "$form" --settings "$settings" --output -)"

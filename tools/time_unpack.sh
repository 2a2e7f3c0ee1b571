#!/usr/bin/env bash
# Times the whole unpack pass as a process against gzip -d of the same PGN, gzipped, on this
# machine: both read their compressed file and write the PGN in one folder.
#   tools/time_unpack.sh [runs] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
build=${2:-build}
binary="$PWD/$build/vorlane"
pgn="${VORLANE_CORPUS_DIR:-$PWD/../shared/corpus}/bench/games4000.pgn"
[ -x "$binary" ] || { echo "no program at $binary: build it first" >&2; exit 1; }
[ -f "$pgn" ] || { echo "no $pgn" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$pgn" trial.txt
printf '\n\n' | "$binary" >/dev/null          # pack: trial.txt -> trial.vrz
gzip -c trial.txt >trial.txt.gz
printf '1 u\n\n\n' >typed.txt                # unpack: trial.vrz -> trialout.txt
"$binary" <typed.txt >/dev/null
grep -q . trialout.txt || { echo "the unpack pass wrote nothing" >&2; exit 1; }

# Milliseconds per run of the command, over all runs.
per_run() {
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do eval "$1"; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}
unpack_us=$(per_run '"$binary" <typed.txt >/dev/null')
gzip_us=$(per_run 'gzip -d -c trial.txt.gz >gunzipped.pgn')
pgn_bytes=$(stat -c %s trialout.txt)

gunzipped_bytes=$(stat -c %s gunzipped.pgn)
printf 'PGN output %d bytes; packed %d bytes; gzipped %d bytes; %d runs each\n' \
  "$pgn_bytes" "$(stat -c %s trial.vrz)" "$(stat -c %s trial.txt.gz)" "$runs"
awk -v u="$unpack_us" -v g="$gzip_us" -v pb="$pgn_bytes" -v gb="$gunzipped_bytes" 'BEGIN {
  printf "vorlane unpack pass: %6.2f ms per run  %7.1f MB/s of PGN\n", u / 1000, pb / u
  printf "gzip -d:             %6.2f ms per run  %7.1f MB/s of PGN\n", g / 1000, gb / g
}'

#!/usr/bin/env bash
# Times the whole pack pass as a process (Enter typed twice, piped in) against gzip -6 on the
# same PGN file, best of several runs each, and prints the ratio.
# Usage: tools/compare_gzip.sh [pgn-file] [vorlane-binary] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
pgn="$(realpath "${1:-$corpus/bench/games4000.pgn}")"
bin="$(realpath "${2:-$root/build/vorlane}")"
runs="${3:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$pgn" "$work/trial.txt"
cd "$work"

now() { date +%s%N; }
best_of() {  # best wall time in microseconds of running "$@" $runs times
  local best=0 t0 t1 d
  for _ in $(seq "$runs"); do
    t0=$(now); "$@"; t1=$(now)
    d=$(( (t1 - t0) / 1000 ))
    if [ "$best" -eq 0 ] || [ "$d" -lt "$best" ]; then best=$d; fi
  done
  echo "$best"
}
pack() { printf '\n\n' | "$bin" >/dev/null 2>&1; }
zip6() { gzip -6 -c trial.txt >/dev/null; }

pack
grep -q . trial.vrz || { echo "the pack pass wrote no packed file" >&2; exit 1; }
p=$(best_of pack)
g=$(best_of zip6)
size=$(stat -c %s trial.txt)
echo "input: $pgn ($size bytes)"
echo "pack pass (process): $((p / 1000)).$(printf '%03d' $((p % 1000))) ms, $(( size / (p > 0 ? p : 1) )) MB/s"
echo "gzip -6:             $((g / 1000)).$(printf '%03d' $((g % 1000))) ms"
echo "gzip -6 / pack pass: $(awk -v g="$g" -v p="$p" 'BEGIN { printf "%.1f", g / p }')"

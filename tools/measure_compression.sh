#!/usr/bin/env bash
# Measures what packing saves on the real collections of the corpus: for every file that
# packs whole, the packed size against the PGN, and the gzipped packed file against the
# gzipped PGN. The figures quoted on the help page come from this.
# Usage: tools/measure_compression.sh [vorlane-binary] [gzip-level]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
bin="$(realpath "${1:-$root/build/vorlane}")"
level="${2:-9}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

total_pgn=0 total_vrz=0 total_pgn_gz=0 total_vrz_gz=0 files=0 games=0
printf '%-40s %7s %10s %10s %6s %10s %10s %6s\n' file games pgn packed '%' pgn.gz packed.gz '%'
for pgn in "$corpus"/clean/*.pgn; do
  rm -f "$work"/*
  cp "$pgn" "$work/trial.txt"
  out="$(cd "$work" && printf '\n\n' | "$bin" 2>/dev/null || true)"
  count="$(printf '%s' "$out" | sed -n 's/.* written with \([0-9]*\) games.*/\1/p' | tail -1)"
  events="$(grep -c '^\[Event ' "$pgn" || true)"
  # Only files packed whole count: a rejected file or one cut at the game limit would
  # compare part of the games with the whole PGN.
  [ -n "$count" ] && [ "$count" = "$events" ] && [ -s "$work/trial.vrz" ] || continue
  p=$(stat -c %s "$pgn")
  v=$(stat -c %s "$work/trial.vrz")
  pg=$(gzip -"$level" -c "$pgn" | wc -c)
  vg=$(gzip -"$level" -c "$work/trial.vrz" | wc -c)
  printf '%-40s %7d %10d %10d %5.1f%% %10d %10d %5.1f%%\n' "$(basename "$pgn")" "$count" \
    "$p" "$v" "$(echo "100*$v/$p" | bc -l)" "$pg" "$vg" "$(echo "100*$vg/$pg" | bc -l)"
  total_pgn=$((total_pgn + p)) total_vrz=$((total_vrz + v))
  total_pgn_gz=$((total_pgn_gz + pg)) total_vrz_gz=$((total_vrz_gz + vg))
  files=$((files + 1)) games=$((games + count))
done
[ "$files" -gt 0 ] || { echo "no corpus file packed whole" >&2; exit 1; }
printf '%-40s %7d %10d %10d %5.1f%% %10d %10d %5.1f%%\n' "all ($files files)" "$games" \
  "$total_pgn" "$total_vrz" "$(echo "100*$total_vrz/$total_pgn" | bc -l)" \
  "$total_pgn_gz" "$total_vrz_gz" "$(echo "100*$total_vrz_gz/$total_pgn_gz" | bc -l)"
echo "gzip -$level of the packed file against the PGN itself:" \
  "$(echo "100*$total_vrz_gz/$total_pgn" | bc -l | xargs printf '%.1f')%;" \
  "gzip -$level of the PGN: $(echo "100*$total_pgn_gz/$total_pgn" | bc -l | xargs printf '%.1f')%"

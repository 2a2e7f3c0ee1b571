#!/usr/bin/env bash
# Prints a Markdown table for every file of the corpus: PGN bytes, packed bytes, and gzip -9
# and xz -9 of each. A file that the pack pass rejects shows its error line instead; a file of
# more than 4000 games is packed only up to the 4000th game: its row compares those games
# alone (the PGN up to the 4001st game's first tag line) and says so.
# Usage: tools/compression_table.sh [vorlane-binary]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
bin="$(realpath "${1:-$root/build/vorlane}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

size() { stat -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
xzs() { xz -9 -c "$1" | wc -c; }

echo "| file | games packed | PGN | packed | packed/PGN | gzip -9 PGN | gzip -9 packed | xz -9 PGN | xz -9 packed |"
echo "|---|---|---|---|---|---|---|---|---|"
for f in "$corpus"/clean/*.pgn "$corpus"/raw/*.pgn "$corpus"/bench/*.pgn; do
  name="${f#"$corpus"/}"
  rm -f "$work"/*
  cp "$f" "$work/trial.txt"
  out=$(cd "$work" && printf '\n\n' | "$bin" 2>/dev/null || true)
  if [ -s "$work/trial.vrz" ]; then
    games=$(printf '%s' "$out" | sed -n 's/.* written with \([0-9]*\) games.*/\1/p')
    # The games that were packed: everything before the 4001st game's first tag line.
    awk 'BEGIN { n = 0; prev = "" } /^\[/ && (NR == 1 || prev ~ /^\r?$/) { if (++n > 4000) exit }
         { print; prev = $0 }' "$f" > "$work/packed_part.pgn"
    pgn="$f"
    note=""
    if [ "$(size "$work/packed_part.pgn")" -lt "$(size "$f")" ]; then
      pgn="$work/packed_part.pgn"
      note=" (first 4000)"
    fi
    p=$(size "$pgn"); k=$(size "$work/trial.vrz")
    ratio=$(awk -v k="$k" -v p="$p" 'BEGIN { printf "%.1f%%", 100 * k / p }')
    echo "| $name | $games$note | $p | $k | $ratio | $(gz "$pgn") | $(gz "$work/trial.vrz") | $(xzs "$pgn") | $(xzs "$work/trial.vrz") |"
  else
    why=$(printf '%s' "$out" | sed -n 's/^ Terminating error: //p' | head -1)
    at=$(printf '%s' "$out" | sed -n 's/^ From input line number: //p' | head -1)
    echo "| $name | rejected: $why, line $at | $(size "$f") | | | $(gz "$f") | | $(xzs "$f") | |"
  fi
done

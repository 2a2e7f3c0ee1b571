#!/usr/bin/env bash
# Pack throughput of the command line when a few games are set aside, at -T 1 and -T 0.
#
# Builds collections of the sizes asked for by concatenating the clean corpus files that pack
# (as bench/scale.sh does), with and without four games that are set aside spread through
# them: two whose packed section is too long and two whose comment is left open over 600 KB
# of games until a later game closes it. For each it times a pack (best of the runs), reports
# MB/s and peak resident memory, and checks that the packed file and the rejects file are the
# same bytes at both thread counts. It prints a markdown table. Nothing is written inside the repository.
#
# Usage: bench/rejects_scale.sh [-s "97 390"] [-d DIR] [-b BINARY] [-r RUNS]
#   -s LIST    sizes in MB (default "97 390")
#   -d DIR     folder for the collections and outputs (default a fresh folder under /tmp,
#              removed at the end; a folder given is kept)
#   -b BINARY  the program (default build/vorlane)
#   -r RUNS    timed runs per row (default 3)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
sizes="97 390"
dir=""
bin="$root/build/vorlane"
runs=3
while getopts "s:d:b:r:h" opt; do
  case "$opt" in
    s) sizes="$OPTARG" ;;
    d) dir="$OPTARG" ;;
    b) bin="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
bin="$(realpath "$bin")"
[ -x "$bin" ] || { echo "no program at $bin: build it first" >&2; exit 1; }
[ -d "$corpus/clean" ] || { echo "no corpus at $corpus/clean" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: tools/setup.sh --bench" >&2; exit 1; }
if [ -z "$dir" ]; then
  dir="$(mktemp -d /tmp/vorlane-rejects.XXXXXX)"
  trap 'rm -rf "$dir"' EXIT
fi
mkdir -p "$dir"
dir="$(realpath "$dir")"
case "$dir/" in "$root"/*) echo "$dir is inside the repository: give a folder outside it" >&2; exit 1 ;; esac
. "$root/bench/packing_files.sh"

# The games set aside.
long="$dir/long.pgn"
python3 -c '
import sys
print("[Event \"section too long\"]\n[Result \"1/2-1/2\"]\n\n" + "Nf3 Nf6 Ng1 Ng8 " * 2600 + "1/2-1/2\n")
' >"$long"
open="$dir/open.pgn"
printf '[Event "comment left open"]\n[Result "1-0"]\n\n1. e4 {left open 1-0\n\n' >"$open"
# 600 KB of games without comments, which the open comment runs on over: past a chunk's end.
plain="$dir/plain.pgn"
python3 -c '
for g in range(6000):
    print("[Event \"plain\"]\n[Round \"%d\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n" % g)
' | head -c 600000 | sed '$d' >"$plain"
close="$dir/close.pgn"
printf '[Event "closes it"]\n[Result "0-1"]\n\n1. d4 {closed} d5 0-1\n\n' >"$close"

# collection MB WITH_REJECTS: the clean files repeated to MB, each quarter led by a reject.
collection() {
  local out="$dir/c$1$2.pgn" target=$(($1 * 1000 * 1000)) quarter=0 bytes=0
  [ -f "$out" ] && { echo "$out"; return; }
  : >"$out"
  while [ "$bytes" -lt "$target" ]; do
    for f in "${packs[@]}"; do
      [ "$bytes" -ge "$target" ] && break
      if [ "$2" = r ] && [ "$bytes" -ge $((quarter * target / 4)) ]; then
        if [ $((quarter % 2)) = 0 ]; then cat "$long" >>"$out"; else cat "$open" "$plain" "$close" >>"$out"; fi
        quarter=$((quarter + 1))
      fi
      cat "$f" >>"$out"
      bytes=$(stat -c %s "$out")
    done
  done
  echo "$out"
}

# best PGN THREADS: the best wall time of $runs packs, in seconds.
best() {
  local t0 t b=""
  for _ in $(seq "$runs"); do
    rm -f "$dir/out.vrz" "${1%.pgn}.rejects.pgn"
    t0=$(date +%s.%N)
    "$bin" -q -f -T "$2" -o "$dir/out.vrz" "$1" >/dev/null 2>&1 || true
    t=$(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN{print b - a}')
    if [ -z "$b" ] || awk "BEGIN{exit !($t < $b)}"; then b=$t; fi
  done
  echo "$b"
}

echo "| MB | set aside | -T 1 MB/s | -T 0 MB/s | -T 0 / -T 1 | -T 1 peak KB | -T 0 peak KB | same bytes |"
echo "|---|---|---|---|---|---|---|---|"
for mb in $sizes; do
  for kind in "" r; do
    pgn=$(collection "$mb" "$kind")
    bytes=$(stat -c %s "$pgn")
    t1=$(best "$pgn" 1)
    t0=$(best "$pgn" 0)
    same=yes
    for T in 1 0; do
      rm -f "$dir/out.vrz" "${pgn%.pgn}.rejects.pgn"
      { /usr/bin/time -f %M "$bin" -f -T "$T" -o "$dir/out.vrz" "$pgn" 2>"$dir/err" >/dev/null || true; }
      eval "kb$T=$(tail -1 "$dir/err")"
      rejects=$(grep -c 'set aside in' "$dir/err" || true)
      { cat "$dir/out.vrz" "${pgn%.pgn}.rejects.pgn" 2>/dev/null || true; } | md5sum >"$dir/sum$T"
    done
    cmp -s "$dir/sum1" "$dir/sum0" || same=NO
    awk -v mb="$mb" -v k="${rejects:-0}" -v b="$bytes" -v t1="$t1" -v t0="$t0" -v m1="$kb1" -v m0="$kb0" -v s="$same" \
      'BEGIN{printf "| %d | %d | %.0f | %.0f | %.1fx | %d | %d | %s |\n", mb, k, b/1e6/t1, b/1e6/t0, t1/t0, m1, m0, s}'
    rm -f "${pgn%.pgn}.rejects.pgn"
  done
done

#!/usr/bin/env bash
# Times queries side by side with pgn-extract under hyperfine, on the clean corpus joined and on
# a collection of about 300 MB made of it under /tmp:
#   filter: vorlane -dc --where on the archive against pgn-extract -t with the same
#           condition on the PGN;
#   tags:   vorlane -dc --tags against pgn-extract writing the collection;
# each at one thread (-T 1) and at four (-T 4), and prints each ratio (pgn-extract's mean over
# vorlane's).
# Usage: bench/query_compare.sh [vorlane-binary] [runs]
#   env QUERY_BENCH_BYTES: the size of the larger collection (default 300000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
bin="$(realpath "${1:-$root/build/vorlane}")"
runs="${2:-3}"
pe="$(command -v pgn-extract || echo /usr/games/pgn-extract)"
for tool in hyperfine python3 "$pe"; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$bin" ] || { echo "no program at $bin: build it first" >&2; exit 1; }
work="$(mktemp -d /tmp/query_compare.XXXXXX)"
trap 'rm -rf "$work"' EXIT

cat "$corpus"/clean/*.pgn >"$work/joined.pgn"
# About 300 MB: the joined corpus over and over.
big="$work/big.pgn"
: >"$big"
while [ "$(stat -c %s "$big")" -lt "${QUERY_BENCH_BYTES:-300000000}" ]; do cat "$work/joined.pgn" >>"$big"; done
printf 'ECO "B9"\n' >"$work/eco.txt"

for set in joined big; do
  pgn="$work/$set.pgn"
  "$bin" -q -f -T 0 "$pgn"
  vrz="$work/$set.vrz.zst"  # the archive, as vorlane writes by default
  games=$("$bin" -dc --where 'ECO=B9*' "$vrz" | grep -c '^\[Event ' || true)
  picked=$("$pe" -s -t "$work/eco.txt" "$pgn" 2>/dev/null | grep -c '^\[Event ' || true)
  [ "$games" = "$picked" ] || { echo "$set: vorlane picks $games games, pgn-extract $picked" >&2; exit 1; }
  echo "== $set: $(stat -c %s "$pgn") bytes of PGN, $(stat -c %s "$vrz") packed, $games games of ECO B9*"
  hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/$set.json" \
    -n "where -T1" "$bin -df -T 1 --where ECO=B9* -o $work/w1.pgn $vrz" \
    -n "where -T4" "$bin -df -T 4 --where ECO=B9* -o $work/w4.pgn $vrz" \
    -n "pgn-extract -t" "$pe -s -t $work/eco.txt -o $work/pe-t.pgn $pgn" \
    -n "tags -T1" "$bin -df -T 1 --tags -o $work/t1.pgn $vrz" \
    -n "tags -T4" "$bin -df -T 4 --tags -o $work/t4.pgn $vrz" \
    -n "pgn-extract" "$pe -s -o $work/pe.pgn $pgn" >/dev/null
  python3 - "$work/$set.json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
for name, secs in r.items():
    print(f"  {name:16s} {secs:8.3f} s")
for ours, theirs in (("where -T1", "pgn-extract -t"), ("where -T4", "pgn-extract -t"),
                     ("tags -T1", "pgn-extract"), ("tags -T4", "pgn-extract")):
    print(f"  {theirs} / {ours}: {r[theirs] / r[ours]:.1f}x")
PY
done

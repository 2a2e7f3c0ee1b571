#!/usr/bin/env bash
# Throughput and memory of the command line on a large collection, against zstd and gzip.
#
# Builds a collection by concatenating the clean corpus files that pack (over and over, until
# it reaches the size asked for), then measures in one run:
#   - pack and unpack with -T 1, 2, 4, 8 and 0 (one worker per core): the median of the runs,
#     as MB of the collection's PGN per second (hyperfine when installed, else a plain loop),
#     once into a new file (the last run's output is removed before each run, since replacing
#     a file makes the file system free the old one's blocks first) and once to standard
#     output sent to /dev/null, which leaves out the file system's own cost of writing;
#   - that the packed file and the unpacked PGN are the same bytes for every thread count;
#   - peak resident memory (/usr/bin/time -v) of every row, once;
#   - zstd -3 -T0 and gzip -6 on the same PGN, and their decompression.
# It prints a markdown table. Nothing is written inside the repository.
#
# Usage: bench/scale.sh [-s MB] [-d DIR] [-b BINARY] [-r RUNS] [-j "1 2 4 8 0"]
#   -s MB      size of the collection (env VORLANE_BENCH_MB, default 300)
#   -d DIR     folder for the collection and outputs (env VORLANE_BENCH_DIR, default a fresh
#              folder under /tmp, removed at the end; a folder given is kept)
#   -b BINARY  the program (default build/vorlane)
#   -r RUNS    timed runs per row (env VORLANE_BENCH_RUNS, default 3)
#   -j LIST    thread counts (default "1 2 4 8 0")
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
mb="${VORLANE_BENCH_MB:-300}"
dir="${VORLANE_BENCH_DIR:-}"
bin="$root/build/vorlane"
runs="${VORLANE_BENCH_RUNS:-3}"
threads="1 2 4 8 0"
while getopts "s:d:b:r:j:h" opt; do
  case "$opt" in
    s) mb="$OPTARG" ;;
    d) dir="$OPTARG" ;;
    b) bin="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    j) threads="$OPTARG" ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
bin="$(realpath "$bin")"
[ -x "$bin" ] || { echo "no program at $bin: build it first" >&2; exit 1; }
[ -d "$corpus/clean" ] || { echo "no corpus at $corpus/clean" >&2; exit 1; }
for tool in zstd gzip /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: tools/setup.sh --bench" >&2; exit 1; }
done

if [ -z "$dir" ]; then
  dir="$(mktemp -d /tmp/vorlane-scale.XXXXXX)"
  trap 'rm -rf "$dir"' EXIT
fi
mkdir -p "$dir"
dir="$(realpath "$dir")"
case "$dir/" in "$root"/*) echo "$dir is inside the repository: give a folder outside it" >&2; exit 1 ;; esac

# The collection: the clean files that pack on their own, in name order, repeated, file by
# file until it is large enough. Each ends with an empty line, so games stay apart.
pgn="$dir/collection.pgn"
target=$((mb * 1000 * 1000))
if [ ! -f "$pgn" ] || [ "$(stat -c %s "$pgn")" -lt "$target" ]; then
  . "$root/bench/packing_files.sh"
  : >"$pgn"
  while :; do
    for f in "${packs[@]}"; do
      [ "$(stat -c %s "$pgn")" -ge "$target" ] && break 2
      cat "$f" >>"$pgn"
    done
  done
fi
bytes=$(stat -c %s "$pgn")
games=$(grep -c '^\[Event ' "$pgn" || true)

# Median wall time in seconds of the shell command $1 over $runs runs, the file $2 (if any)
# removed before each run and not timed.
if command -v hyperfine >/dev/null; then
  timer="hyperfine"
  median() {
    hyperfine --warmup 1 --runs "$runs" --prepare "rm -f '${2:-/nonexistent}'" \
      --export-json "$dir/t.json" "$1" >/dev/null 2>&1
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$dir/t.json"
  }
else
  timer="a plain loop"
  median() {
    local t0 t1 all=()
    for _ in $(seq "$runs"); do
      [ -z "${2:-}" ] || rm -f "$2"
      t0=$(date +%s%N); bash -c "$1"; t1=$(date +%s%N)
      all+=("$((t1 - t0))")
    done
    printf '%s\n' "${all[@]}" | sort -n | awk '{ v[NR] = $1 } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.6f\n", m / 1e9 }'
  }
fi

# Peak resident memory in MB of the shell command $1, run once.
peak() {
  /usr/bin/time -v bash -c "$1" 2>"$dir/mem.txt" >/dev/null
  awk -F': ' '/Maximum resident set size/ { printf "%.1f\n", $2 / 1024 }' "$dir/mem.txt"
}

rows=()
# row NAME COMMAND OUTPUT-FILE TO-STDOUT: times COMMAND, which writes OUTPUT-FILE, and
# TO-STDOUT, the same work written to standard output; measures COMMAND's memory and records
# the output's size.
row() {
  local mem secs piped
  mem=$(peak "$2")
  piped=$(median "$4 >/dev/null")
  secs=$(median "$2" "$3")
  rows+=("$1|$secs|$mem|$(stat -c %s "$3")|$piped")
}

first_pack="" first_unpack="" same=yes
for n in $threads; do
  row "vorlane -T $n" "'$bin' -q -f -T $n -o '$dir/packed.$n.vrz' '$pgn'" "$dir/packed.$n.vrz" \
    "'$bin' -q -c -T $n '$pgn'"
  row "vorlane -d -T $n" "'$bin' -q -f -d -T $n -o '$dir/unpacked.$n.pgn' '$dir/packed.$n.vrz'" \
    "$dir/unpacked.$n.pgn" "'$bin' -q -dc -T $n '$dir/packed.$n.vrz'"
  if [ -z "$first_pack" ]; then
    first_pack="$dir/packed.$n.vrz" first_unpack="$dir/unpacked.$n.pgn"
  else
    cmp -s "$first_pack" "$dir/packed.$n.vrz" || { same=no; echo "packed bytes differ: -T $n" >&2; }
    cmp -s "$first_unpack" "$dir/unpacked.$n.pgn" || { same=no; echo "unpacked bytes differ: -T $n" >&2; }
    rm -f "$dir/packed.$n.vrz" "$dir/unpacked.$n.pgn"
  fi
done
row "zstd -3 -T0" "zstd -q -f -3 -T0 '$pgn' -o '$dir/c.zst'" "$dir/c.zst" "zstd -q -3 -T0 -c '$pgn'"
row "zstd -d" "zstd -q -f -d '$dir/c.zst' -o '$dir/c.zst.pgn'" "$dir/c.zst.pgn" \
  "zstd -q -d -c '$dir/c.zst'"
row "gzip -6" "gzip -6 -c '$pgn' > '$dir/c.gz'" "$dir/c.gz" "gzip -6 -c '$pgn'"
row "gzip -d" "gzip -d -c '$dir/c.gz' > '$dir/c.gz.pgn'" "$dir/c.gz.pgn" "gzip -d -c '$dir/c.gz'"
cmp -s "$pgn" "$dir/c.zst.pgn" && cmp -s "$pgn" "$dir/c.gz.pgn" || { echo "a compressor did not round-trip" >&2; exit 1; }

echo "Collection: $bytes bytes of PGN ($((bytes / 1000000)) MB), $games games, from the clean corpus" \
  "files that pack, repeated; $(nproc) cores; median of $runs runs by $timer."
echo "MB/s is the collection's PGN size (10^6 bytes) over the wall time into a new file, in both"
echo "directions; output/PGN is the size of what the row writes over the collection's size;"
echo "the last two columns are the same work written to standard output sent to /dev/null."
echo "Bytes identical for every thread count (packed and unpacked): $same."
echo
# Pack rows first, then unpack rows, each against its -T 1 row.
printf '%s\n' "${rows[@]}" | awk -F'|' -v b="$bytes" '
  {
    kind = ($1 ~ / -d/) ? 2 : 1
    if (!(kind in base)) base[kind] = $2
    if (!(kind in pbase)) pbase[kind] = $5
    line[kind] = line[kind] sprintf("| `%s` | %.3f | %.1f | %.2fx | %.1f | %.3f | %.3f | %.2fx |\n", \
      $1, $2, b / 1e6 / $2, base[kind] / $2, $3, $4 / b, $5, pbase[kind] / $5)
  }
  END {
    print "| command | seconds | MB/s | speed vs -T 1 | peak RSS MB | output/PGN | seconds to stdout | speed vs -T 1 |"
    print "|---|---:|---:|---:|---:|---:|---:|---:|"
    printf "%s%s", line[1], line[2]
  }'
[ "$same" = yes ]

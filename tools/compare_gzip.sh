#!/usr/bin/env bash
# Times the whole program as a process against gzip on the same 4000-game file, and prints
# the ratios:
#   pack pass (Enter typed twice, piped in)            against gzip -6 compressing the PGN;
#   unpack pass ("1 u", Enter, Enter) of the packed file against gzip -d of the gzipped PGN.
# Each command is timed by hyperfine when it is installed (mean and best of the runs), else
# as the best of the runs. The machine may be shared: compare the best times.
# bench/compare.sh times the same passes against lz4, gzip, zstd and the I/O floor, paired.
# Usage: tools/compare_gzip.sh [pgn-file] [vorlane-binary] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
pgn="$(realpath "${1:-$corpus/bench/games4000.pgn}")"
bin="$(realpath "${2:-$root/build/vorlane}")"
runs="${3:-30}"
[ -x "$bin" ] || { echo "no program at $bin: build it first" >&2; exit 1; }
[ -f "$pgn" ] || { echo "no $pgn" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/pack" "$work/unpack"
cp "$pgn" "$work/pack/trial.txt"
printf '\n\n' >"$work/pack/typed.txt"
printf '1 u\n\n\n' >"$work/unpack/typed.txt"

(cd "$work/pack" && "$bin" <typed.txt >/dev/null)
grep -q . "$work/pack/trial.vrz" || { echo "the pack pass wrote no packed file" >&2; exit 1; }
cp "$work/pack/trial.vrz" "$work/unpack/"
gzip -6 -c "$pgn" >"$work/unpack/trial.txt.gz"
(cd "$work/unpack" && "$bin" <typed.txt >/dev/null)
grep -q . "$work/unpack/trialout.txt" || { echo "the unpack pass wrote nothing" >&2; exit 1; }

# "mean best" in microseconds of running the shell command $2 in folder $1.
if command -v hyperfine >/dev/null; then
  timing() {
    (cd "$1" && hyperfine --warmup 3 --runs "$runs" --export-json "$work/t.json" "$2" >/dev/null 2>&1)
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print(int(r["mean"]*1e6), int(r["min"]*1e6))' "$work/t.json"
  }
else
  timing() {
    local best=0 t0 t1 d
    for _ in $(seq "$runs"); do
      t0=$(date +%s%N); (cd "$1" && eval "$2"); t1=$(date +%s%N)
      d=$(((t1 - t0) / 1000))
      if [ "$best" -eq 0 ] || [ "$d" -lt "$best" ]; then best=$d; fi
    done
    echo "$best $best"
  }
fi

read -r pack_mean pack_best < <(timing "$work/pack" "'$bin' < typed.txt > /dev/null")
read -r zip_mean zip_best < <(timing "$work/pack" "gzip -6 -c trial.txt > /dev/null")
read -r unpack_mean unpack_best < <(timing "$work/unpack" "'$bin' < typed.txt > /dev/null")
read -r unzip_mean unzip_best < <(timing "$work/unpack" "gzip -d -c trial.txt.gz > gunzipped.pgn")

in_bytes=$(stat -c %s "$pgn")
out_bytes=$(stat -c %s "$work/unpack/trialout.txt")
echo "PGN input $in_bytes bytes; packed $(stat -c %s "$work/pack/trial.vrz") bytes;" \
  "gzip -6 $(stat -c %s "$work/unpack/trial.txt.gz") bytes; PGN output $out_bytes bytes; $runs runs each"
awk -v pm="$pack_mean" -v pb="$pack_best" -v zm="$zip_mean" -v zb="$zip_best" \
  -v um="$unpack_mean" -v ub="$unpack_best" -v dm="$unzip_mean" -v db="$unzip_best" \
  -v ib="$in_bytes" -v ob="$out_bytes" 'BEGIN {
  printf "                      mean ms   best ms\n"
  printf "pack pass           %9.2f %9.2f   %6.1f MB/s of PGN input (best)\n", pm / 1000, pb / 1000, ib / pb
  printf "gzip -6             %9.2f %9.2f\n", zm / 1000, zb / 1000
  printf "unpack pass         %9.2f %9.2f   %6.1f MB/s of PGN output (best)\n", um / 1000, ub / 1000, ob / ub
  printf "gzip -d             %9.2f %9.2f\n", dm / 1000, db / 1000
  printf "gzip -6 / pack pass:   %5.1f (means)  %5.1f (best)\n", zm / pm, zb / pb
  printf "gzip -d / unpack pass: %5.1f (means)  %5.1f (best)\n", dm / um, db / ub
}'

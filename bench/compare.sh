#!/usr/bin/env bash
# Times whole processes side by side in one run, each writing a file, and prints the ratios:
#   pack:   the menu pack pass (Enter typed twice) and the command line (-T 1) against
#           lz4 (default level), gzip -6, zstd -3 and the I/O floor (bench/floor);
#   unpack: the menu unpack pass ("1 u", Enter, Enter) and the command line against lz4 -d,
#           gzip -d, zstd -d and the floor;
#   one game: the menu pack and unpack of the collection's first game, and their floors;
# and the peak resident memory of the two menu passes.
# The runs are paired: every round runs each command a few times under hyperfine, and a ratio
# is the median over the rounds of the two commands' medians in that round, so that a busy
# moment of a shared machine weighs on both sides of it.
# Usage: bench/compare.sh [pgn-file] [vorlane-binary] [rounds] [runs-per-round]
#   env VORLANE_FLOOR: the floor program (default build/bench/io_floor)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
pgn="$(realpath "${1:-$corpus/bench/games4000.pgn}")"
bin="$(realpath "${2:-$root/build/vorlane}")"
rounds="${3:-7}"
runs="${4:-5}"
floor="$(realpath "${VORLANE_FLOOR:-$root/build/bench/io_floor}")"
for tool in hyperfine lz4 gzip zstd python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$bin" ] || { echo "no program at $bin: build it first" >&2; exit 1; }
[ -x "$floor" ] || { echo "no floor program at $floor: build it first" >&2; exit 1; }
[ -f "$pgn" ] || { echo "no $pgn" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Folders: p and u for the collection, p1 and u1 for its first game; each holds the menu's
# input names (trial.txt, trial.vrz) and what the other programs read.
setup() {  # folder-suffix pgn-text-file
  local p="$work/p$1" u="$work/u$1"
  mkdir -p "$p" "$u"
  cp "$2" "$p/trial.txt"
  printf '\n\n' >"$p/typed.txt"
  printf '1 u\n\n\n' >"$u/typed.txt"
  (cd "$p" && "$bin" <typed.txt >/dev/null)
  grep -q . "$p/trial.vrz" || { echo "the pack pass wrote no packed file" >&2; exit 1; }
  cp "$p/trial.vrz" "$u/"
  (cd "$u" && "$bin" <typed.txt >/dev/null)
  grep -q . "$u/trialout.txt" || { echo "the unpack pass wrote nothing" >&2; exit 1; }
  lz4 -q -f "$2" "$u/trial.lz4"
  gzip -6 -c "$2" >"$u/trial.gz"
  zstd -q -3 -f "$2" -o "$u/trial.zst"
}
awk '/^\[Event /{n++} n>1{exit} {print}' "$pgn" >"$work/one.pgn"
setup "" "$pgn"
setup 1 "$work/one.pgn"

# Each command, named, with the folder it runs in.
names=() dirs=() cmds=()
add() { names+=("$1"); dirs+=("$2"); cmds+=("$3"); }
q() { printf '%q' "$1"; }
P="$work/p" U="$work/u"
add "pack menu"      "$P" "$(q "$bin") <typed.txt >/dev/null"
add "pack -T 1"      "$P" "$(q "$bin") -T 1 -f -q -o cli.vrz trial.txt"
add "lz4"            "$P" "lz4 -q -f trial.txt out.lz4"
add "gzip -6"        "$P" "gzip -6 -c trial.txt >out.gz"
add "zstd -3"        "$P" "zstd -q -3 -f trial.txt -o out.zst"
add "pack floor"     "$P" "$(q "$floor") trial.txt floor.out trial.vrz"
add "unpack menu"    "$U" "$(q "$bin") <typed.txt >/dev/null"
add "unpack -T 1"    "$U" "$(q "$bin") -T 1 -d -f -q -o cli.pgn trial.vrz"
add "lz4 -d"         "$U" "lz4 -q -d -f trial.lz4 out.lz4.pgn"
add "gzip -d"        "$U" "gzip -d -c trial.gz >out.gz.pgn"
add "zstd -d"        "$U" "zstd -q -d -f trial.zst -o out.zst.pgn"
add "unpack floor"   "$U" "$(q "$floor") trial.vrz floor.out trialout.txt"
add "1 game pack"    "$P"1 "$(q "$bin") <typed.txt >/dev/null"
add "1 game floor p" "$P"1 "$(q "$floor") trial.txt floor.out trial.vrz"
add "1 game unpack"  "$U"1 "$(q "$bin") <typed.txt >/dev/null"
add "1 game floor u" "$U"1 "$(q "$floor") trial.vrz floor.out trialout.txt"

# One line per round and command: index, median seconds.
: >"$work/times"
for r in $(seq "$rounds"); do
  for i in "${!cmds[@]}"; do
    (cd "${dirs[$i]}" && hyperfine --warmup 1 --runs "$runs" --export-json "$work/t.json" \
      "${cmds[$i]}" >/dev/null 2>&1) || { echo "failed: ${cmds[$i]}" >&2; exit 1; }
    python3 -c 'import json,sys; print(sys.argv[2], json.load(open(sys.argv[1]))["results"][0]["median"])' \
      "$work/t.json" "$i" >>"$work/times"
  done
done

echo "PGN $(stat -c %s "$pgn") bytes, packed $(stat -c %s "$U/trial.vrz"), unpacked" \
  "$(stat -c %s "$U/trialout.txt"); lz4 $(stat -c %s "$U/trial.lz4"), gzip -6" \
  "$(stat -c %s "$U/trial.gz"), zstd -3 $(stat -c %s "$U/trial.zst");" \
  "$rounds rounds of $runs runs"
if [ -x /usr/bin/time ]; then
  rss() { (cd "$1" && /usr/bin/time -f %M "$bin" <typed.txt 2>&1 >/dev/null | tail -1); }
  echo "peak resident memory: pack menu $(rss "$P") KB, unpack menu $(rss "$U") KB"
fi
python3 - "$work/times" "${names[@]}" <<'PY'
import statistics, sys
names = sys.argv[2:]
rows = {}
for line in open(sys.argv[1]):
    i, t = line.split()
    rows.setdefault(int(i), []).append(float(t))
idx = {n: i for i, n in enumerate(names)}
def ms(n): return statistics.median(rows[idx[n]]) * 1000
def ratio(a, b):  # median over rounds of a's time / b's time: above 1, a is slower
    # A round whose time reads 0 (too short for the timer) gives no ratio of its own.
    pairs = [x / y for x, y in zip(rows[idx[a]], rows[idx[b]]) if y > 0]
    return statistics.median(pairs) if pairs else float("nan")
def table(title, ours, others):
    print(f"\n{title:<16}{'ms':>8}   " + "".join(f"{o:>13}" for o in ours))
    for n in ours + others:
        cells = "".join(f"{ratio(o, n):>13.2f}" for o in ours)
        print(f"{n:<16}{ms(n):>8.2f}   {cells}")
print("\nEach ratio is the time of the column's pass over the row's (below 1: the pass is faster).")
table("pack", ["pack menu", "pack -T 1"], ["lz4", "gzip -6", "zstd -3", "pack floor"])
table("unpack", ["unpack menu", "unpack -T 1"], ["lz4 -d", "gzip -d", "zstd -d", "unpack floor"])
table("one game", ["1 game pack"], ["1 game floor p"])
table("", ["1 game unpack"], ["1 game floor u"])
PY

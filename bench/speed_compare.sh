#!/usr/bin/env bash
# Speed of packing and unpacking, for every group of collections (bench/groups.sh: clean, raw,
# clocks, annotated, engine, lichess-clk, lichess, bench, mix), against the tools users would
# pick instead, as whole processes side by side in one run. It prints one table per measure,
# one row per group:
#   one thread:  the plain packed file (-T 1 --plain) and its unpacking (-T 1 -d) against lz4,
#                zstd -3, lz4 -d, zstd -d and the I/O floor (bench/floor), every command pinned
#                to one core (taskset -c); wanted: 1.5 times lz4's speed or more;
#   -T 0:        the same against zstd -3 -T0, zstd -d and the floor; wanted on the mix: within
#                1.5 times the floor and ahead of zstd;
#   archive:     the archive at its default level, -T 1 and -T 0, against xz -9 and zstd (as
#                bench/archive_compare.sh, which also gives the sizes);
#   MB/s of every command of the program (MB of the group's PGN, 10^6 bytes, per second);
#   peak resident memory (/usr/bin/time -f %M) of each pack and unpack;
#   linearity:   the mix at about a quarter and a half of its copies of the groups, and whole:
#                ms per MB at -T 1 and -T 0;
#   profile:     the symbols with the most self time (perf record, no call graphs: only self
#                time is shown) of the one-thread pack and unpack of each group.
# A tool's column is its time over the program's (above 1: the program is faster); a floor
# column is the program's time over the floor's (1 would be the floor itself). A * marks a
# ratio that misses what is wanted.
# The runs are paired as in bench/compare.sh: every round runs each command under hyperfine
# (the mix and its parts and xz -9 once per round, xz -9 on the mix in the first round only),
# and a ratio is the median over the rounds of the two commands' medians in that round, so
# that a busy moment of a shared machine weighs on both sides of it. Every command is a whole
# process writing a file in a temporary folder, removed on exit.
#
# Usage: bench/speed_compare.sh [vorlane-binary] [rounds] [runs-per-round]
#   defaults: build/vorlane, 5 rounds of 3 runs (quick: 2 of 2)
#   env SPEED_QUICK=1        a few minutes: 2 rounds, a 100 MB mix, shorter profiles
#   env SPEED_CPU            the core of the one-thread rows (default the last one)
#   env SPEED_GROUPS         the groups measured (default all; linearity needs mix)
#   env SPEED_PERF=0         no profiles
#   env VORLANE_BENCH_MIX_MB the mix's size (default 300, quick 100)
#   env VORLANE_FLOOR        the floor program (default build/bench/io_floor)
#   env VORLANE_CORPUS_DIR   the corpus (default ../shared/corpus)
#   env VORLANE_LICHESS_DIR  where the lichess exports are kept (default /tmp/vorlane-lichess)
# Copy the program out of the build folder first if it may be rebuilt during the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="$(realpath "${VORLANE_CORPUS_DIR:-$root/../shared/corpus}")"
quick="${SPEED_QUICK:-}"
[ "$quick" = 0 ] && quick=""
bin="$(realpath "${1:-$root/build/vorlane}")"
rounds="${2:-$([ -n "$quick" ] && echo 2 || echo 5)}"
runs="${3:-$([ -n "$quick" ] && echo 2 || echo 3)}"
mix_mb="${VORLANE_BENCH_MIX_MB:-$([ -n "$quick" ] && echo 100 || echo 300)}"
perf_seconds="$([ -n "$quick" ] && echo 0.3 || echo 1.5)"
floor="$(realpath "${VORLANE_FLOOR:-$root/build/bench/io_floor}")"
cpu="${SPEED_CPU:-$(($(nproc) - 1))}"
profile="${SPEED_PERF:-1}"
[ "$profile" = 0 ] && profile=""
lichess_dir="${VORLANE_LICHESS_DIR:-/tmp/vorlane-lichess}"

missing=()
for tool in hyperfine lz4 zstd xz python3 taskset; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/bin/time ] || missing+=("/usr/bin/time (Debian package time)")
if [ -n "$profile" ] && ! command -v perf >/dev/null; then
  missing+=("perf (or SPEED_PERF=0)")
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing tools: ${missing[*]} (tools/setup.sh --bench installs most)" >&2
  exit 1
fi
[ -x "$bin" ] || { echo "no program at $bin: build it first" >&2; exit 1; }
[ -x "$floor" ] || { echo "no floor program at $floor: build it first" >&2; exit 1; }
[ -d "$corpus/clean" ] || { echo "no corpus at $corpus" >&2; exit 1; }
taskset -c "$cpu" true 2>/dev/null || { echo "cannot pin to core $cpu (SPEED_CPU)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
q() { printf '%q' "$1"; }
V="$(q "$bin")" F="$(q "$floor")"
load_start="$(cut -d' ' -f1-3 /proc/loadavg)"

# shellcheck source-path=SCRIPTDIR source=groups.sh
. "$root/bench/groups.sh"
if [ -n "${SPEED_GROUPS:-}" ]; then
  known=" ${groups[*]} "
  read -r -a groups <<<"$SPEED_GROUPS"
  for g in "${groups[@]}"; do
    [[ $known == *" $g "* ]] || { echo "no group $g (groups:$known)" >&2; exit 1; }
  done
fi
want_mix=""
for g in "${groups[@]}"; do [ "$g" = mix ] && want_mix=1; done
[ -n "$want_mix" ] || mix_mb=0
echo "making the groups (mix $mix_mb MB)" >&2
make_groups "$corpus" "$lichess_dir" "$work/g" "$mix_mb"
# The parts of the mix for linearity: about a quarter and a half of its copies of the groups
# (whole copies, so that each part holds what the mix holds in the same shares).
parts=()
if [ -n "$want_mix" ]; then
  copy=0
  for g in clean raw engine lichess-clk lichess; do
    copy=$((copy + $(stat -c %s "$work/g/$g.pgn") + 1))  # and the line end join_files adds
  done
  copies=$(($(stat -c %s "$work/g/mix.pgn") / copy))
  for k in $(((copies + 2) / 4)) $(((copies + 1) / 2)); do
    if [ "$k" -lt 1 ] || [ "$k" -ge "$copies" ] || [ -f "$work/g/mix:$k-$copies.pgn" ]; then
      continue
    fi
    head -c $((k * copy)) "$work/g/mix.pgn" >"$work/g/mix:$k-$copies.pgn"
    parts+=("mix:$k/$copies")
  done
fi
dir_of() { echo "$work/${1//\//-}"; }  # mix:2/9 (2 of 9 copies) lives in mix:2-9

# One folder per group: the PGN and what each unpacking reads, made once.
: >"$work/sizes"
for g in "${groups[@]}" "${parts[@]}"; do
  d="$(dir_of "$g")"
  mkdir -p "$d"
  mv "$work/g/${g//\//-}.pgn" "$d/in.pgn"
  echo "preparing $g" >&2
  (
    cd "$d"
    rc=0
    "$bin" -T 0 --plain -f -q -o in.vrz in.pgn 2>err.txt || rc=$?
    [ $rc -le 2 ] || { echo "$g: vorlane failed: $(head -c 300 err.txt)" >&2; exit 1; }
    [ ! -s err.txt ] || echo "$g: vorlane: $(head -c 300 err.txt)" >&2
    "$bin" -T 0 -f -q -o in.vrz.zst in.pgn 2>/dev/null || [ $? -eq 2 ]
    "$bin" -T 0 -d -f -q -o unpacked.pgn in.vrz
    lz4 -q -f in.pgn in.lz4
    zstd -q -3 -f in.pgn -o in.pgn.zst
    echo "$g $(stat -c %s in.pgn) $(grep -c '^\[Event ' in.pgn || true) $(stat -c %s in.vrz)" \
      "$(stat -c %s in.vrz.zst) $(stat -c %s in.lz4) $(stat -c %s in.pgn.zst)" >>"$work/sizes"
  )
done

# Each command: group, name, folder, command, whether it is pinned to one core, how it runs
# (small: warm-up and runs; big: one run; once: one run in the first round only).
names=() dirs=() cmds=() pins=() modes=()
add() {
  names+=("$1 $2"); dirs+=("$(dir_of "$1")"); cmds+=("$3"); pins+=("$4")
  local m=small
  case $1 in mix*) m=big ;; esac
  modes+=("${5:-$m}")
}
plain_pack() { echo "$V -T $1 --plain -f -q -o out.vrz in.pgn"; }
plain_unpack() { echo "$V -T $1 -d -f -q -o out.pgn in.vrz"; }
archive_pack() { echo "$V -T $1 -f -q -o out.vrz.zst in.pgn"; }
archive_unpack() { echo "$V -T $1 -d -f -q -o outa.pgn in.vrz.zst"; }
for g in "${groups[@]}"; do
  xz_mode=big
  [ "$g" = mix ] && xz_mode=once
  add "$g" p1      "$(plain_pack 1)" 1
  add "$g" lz4     "lz4 -q -f in.pgn out.lz4" 1
  add "$g" zstd-3  "zstd -q -3 -f in.pgn -o out.zst" 1
  add "$g" floorp1 "$F in.pgn floor.out in.vrz" 1
  add "$g" u1      "$(plain_unpack 1)" 1
  add "$g" lz4-d   "lz4 -q -d -f in.lz4 out.lz4.pgn" 1
  add "$g" zstd-d1 "zstd -q -d -f in.pgn.zst -o out.zst.pgn" 1
  add "$g" flooru1 "$F in.vrz floor.out unpacked.pgn" 1
  add "$g" p0      "$(plain_pack 0)" ""
  add "$g" zstdT0  "zstd -q -3 -T0 -f in.pgn -o out.zst" ""
  add "$g" floorp0 "$F in.pgn floor.out in.vrz" ""
  add "$g" u0      "$(plain_unpack 0)" ""
  add "$g" zstd-d0 "zstd -q -d -f in.pgn.zst -o out.zst.pgn" ""
  add "$g" flooru0 "$F in.vrz floor.out unpacked.pgn" ""
  add "$g" a1      "$(archive_pack 1)" 1
  add "$g" xz-9    "xz -9 -T1 -c in.pgn >out.xz" 1 "$xz_mode"
  add "$g" au1     "$(archive_unpack 1)" 1
  add "$g" a0      "$(archive_pack 0)" ""
  add "$g" au0     "$(archive_unpack 0)" ""
done
for g in "${parts[@]}"; do
  add "$g" p1 "$(plain_pack 1)" 1
  add "$g" u1 "$(plain_unpack 1)" 1
  add "$g" p0 "$(plain_pack 0)" ""
  add "$g" u0 "$(plain_unpack 0)" ""
done

# One line per round and command: round, index, median wall seconds.
: >"$work/times"
for r in $(seq "$rounds"); do
  echo "round $r of $rounds" >&2
  for i in "${!cmds[@]}"; do
    n=$runs w=1
    case ${modes[$i]} in
      big) n=1 w=0 ;;
      once) n=1 w=0; [ "$r" -eq 1 ] || continue ;;
    esac
    pin=()
    [ -z "${pins[$i]}" ] || pin=(taskset -c "$cpu")
    (cd "${dirs[$i]}" && "${pin[@]}" hyperfine -i --warmup "$w" --runs "$n" \
      --export-json "$work/t.json" "${cmds[$i]}" >/dev/null 2>&1) ||
      { echo "failed: ${cmds[$i]}" >&2; exit 1; }
    python3 -c 'import json,sys; print(sys.argv[2], sys.argv[3], json.load(open(sys.argv[1]))["results"][0]["median"])' \
      "$work/t.json" "$r" "$i" >>"$work/times"
  done
done

# Peak resident memory, once for each command of the program.
echo "peak memory" >&2
: >"$work/memory"
for g in "${groups[@]}"; do
  d="$(dir_of "$g")"
  for c in "p1 $(plain_pack 1)" "u1 $(plain_unpack 1)" "p0 $(plain_pack 0)" \
           "u0 $(plain_unpack 0)" "a1 $(archive_pack 1)" "au1 $(archive_unpack 1)" \
           "a0 $(archive_pack 0)" "au0 $(archive_unpack 0)"; do
    kb=$(cd "$d" && /usr/bin/time -f %M sh -c "${c#* }" 2>&1 >/dev/null | tail -1)
    echo "$g ${c%% *} $kb" >>"$work/memory"
  done
done

# The profiles: each command repeated until it has run about $perf_seconds, on the pinned core.
: >"$work/profiles"
if [ -n "$profile" ]; then
  comm="$(basename "$bin" | cut -c1-15)"
  for g in "${groups[@]}"; do
    for c in "p1 $(plain_pack 1)" "u1 $(plain_unpack 1)"; do
      echo "profiling $g ${c%% *}" >&2
      median=$(awk -v i="$(printf '%s\n' "${names[@]}" | grep -nx "$g ${c%% *}" | cut -d: -f1)" \
        '$2 == i - 1 {print $3; exit}' "$work/times")
      reps=$(python3 -c 'import math,sys; print(max(1, min(500, math.ceil(float(sys.argv[1]) / max(float(sys.argv[2]), 1e-4)))))' \
        "$perf_seconds" "$median")
      (cd "$(dir_of "$g")" && taskset -c "$cpu" perf record -q -o "$work/perf.data" -- \
        sh -c "for i in \$(seq $reps); do ${c#* }; done" >/dev/null 2>&1) || true
      {
        echo "== $g ${c%% *} ($reps runs)"
        perf report -i "$work/perf.data" --no-children --comms "$comm" --sort symbol \
          --percent-limit 0.5 --stdio 2>/dev/null |
          awk '/^# Samples/ {print "   " $3 " samples"}
               /^ +[0-9.]+%/ && n++ < 8 {
                 sub(/^ +/, ""); sub(/ +-? +-? *$/, ""); sub(/\[\.\] /, ""); sub(/\[k\] /, "(kernel) ")
                 print "   " substr($0, 1, 96)
               }' || true
      } >>"$work/profiles"
    done
  done
fi
load_end="$(cut -d' ' -f1-3 /proc/loadavg)"

echo "program: $bin; $rounds rounds of $runs runs (mix, its parts and xz -9: one run a round;" \
  "xz -9 on the mix in round 1 only); one-thread rows on core $cpu of $(nproc);" \
  "load average $load_start at the start, $load_end at the end"
python3 - "$work/sizes" "$work/times" "$work/memory" "$work/profiles" "${#groups[@]}" \
  "${groups[@]}" "${parts[@]}" -- "${names[@]}" <<'PY'
import statistics, sys
sizes_path, times_path, memory_path, profiles_path, ngroups = sys.argv[1:6]
rest = sys.argv[6:]
cut = rest.index('--')
allgroups, names = rest[:cut], rest[cut + 1:]
groups, parts = allgroups[:int(ngroups)], allgroups[int(ngroups):]
sizes = {}
for line in open(sizes_path):
    g, *v = line.split()
    sizes[g] = dict(zip(['pgn', 'games', 'vrz', 'vrzzst', 'lz4', 'zst'], map(int, v)))
times = {}  # name -> {round: seconds}
for line in open(times_path):
    r, i, t = line.split()
    times.setdefault(names[int(i)], {})[int(r)] = float(t)

def ms(g, c): return statistics.median(times[f"{g} {c}"].values()) * 1000
def over(g, a, b):  # median over the rounds of a's time over b's
    ta, tb = times[f"{g} {a}"], times[f"{g} {b}"]
    pairs = [ta[r] / tb[r] for r in ta if r in tb and tb[r] > 0]
    return statistics.median(pairs) if pairs else float('nan')
def cell(v, width, bad=False, fmt='.2f'):
    return f"{v:{width}{fmt}}" + ('*' if bad else ' ')
def mb(g): return sizes[g]['pgn'] / 1e6

print("\nsizes: bytes of each group's PGN, and each file's size over it")
print(f"{'group':<12}{'PGN bytes':>11}{'games':>8}{'.vrz':>7}{'.vrz.zst':>9}{'lz4':>7}{'zstd-3':>7}")
for g in groups:
    s = sizes[g]
    print(f"{g:<12}{s['pgn']:>11}{s['games']:>8}" +
          ''.join(f"{s[k] / s['pgn']:>{w}.3f}" for k, w in
                  [('vrz', 7), ('vrzzst', 9), ('lz4', 7), ('zst', 7)]))

print("\none thread, plain packed file (-T 1 --plain, -T 1 -d), every command pinned to one core:"
      " ms of the program; lz4 and zstd: their time over the program's (above 1: the program is"
      " faster; * below 1.5 against lz4); floor: the program's time over the floor's")
print(f"{'group':<12}{'pack ms':>9}{'lz4':>7}{'zstd-3':>7}{'floor':>8}"
      f"{'unp ms':>10}{'lz4-d':>7}{'zstd-d':>7}{'floor':>8}")
for g in groups:
    l, ld = over(g, 'lz4', 'p1'), over(g, 'lz4-d', 'u1')
    print(f"{g:<12}{ms(g, 'p1'):>9.1f}{cell(l, 6, l < 1.5)}{cell(over(g, 'zstd-3', 'p1'), 6)}"
          f"{cell(over(g, 'p1', 'floorp1'), 7, fmt='.1f')}"
          f"{ms(g, 'u1'):>9.1f}{cell(ld, 6, ld < 1.5)}{cell(over(g, 'zstd-d1', 'u1'), 6)}"
          f"{cell(over(g, 'u1', 'flooru1'), 7, fmt='.1f')}")

print("\n-T 0, plain packed file: ms of the program; floor: the program's time over the floor's"
      " (* above 1.5 on the mix); zstd: its time over the program's (above 1: the program is"
      " faster; * below 1 on the mix). Under 2 MB the program runs no workers.")
print(f"{'group':<12}{'pack ms':>9}{'floor':>8}{'zstd-T0':>9}{'unp ms':>10}{'floor':>8}{'zstd-d':>8}")
for g in groups:
    m = g == 'mix'
    fp, zp = over(g, 'p0', 'floorp0'), over(g, 'zstdT0', 'p0')
    fu, zu = over(g, 'u0', 'flooru0'), over(g, 'zstd-d0', 'u0')
    print(f"{g:<12}{ms(g, 'p0'):>9.1f}{cell(fp, 7, m and fp > 1.5)}{cell(zp, 8, m and zp < 1)}"
          f"{ms(g, 'u0'):>9.1f}{cell(fu, 7, m and fu > 1.5)}{cell(zu, 7, m and zu < 1)}")

print("\narchive at the default level: ms of the program, and each tool's time over it (above 1:"
      " the program is faster); -T 1 rows pinned to one core, against xz -9 -T1 and zstd -3;"
      " -T 0 against zstd -3 -T0; unpacking against zstd -d")
print(f"{'group':<12}{'pack-T1':>9}{'xz-9':>7}{'zstd-3':>7}{'pack-T0':>9}{'zstd-T0':>8}"
      f"{'unp-T1':>9}{'zstd-d':>7}{'unp-T0':>9}{'zstd-d':>7}")
for g in groups:
    print(f"{g:<12}{ms(g, 'a1'):>9.1f}{over(g, 'xz-9', 'a1'):>7.1f}{over(g, 'zstd-3', 'a1'):>7.2f}"
          f"{ms(g, 'a0'):>9.1f}{over(g, 'zstdT0', 'a0'):>8.2f}{ms(g, 'au1'):>9.1f}"
          f"{over(g, 'zstd-d1', 'au1'):>7.2f}{ms(g, 'au0'):>9.1f}{over(g, 'zstd-d0', 'au0'):>7.2f}")

cmds = [('p1', 'plain p1'), ('u1', 'plain u1'), ('p0', 'plain p0'), ('u0', 'plain u0'),
        ('a1', 'arch p1'), ('au1', 'arch u1'), ('a0', 'arch p0'), ('au0', 'arch u0')]
print("\nMB/s: MB of the group's PGN (10^6 bytes) over the median time, packing (p) and unpacking"
      " (u) at -T 1 and -T 0; lz4 and lz4 -d (one core) beside them")
print(f"{'group':<12}" + ''.join(f"{h:>10}" for _, h in cmds) + f"{'lz4':>8}{'lz4 -d':>8}")
for g in groups:
    print(f"{g:<12}" + ''.join(f"{mb(g) / ms(g, c) * 1000:>10.1f}" for c, _ in cmds) +
          f"{mb(g) / ms(g, 'lz4') * 1000:>8.0f}{mb(g) / ms(g, 'lz4-d') * 1000:>8.0f}")

memory = {}
for line in open(memory_path):
    g, c, kb = line.split()
    memory[g, c] = kb
print("\npeak resident memory, KB (/usr/bin/time -f %M)")
print(f"{'group':<12}" + ''.join(f"{h:>10}" for _, h in cmds))
for g in groups:
    print(f"{g:<12}" + ''.join(f"{memory[g, c]:>10}" for c, _ in cmds))

if parts:
    print("\nlinearity, plain packed file: the mix's first copies of the groups (mix:K/N, K of its"
          " N copies) and all of it: ms per MB of PGN, and in brackets that over the whole mix's"
          " (1: time grows as the size)")
    cols = [('p1', 'pack-T1'), ('u1', 'unp-T1'), ('p0', 'pack-T0'), ('u0', 'unp-T0')]
    print(f"{'size':<12}{'MB':>8}" + ''.join(f"{h:>15}" for _, h in cols))
    for g in parts + ['mix']:
        cells = []
        for c, _ in cols:
            ta, tw = times[f"{g} {c}"], times[f"mix {c}"]
            flat = statistics.median(ta[r] / mb(g) / (tw[r] / mb('mix')) for r in ta if r in tw)
            cells.append(f"{ms(g, c) / mb(g):>8.2f} ({flat:.2f})")
        print(f"{g:<12}{mb(g):>8.1f}" + ''.join(f"{x:>15}" for x in cells))

profiles = open(profiles_path).read()
if profiles:
    print("\nprofile tops: self time of the one-thread pack (p1) and unpack (u1), pinned, perf"
          " record without call graphs")
    print(profiles, end='')
PY

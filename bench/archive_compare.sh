#!/usr/bin/env bash
# Size and speed of the archive (NAME.vrz.zst) against what users would pick instead, for every
# group of collections, in one run, as ratios:
#   size:   the archive at the default level and at -19, over gzip -9, bzip2 -9, xz -9, zstd -3
#           and zstd -19 of the same PGN (below 1: the archive is smaller);
#   speed:  packing with -T 1 against xz -9 and zstd -3, with -T 0 against zstd -3 -T0;
#           unpacking (-d -T 1, -d -T 0) against zstd -d of the PGN's .zst; each ratio is the
#           other tool's time over the archive's (above 1: the archive is faster);
#   memory: peak resident memory (/usr/bin/time -f %M) of pack and unpack at -T 1;
#   random access, on the mixed collection: -l and -d --game N against zstd -d of it all.
# Groups: clean (corpus clean/), raw (corpus raw/ as published), clocks (the corpus files whose
# games carry [%clk] comments), annotated (corpus files with comments, variations or glyphs and
# no clocks, engine/ aside), engine (corpus engine/), lichess-clk and lichess (the two real
# lichess exports below), bench (corpus bench/games4000.pgn), and mix: all of them but the
# subsets, joined and repeated to about 300 MB (a copy is 34 MB: xz -9's 64 MB dictionary finds
# the copies, so the mix's sizes against xz -9 say nothing). A group's files are joined into
# one PGN.
# The runs are paired as in bench/compare.sh: every round runs each command a few times under
# hyperfine, and a ratio is the median over the rounds of the two commands' medians in that
# round. Every command is a whole process writing a file in a temporary folder, removed on exit.
#
# The lichess exports are fetched at run time into VORLANE_LICHESS_DIR (default
# /tmp/vorlane-lichess), never kept in the project:
#   lichess-clk: kdave/pgn-toys, lichess.pgn @ 65c9aed6d3749e8951b6597558095ce79d697c0a
#                (999 games of the lichess database of 2021-10, every move with [%clk], some
#                [%eval]; 2,324,033 bytes; the database is CC0)
#   lichess:     etiennebonnafoux/lichess_analyse, lichess_games.pgn
#                @ 931294c42cead663315167d0e7c882424559927c (a user's export of 3970 games
#                without clocks; 3,245,256 bytes)
#
# Until the archive writer and reader exist, VORLANE_ARCHIVE_STANDIN=1 stands in for them:
# packing is `vorlane -c FILE | zstd -LEVEL` (the plain packed file, compressed), unpacking
# `zstd -dc | vorlane -dc`; the sizes are those of one zstd frame per volume plus the opening
# frame, the index and the seek table, as the archive lays them out; the -T 1 times are the
# CPU time (user + system) of the two processes, as one thread would spend it, against the
# CPU time of the other tool; random access prints n/a.
#
# VORLANE_BENCH_LEVELS="3 4 ... 19" adds a table per level: the archive's size over xz -9 and
# xz -9's one-thread time over the archive's packing with one thread, per group.
# Measured 2027-01-02 with the stand-in (the commit that set the default gives the tables):
# no level makes the archive smaller than xz -9 in every group and packs 20 times as fast as
# xz -9 in every group. Every level from 3 to 19 is smaller than xz -9 everywhere but engine
# (1.099 at -3, 1.016 at -19). In raw, clocks, annotated, engine, both lichess exports and the
# mix the pack pass alone is slower than a twentieth of xz -9 (raw 3.2, clocks 1.0, engine
# 0.04 times xz -9's speed), whatever the level; where it is not (clean, bench), levels 3 to 5
# keep 20 times (bench: 21.9, 20.6, 20.2; 19.6 at -6, 18.8 at -7). Level 5 is the recommended
# default: clean 0.810 of xz -9 (0.795 at -7, 0.766 at -19), lichess 0.824, bench 0.714.
#
# Usage: bench/archive_compare.sh [vorlane-binary] [rounds] [runs-per-round]
#   env VORLANE_CORPUS_DIR         the corpus (default ../shared/corpus)
#   env VORLANE_ARCHIVE_STANDIN=1  the stand-in above
#   env VORLANE_STANDIN_LEVEL      the stand-in's default level (default 5)
#   env VORLANE_BENCH_MIX_MB       the mixed collection's size (default 300)
#   env VORLANE_BENCH_LEVELS       the levels of the level table (default none)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="$(realpath "${VORLANE_CORPUS_DIR:-$root/../shared/corpus}")"
bin="$(realpath "${1:-$root/build/vorlane}")"
rounds="${2:-5}"
runs="${3:-3}"
standin="${VORLANE_ARCHIVE_STANDIN:-}"
standin_level="${VORLANE_STANDIN_LEVEL:-5}"
mix_mb="${VORLANE_BENCH_MIX_MB:-300}"
levels="${VORLANE_BENCH_LEVELS:-}"
lichess_dir="${VORLANE_LICHESS_DIR:-/tmp/vorlane-lichess}"

missing=()
for tool in hyperfine gzip bzip2 xz zstd python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/bin/time ] || missing+=("/usr/bin/time (Debian package time)")
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing tools: ${missing[*]} (tools/setup.sh --bench installs them)" >&2
  exit 1
fi
[ -x "$bin" ] || { echo "no program at $bin: build it first" >&2; exit 1; }
[ -d "$corpus/clean" ] || { echo "no corpus at $corpus" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
q() { printf '%q' "$1"; }
B="$(q "$bin")"

# The groups (bench/groups.sh), one PGN each.
. "$root/bench/groups.sh"
make_groups "$corpus" "$lichess_dir" "$work/g" "$mix_mb"

# The archive's commands. A level L of the stand-in is zstd -L on the plain packed file.
zstd_level() { [ "$1" -gt 19 ] && echo "--ultra -$1" || echo "-$1"; }
pack() {  # level threads input output
  if [ -n "$standin" ]; then
    echo "$B -T $2 -q -c $3 | zstd -q $(zstd_level "$1") -T$2 -c >$4"
  else
    echo "$B -T $2 -$1 -q -c $3 >$4"
  fi
}
unpack() {  # threads input output
  if [ -n "$standin" ]; then
    echo "zstd -q -dc $2 | $B -T $1 -d -q -c >$3"
  else
    echo "$B -T $1 -d -q -c $2 >$3"
  fi
}
default_level=$standin_level
[ -n "$standin" ] || default_level=""  # the program's own default: no level option
pack_default() {  # threads input output
  if [ -n "$standin" ]; then pack "$default_level" "$@"
  else echo "$B -T $1 -q -c $2 >$3"; fi
}

# The archive's size; the stand-in's is that of its frames as the archive would hold them.
archive_size() {  # level packed-plain-file | archive-file
  if [ -n "$standin" ]; then
    python3 - "$1" "$2" <<'PY'
import subprocess, sys
level, path = sys.argv[1], sys.argv[2]
data = open(path, 'rb').read()
lines = data.split(b'\r\n')
version = lines[0]
# A volume starts where a tag line is expected and the version line stands.
starts, i = [0], 1
while i < len(lines) - 1:
    if lines[i] == version:
        starts.append(i); i += 1; continue
    i += 2
offsets, pos = [], 0
for n, l in enumerate(lines):
    if n in starts: offsets.append(pos)
    pos += len(l) + 2
offsets.append(len(data))
args = ['zstd', '-q', '-c', '-T1'] + (['--ultra'] if int(level) > 19 else []) + ['-' + level]
frames = 0
for a, b in zip(offsets, offsets[1:]):
    frames += len(subprocess.run(args + [f'--stream-size={b - a}'], input=data[a:b],
                                 stdout=subprocess.PIPE, check=True).stdout)
volumes = len(offsets) - 1
# The opening frame, the index frame and the seek table (one entry for each frame).
print(frames + 16 + (8 + 32 + 16 * volumes) + (8 + 8 * (volumes + 2) + 9))
PY
  else
    stat -c %s "$2"
  fi
}

# One folder per group: the PGN, its .zst for zstd -d, the archive to unpack, and the sizes.
: >"$work/sizes"
for g in "${groups[@]}"; do
  d="$work/$g"
  mkdir -p "$d"
  mv "$work/g/$g.pgn" "$d/in.pgn"
  (cd "$d"
   games=$(grep -c '^\[Event ' in.pgn || true)
   zstd -q -3 -T1 -f in.pgn -o in.pgn.zst
   echo "$g pgn $(stat -c %s in.pgn) games $games" >>"$work/sizes"
   echo "$g gzip-9 $(gzip -9 -c in.pgn | wc -c)" >>"$work/sizes"
   echo "$g bzip2-9 $(bzip2 -9 -c in.pgn | wc -c)" >>"$work/sizes"
   echo "$g xz-9 $(xz -9 -T1 -c in.pgn | wc -c)" >>"$work/sizes"
   echo "$g zstd-3 $(stat -c %s in.pgn.zst)" >>"$work/sizes"
   echo "$g zstd-19 $(zstd -q -19 -T1 -c in.pgn | wc -c)" >>"$work/sizes"
   rc=0
   "$bin" -T 0 -q -c in.pgn >plain.vrz 2>err.txt || rc=$?
   [ $rc -le 2 ] || { echo "$g: vorlane failed: $(head -c 300 err.txt)" >&2; exit 1; }
   [ ! -s err.txt ] || echo "$g: vorlane: $(head -c 300 err.txt)" >&2
   if [ -n "$standin" ]; then
     zstd -q "-$default_level" -T0 -c plain.vrz >in.vrz.zst
     echo "$g archive $(archive_size "$default_level" plain.vrz)" >>"$work/sizes"
     echo "$g archive-19 $(archive_size 19 plain.vrz)" >>"$work/sizes"
     for l in $levels; do echo "$g L$l $(archive_size "$l" plain.vrz)" >>"$work/sizes"; done
   else
     "$bin" -T 0 -q -c in.pgn >in.vrz.zst || [ $? -eq 2 ]
     echo "$g archive $(stat -c %s in.vrz.zst)" >>"$work/sizes"
     "$bin" -T 0 -19 -q -c in.pgn >a19.vrz.zst || [ $? -eq 2 ]
     echo "$g archive-19 $(stat -c %s a19.vrz.zst)" >>"$work/sizes"
     for l in $levels; do
       "$bin" -T 0 "-$l" -q -c in.pgn >al.vrz.zst || [ $? -eq 2 ]
       echo "$g L$l $(stat -c %s al.vrz.zst)" >>"$work/sizes"
     done
   fi
   echo "$g gamecount $games" >>"$work/sizes"
  ) || exit 1
done

# The whole corpus as users pack it, each file on its own: xz -9 and the archive.
: >"$work/perfile"
for f in "$corpus"/clean/*.pgn "$corpus"/raw/*.pgn "$corpus"/engine/*.pgn; do
  if [ -n "$standin" ]; then
    "$bin" -T 1 -q -c "$f" >"$work/one.vrz" 2>/dev/null || [ $? -eq 2 ]
    a=$(archive_size "$default_level" "$work/one.vrz") a19=$(archive_size 19 "$work/one.vrz")
  else
    a=$("$bin" -T 1 -q -c "$f" | wc -c) a19=$("$bin" -T 1 -19 -q -c "$f" | wc -c)
  fi
  echo "$(xz -9 -T1 -c "$f" | wc -c) $a $a19" >>"$work/perfile"
done

# Each command: group, name, folder, command, and whether its -T 1 time is read as CPU time.
names=() dirs=() cmds=() cpu=()
add() { names+=("$1 $2"); dirs+=("$work/$1"); cmds+=("$3"); cpu+=("${4:-}"); }
one_thread_cpu=""
[ -n "$standin" ] && one_thread_cpu=1
for g in "${groups[@]}"; do
  add "$g" "pack-T1"    "$(pack_default 1 in.pgn out.vrz.zst)" "$one_thread_cpu"
  add "$g" "xz-9"       "xz -9 -T1 -c in.pgn >out.xz" "$one_thread_cpu"
  add "$g" "zstd-3"     "zstd -q -3 -T1 -c in.pgn >out.zst" "$one_thread_cpu"
  add "$g" "pack-T0"    "$(pack_default 0 in.pgn out.vrz.zst)"
  add "$g" "zstd-3-T0"  "zstd -q -3 -T0 -c in.pgn >out.zst"
  add "$g" "unpack-T1"  "$(unpack 1 in.vrz.zst out.pgn)" "$one_thread_cpu"
  add "$g" "unpack-T0"  "$(unpack 0 in.vrz.zst out.pgn)"
  add "$g" "zstd-d"     "zstd -q -dc in.pgn.zst >out.zst.pgn" "$one_thread_cpu"
  add "$g" "zstd-d-cpu" "zstd -q -dc in.pgn.zst >out.zst.pgn" 1
  if [ -n "$levels" ]; then
    # The packing at level L with one thread: the pack pass and zstd -L, timed apart (CPU),
    # so that the stand-in's sum is one thread's work; the real program's -L is timed whole.
    if [ -n "$standin" ]; then
      add "$g" "plain-T1" "$B -T 1 -q -c in.pgn >p.vrz" 1
      for l in $levels; do add "$g" "L$l" "zstd -q -$l -T1 -c plain.vrz >out.vrz.zst" 1; done
    else
      for l in $levels; do add "$g" "L$l" "$(pack "$l" 1 in.pgn out.vrz.zst)"; done
    fi
  fi
done
# Random access on the mixed collection: the index's listing and one game from the middle.
if [ -z "$standin" ]; then
  mid=$(( $(awk '$1=="mix" && $2=="gamecount"{print $3}' "$work/sizes") / 2 + 1 ))
  add mix "list" "$B -l in.vrz.zst >out.list"
  add mix "game" "$B -d --game $mid -q -c in.vrz.zst >out.game.pgn"
fi

# One line per round and command: index, median wall seconds, mean CPU seconds.
: >"$work/times"
for r in $(seq "$rounds"); do
  for i in "${!cmds[@]}"; do
    n=$runs w=1
    case ${names[$i]} in mix\ *) n=1 w=0 ;; esac  # one run of each on the large collection
    [ "$r" -le 3 ] || case ${names[$i]} in mix\ *) continue ;; esac
    (cd "${dirs[$i]}" && hyperfine -i --warmup "$w" --runs "$n" --export-json "$work/t.json" \
      "${cmds[$i]}" >/dev/null 2>&1) || { echo "failed: ${cmds[$i]}" >&2; exit 1; }
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print(sys.argv[2], r["median"], r["user"] + r["system"])' \
      "$work/t.json" "$i" >>"$work/times"
  done
done

# Peak resident memory of packing and unpacking with one thread.
: >"$work/memory"
rss() { (cd "$work/$1" && /usr/bin/time -f %M sh -c "$2" 2>&1 >/dev/null | tail -1); }
for g in "${groups[@]}"; do
  echo "$g pack $(rss "$g" "$(pack_default 1 in.pgn out.vrz.zst)")" >>"$work/memory"
  echo "$g unpack $(rss "$g" "$(unpack 1 in.vrz.zst out.pgn)")" >>"$work/memory"
  echo "$g zstd-d $(rss "$g" "zstd -q -dc in.pgn.zst >out.zst.pgn")" >>"$work/memory"
done

echo "archive: $([ -n "$standin" ] && echo "stand-in, vorlane -c | zstd -$default_level" || echo "$bin");" \
  "$rounds rounds of $runs runs (mix: 3 rounds of 1); $(nproc) cores"
python3 - "$work/sizes" "$work/times" "$work/memory" "$work/perfile" "$levels" "$standin" "${names[@]}" \
  "--cpu--" "${cpu[@]/#/x}" <<'PY'
import statistics, sys
sizes_path, times_path, memory_path, perfile_path, levels, standin = sys.argv[1:7]
rest = sys.argv[7:]
cut = rest.index('--cpu--')
names, cpu = rest[:cut], [c == 'x1' for c in rest[cut + 1:]]
levels = levels.split()
groups = []
sizes = {}
for line in open(sizes_path):
    g, k, v, *more = line.split()
    if g not in groups: groups.append(g)
    sizes[g, k] = int(v)
    if more: sizes[g, more[0]] = int(more[1])
wall, cputime = {}, {}
for line in open(times_path):
    i, w, c = line.split()
    wall.setdefault(names[int(i)], []).append(float(w))
    cputime.setdefault(names[int(i)], []).append(float(c))
idx = {n: i for i, n in enumerate(names)}
def t(n):  # the times of a command over the rounds, as its row reads them
    return cputime[n] if cpu[idx[n]] else wall[n]
def ms(n): return statistics.median(t(n)) * 1000
def speed(other, ours):  # median over rounds of the other's time over ours: above 1, ours is faster
    pairs = [o / a for o, a in zip(t(other), t(ours)) if a > 0]
    return statistics.median(pairs) if pairs else float('nan')
def speed_sum(other, ours):  # ours is a sum of commands (the stand-in's two processes)
    ts = list(zip(*[t(n) for n in ours]))
    pairs = [o / sum(a) for o, a in zip(t(other), ts) if sum(a) > 0]
    return statistics.median(pairs) if pairs else float('nan')

tools = ['gzip-9', 'bzip2-9', 'xz-9', 'zstd-3', 'zstd-19']
def size_table(key, title):
    print(f"\n{title}: the archive's size over each tool's (below 1: the archive is smaller)")
    print(f"{'group':<12}{'PGN bytes':>11}{'games':>8}{'archive':>11}{'ratio':>7}" +
          ''.join(f"{x:>9}" for x in tools))
    for g in groups:
        a = sizes[g, key]
        print(f"{g:<12}{sizes[g, 'pgn']:>11}{sizes[g, 'games']:>8}{a:>11}"
              f"{a / sizes[g, 'pgn']:>7.3f}" + ''.join(f"{a / sizes[g, x]:>9.3f}" for x in tools))
size_table('archive', 'default level')
size_table('archive-19', '-19')
print("(mix repeats one copy of its groups: xz -9's 64 MB dictionary finds the copies that the"
      " archive's frames of one volume each and the other tools' smaller windows do not, so its"
      " xz -9 column counts the repetition)")
corpus = ['clean', 'raw', 'engine']
tot = lambda k, gs: sum(sizes[g, k] for g in gs)
per = [list(map(int, l.split())) for l in open(perfile_path)]
x, a, a19 = (sum(c) for c in zip(*per))
print(f"\nwhole corpus, each file on its own ({len(per)} files of clean, raw, engine): -19 over"
      f" xz -9 {a19 / x:.3f}, default over xz -9 {a / x:.3f}")
print(f"whole corpus joined (clean + raw + engine): -19 over xz -9 "
      f"{tot('archive-19', corpus) / tot('xz-9', corpus):.3f}, default over xz -9 "
      f"{tot('archive', corpus) / tot('xz-9', corpus):.3f}; with the lichess exports: -19 "
      f"{tot('archive-19', corpus + ['lichess-clk', 'lichess']) / tot('xz-9', corpus + ['lichess-clk', 'lichess']):.3f}")

print("\nspeed: ms of the archive's command, and each tool's time over it (above 1: the archive"
      " is faster)" + ("; -T 1 columns in CPU time" if standin else ""))
print(f"{'group':<12}{'pack-T1':>9}{'xz-9':>7}{'zstd-3':>7}{'pack-T0':>9}{'zstd-T0':>8}"
      f"{'unp-T1':>9}{'zstd-d':>7}{'unp-T0':>9}{'zstd-d':>7}{'mem pack':>10}{'mem unp':>9}")
memory = {}
for line in open(memory_path):
    g, k, v = line.split()
    memory[g, k] = v
for g in groups:
    n = lambda c: f"{g} {c}"
    print(f"{g:<12}{ms(n('pack-T1')):>9.1f}{speed(n('xz-9'), n('pack-T1')):>7.1f}"
          f"{speed(n('zstd-3'), n('pack-T1')):>7.2f}{ms(n('pack-T0')):>9.1f}"
          f"{speed(n('zstd-3-T0'), n('pack-T0')):>8.2f}{ms(n('unpack-T1')):>9.1f}"
          f"{speed(n('zstd-d'), n('unpack-T1')):>7.2f}{ms(n('unpack-T0')):>9.1f}"
          f"{speed(n('zstd-d'), n('unpack-T0')):>7.2f}{memory[g, 'pack']:>9}K"
          f"{memory[g, 'unpack']:>8}K")
print("(peak memory of zstd -d: " + ', '.join(f"{g} {memory[g, 'zstd-d']}K" for g in groups) + ")")
if 'mix list' in idx:
    print(f"\nrandom access on mix: -l {ms('mix list'):.1f} ms, -d --game N {ms('mix game'):.1f} ms;"
          f" zstd -d of all of it over them: {speed('mix zstd-d', 'mix list'):.1f}, "
          f"{speed('mix zstd-d', 'mix game'):.1f}")
else:
    print("\nrandom access on mix: -l n/a, -d --game N n/a (stand-in)")

if levels:
    print("\nlevels: per group, the archive's size over xz -9's, and xz -9's one-thread time over the"
          " archive's one-thread packing (size < 1 and speed >= 20 wanted; * marks a miss)")
    print(f"{'level':<7}" + ''.join(f"{g:>17}" for g in groups) + "   all")
    if standin:  # the pack pass alone: what no level can make faster
        print(f"{'(pass)':<7}" + ''.join(
            f"{'':>6}{speed(g + ' xz-9', g + ' plain-T1'):5.1f} " for g in groups))
    for l in levels:
        cells, ok = [], True
        for g in groups:
            s = sizes[g, 'L' + l] / sizes[g, 'xz-9']
            ours = [f"{g} plain-T1", f"{g} L{l}"] if standin else [f"{g} L{l}"]
            v = speed_sum(f"{g} xz-9", ours)
            miss = s >= 1 or v < 20
            ok = ok and not miss
            cells.append(f"{s:.3f} {v:5.1f}{'*' if miss else ' '}")
        print(f"{'-' + l:<7}" + ''.join(f"{c:>17}" for c in cells) + ("   yes" if ok else "   no"))
PY

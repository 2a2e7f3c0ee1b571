# shellcheck shell=bash
# The groups of collections the whole-process benchmarks measure, each one PGN joined from its
# files (a line end between two files). Sourced by bench/archive_compare.sh and
# bench/speed_compare.sh, so that both measure the same bytes.
#   clean (corpus clean/), raw (corpus raw/ as published), clocks (the corpus files whose
#   games carry [%clk] comments), annotated (corpus files with comments, variations or glyphs
#   and no clocks, engine/ aside), engine (corpus engine/), lichess-clk and lichess (the two
#   real lichess exports below), bench (corpus bench/games4000.pgn), and mix: all of them but
#   the subsets, joined and repeated to a given size (a copy is 34 MB).
#
# The lichess exports are fetched at run time into the folder given (default
# /tmp/vorlane-lichess), never kept in the project:
#   lichess-clk: kdave/pgn-toys, lichess.pgn @ 65c9aed6d3749e8951b6597558095ce79d697c0a
#                (999 games of the lichess database of 2021-10, every move with [%clk], some
#                [%eval]; 2,324,033 bytes; the database is CC0)
#   lichess:     etiennebonnafoux/lichess_analyse, lichess_games.pgn
#                @ 931294c42cead663315167d0e7c882424559927c (a user's export of 3970 games
#                without clocks; 3,245,256 bytes)
#
# make_groups CORPUS LICHESS-DIR OUT-DIR MIX-MB writes OUT-DIR/GROUP.pgn for each of $groups.
# It needs python3 (and curl when the exports are not there yet).

# shellcheck disable=SC2034  # read by the scripts that source this file
groups=(clean raw clocks annotated engine lichess-clk lichess bench mix)

# The lichess exports: fetched once, checked by size.
fetch_lichess() {  # folder name repository commit path bytes
  local out="$1/$2.pgn"
  [ -f "$out" ] && [ "$(stat -c %s "$out")" = "$6" ] && return
  mkdir -p "$1"
  command -v curl >/dev/null || { echo "missing tools: curl (to fetch $out)" >&2; exit 1; }
  if ! curl -fsSL -o "$out.part" "https://raw.githubusercontent.com/$3/$4/$5" ||
     [ "$(stat -c %s "$out.part")" != "$6" ]; then
    rm -f "$out.part"
    echo "could not fetch $3 $5 @ $4 ($6 bytes) into $out: put it there" \
      "(git show $4:$5 in a clone of https://github.com/$3) and run again" >&2
    exit 1
  fi
  mv "$out.part" "$out"
}

join_files() {  # output files...
  local out="$1" f
  shift
  : >"$out"
  for f in "$@"; do cat "$f" >>"$out"; printf '\n' >>"$out"; done
}

# What a file's move text holds: clk when a game carries a clock, notes when it has comments,
# variations or glyphs without one.
pgn_kind() {
  python3 - "$1" <<'PY'
import re, sys
text = open(sys.argv[1], 'rb').read().decode('latin-1')
moves = '\n'.join(l for l in text.splitlines() if not l.lstrip().startswith('['))
if '%clk' in text: print('clk')
elif re.search(r'[{(;]|\$\d', moves): print('notes')
else: print('plain')
PY
}

make_groups() {  # corpus lichess-dir out-dir mix-mb
  local corpus="$1" lichess="$2" out="$3" mix_mb="$4" f
  fetch_lichess "$lichess" lichess_clk kdave/pgn-toys 65c9aed6d3749e8951b6597558095ce79d697c0a \
    lichess.pgn 2324033
  fetch_lichess "$lichess" lichess etiennebonnafoux/lichess_analyse \
    931294c42cead663315167d0e7c882424559927c lichess_games.pgn 3245256
  local clocks=() notes=()
  for f in "$corpus"/raw/*.pgn "$corpus"/clean/*.pgn; do
    case $(pgn_kind "$f") in clk) clocks+=("$f") ;; notes) notes+=("$f") ;; esac
  done
  mkdir -p "$out"
  join_files "$out/clean.pgn" "$corpus"/clean/*.pgn
  join_files "$out/raw.pgn" "$corpus"/raw/*.pgn
  join_files "$out/clocks.pgn" "${clocks[@]}"
  join_files "$out/annotated.pgn" "${notes[@]}"
  join_files "$out/engine.pgn" "$corpus"/engine/*.pgn
  cp "$lichess/lichess_clk.pgn" "$out/lichess-clk.pgn"
  cp "$lichess/lichess.pgn" "$out/lichess.pgn"
  cp "$corpus/bench/games4000.pgn" "$out/bench.pgn"
  # The mix: the groups that are no subset of another, one after the other, repeated.
  join_files "$out/one_of_each.pgn" "$out"/{clean,raw,engine,lichess-clk,lichess}.pgn
  : >"$out/mix.pgn"
  while [ "$(stat -c %s "$out/mix.pgn")" -lt $((mix_mb * 1000000)) ]; do
    cat "$out/one_of_each.pgn" >>"$out/mix.pgn"
  done
  rm "$out/one_of_each.pgn"
}

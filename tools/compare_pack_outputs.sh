#!/usr/bin/env bash
# Packs every file of the shared corpus with two builds of the program, through both front
# ends, and compares what each leaves byte for byte (cmp): the menu's pack pass (trial.txt in
# a fresh folder, Enter to start and Enter to end: its screen, exit code and trial.vrz) and
# the command line (`--plain -c FILE`, at one thread and at four, and `--canonical`: standard
# output, standard error, exit code). Use it with a change to the reader: the old build is the
# one before it.
#
# Usage: tools/compare_pack_outputs.sh [-d DIR] OLD_BINARY NEW_BINARY [FILE...]
#   -d DIR   working folder (default a fresh folder under /tmp, removed at the end)
#   FILE     the files to pack (default every file of the corpus's clean, raw, engine and
#            bench folders)
# Exit 0 when every output is the same, 1 otherwise (the files that differ are named).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
dir=""
while getopts "d:h" opt; do
  case "$opt" in
    d) dir="$OPTARG" ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: $0 [-d DIR] OLD_BINARY NEW_BINARY [FILE...]" >&2; exit 2; }
old="$(realpath "$1")" new="$(realpath "$2")"
shift 2
files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$corpus"/{clean,raw,engine,bench}/*.pgn)
if [ -z "$dir" ]; then
  dir="$(mktemp -d /tmp/vorlane-compare.XXXXXX)"
  trap 'rm -rf "$dir"' EXIT
fi

# pack BINARY FILE OUT: every output of both front ends for FILE, in the folder OUT.
pack() {
  local bin="$1" file="$2" out="$3" run
  mkdir -p "$out"
  run="$out/menu"
  mkdir -p "$run"
  cp "$file" "$run/trial.txt"
  (cd "$run" && printf '\n\n' | "$bin" >../menu.screen 2>../menu.err; echo $? >../menu.code) || true
  [ -f "$run/trial.vrz" ] && mv "$run/trial.vrz" "$out/menu.vrz"
  rm -rf "$run"
  local name opts
  for name in t1 t4 canonical; do
    case "$name" in
      t1) opts=(--plain -c) ;;
      t4) opts=(--plain -c -T 4) ;;
      canonical) opts=(--plain --canonical -c) ;;
    esac
    ("$bin" "${opts[@]}" "$file" >"$out/cli.$name.vrz" 2>"$out/cli.$name.err"
     echo $? >"$out/cli.$name.code") || true
  done
}

status=0
for file in "${files[@]}"; do
  key="$(basename "$(dirname "$file")")-$(basename "$file")"
  pack "$old" "$file" "$dir/old/$key"
  pack "$new" "$file" "$dir/new/$key"
  for f in "$dir/old/$key"/*; do
    g="$dir/new/$key/$(basename "$f")"
    if ! cmp -s "$f" "$g"; then
      echo "differs: $key $(basename "$f")"
      status=1
    fi
  done
  [ "$(ls "$dir/old/$key")" = "$(ls "$dir/new/$key")" ] || { echo "differs: $key (files)"; status=1; }
done
[ $status -eq 0 ] && echo "same: ${#files[@]} files, every output of both front ends"
exit $status

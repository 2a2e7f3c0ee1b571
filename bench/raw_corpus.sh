#!/usr/bin/env bash
# Sizes on the raw corpus (files as published): for each file, the packed size with no option
# and with --strip, against xz -9 and zstd -19 of the same file, as shares of the PGN; the
# games set aside; and the bytes per game of the annotation tag (the extra tag that carries
# comments, clocks, variations and the like), found in the packed file as its text.
#
# Usage: bench/raw_corpus.sh [-b BINARY] [FILE.pgn...]   (default: the shared corpus's raw files)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${VORLANE_CORPUS_DIR:-$root/../shared/corpus}"
bin="$root/build/vorlane"
while getopts "b:h" opt; do
  case "$opt" in
    b) bin="$OPTARG" ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
bin="$(realpath "$bin")"
files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$corpus"/raw/*.pgn)
for t in xz zstd; do command -v $t >/dev/null || { echo "$t is missing" >&2; exit 1; }; done
dir="$(mktemp -d /tmp/vorlane-raw-bench.XXXXXX)"
trap 'rm -rf "$dir"' EXIT

share() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b ? a / b : 0 }'; }

printf '| %-40s | %6s | %4s | %9s | %6s | %6s | %6s | %7s | %9s |\n' file games set pgn vrz strip \
  "xz -9" "zstd-19" "tag B/game"
printf '|%s|%s:|%s:|%s:|%s:|%s:|%s:|%s:|%s:|\n' "$(printf -- '-%.0s' {1..42})" -------- ------ \
  ----------- -------- -------- -------- --------- -----------
for f in "${files[@]}"; do
  name="$(basename "$f" .pgn)"
  pgn=$(stat -c %s "$f")
  cp "$f" "$dir/in.pgn"  # the rejects file goes beside its input
  code=0
  "$bin" -q -f -c -T 1 "$dir/in.pgn" >"$dir/a.vrz" 2>/dev/null || code=$?
  games=$("$bin" -l "$dir/a.vrz" | awk 'NR == 2 { print $1 }')
  set_aside=$([ "$code" -eq 2 ] && echo yes || echo 0)
  [ "$code" -le 2 ] || set_aside="exit $code"
  "$bin" -q -f -c -T 1 --strip "$dir/in.pgn" >"$dir/s.vrz" 2>/dev/null || true
  tag=$({ grep -ao '\[Vz "[^"]*"\]' "$dir/a.vrz" || true; } | awk '{ n += length($0) + 1 } END { print n + 0 }')
  xzs=$(xz -9 -c "$f" | wc -c)
  zs=$(zstd -19 -q -c "$f" | wc -c)
  printf '| %-40s | %6s | %4s | %9d | %6s | %6s | %6s | %7s | %9s |\n' "$name" "$games" "$set_aside" \
    "$pgn" "$(share "$(stat -c %s "$dir/a.vrz")" "$pgn")" "$(share "$(stat -c %s "$dir/s.vrz")" "$pgn")" \
    "$(share "$xzs" "$pgn")" "$(share "$zs" "$pgn")" \
    "$(awk -v t="$tag" -v g="$games" 'BEGIN { printf "%.1f", g ? t / g : 0 }')"
done

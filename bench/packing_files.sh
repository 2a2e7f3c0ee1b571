# Sourced by the scripts that build a large collection: sets the array packs to the clean
# corpus files that pack on their own (in name order), or ends the script when none does.
# Needs $bin (the program) and $corpus (the shared corpus).
packs=()
for f in "$corpus"/clean/*.pgn; do
  "$bin" -q -c "$f" >/dev/null 2>&1 && packs+=("$f")
done
[ ${#packs[@]} -gt 0 ] || { echo "no corpus file packs" >&2; exit 1; }

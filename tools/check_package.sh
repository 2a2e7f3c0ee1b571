#!/usr/bin/env bash
# Makes the Debian package from a configured and built folder (build/ by default) and checks
# what it holds: the program, which runs; its manual page, completion and documents; and its
# control fields. Exit 77 (a skip for CTest) when cpack, dpkg-deb or dpkg-shlibdeps is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: tools/setup.sh --tests" >&2; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "no one package in $out"; exit 1; }
deb=${debs[0]}
fail=0
problem() { echo "$(basename "$deb"): $*"; fail=1; }

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for want in ./usr/bin/vorlane ./usr/share/man/man1/vorlane.1.gz \
  ./usr/share/bash-completion/completions/vorlane ./usr/share/doc/vorlane/copyright \
  ./usr/share/doc/vorlane/README.md.gz ./usr/share/doc/vorlane/formats.md.gz; do
  grep -qxF "$want" <<<"$files" || problem "holds no $want"
done
unwanted=$(grep -v -E '^\./(usr/?|usr/(bin|share)/?|usr/bin/.*|usr/share/(man|bash-completion|doc)/.*)?$' \
  <<<"$files" || true)
[ -z "$unwanted" ] || problem "holds more than it should: $unwanted"

version=$(sed -n 's/^project(vorlane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
for field in "Package: vorlane" "Version: $version" "Recommends: bash-completion" \
  "Architecture: $(dpkg --print-architecture)"; do
  dpkg-deb -f "$deb" | grep -qxF "$field" || problem "control has no \"$field\""
done

tree="$out/tree"
dpkg-deb -x "$deb" "$tree"
cmp -s "$tree/usr/share/doc/vorlane/copyright" "$root/docs/copyright" ||
  problem "copyright is not docs/copyright"
for doc in README.md docs/formats.md; do
  gzip -dc "$tree/usr/share/doc/vorlane/$(basename "$doc").gz" | cmp -s - "$root/$doc" ||
    problem "$(basename "$doc").gz is not $doc"
done
gzip -dc "$tree/usr/share/man/man1/vorlane.1.gz" | cmp -s - "$root/docs/vorlane.1" ||
  problem "vorlane.1.gz is not docs/vorlane.1"
cmp -s "$tree/usr/share/bash-completion/completions/vorlane" "$root/tools/completion/vorlane" ||
  problem "the completion is not tools/completion/vorlane"
got=$("$tree/usr/bin/vorlane" --version 2>&1) || problem "vorlane --version failed: $got"
grep -q "$version" <<<"$got" || problem "vorlane --version says \"$got\", not $version"
[ $fail = 0 ] && echo "$(basename "$deb"): $(wc -l <<<"$files") entries, all in place"
exit $fail

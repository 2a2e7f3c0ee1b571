#!/usr/bin/env bash
# Installs with apt-get what the machine lacks of what the build needs, and with a flag what
# the tests, the fuzz targets or the benchmarks need besides. Safe to run again: it installs
# nothing that is already there.
#   tools/setup.sh            cmake, make, g++, gzip and the compression libraries: enough to
#                             build and install the program
#   tools/setup.sh --tests    and what tools/test.sh and .ci/run use (GoogleTest, pgn-extract, ...)
#   tools/setup.sh --fuzz     and clang with libFuzzer, for fuzz/
#   tools/setup.sh --bench    and Google Benchmark, hyperfine, zstd and time, for bench/
set -euo pipefail
# gzip compresses the manual page and the documents the install puts in place; the four
# compression libraries are the archive's and the compressed inputs'.
want=(cmake make g++ gzip libzstd-dev zlib1g-dev libbz2-dev liblzma-dev)
# pgn-extract: the corpus round trips; tmux: the line editor in a real terminal; parallel: the
# collection packed in shards; xz-utils, zstd: compressed inputs and the documents' examples;
# dpkg-dev: the Debian package's check (cpack looks up shared libraries with dpkg-shlibdeps);
# python3-pybind11, python3-dev: the Python module and its tests (VORLANE_PYTHON);
# python3-dask, python3-distributed, python3-pandas: vorlane.dask and its tests on a local cluster.
tests=(libgtest-dev libgmock-dev pgn-extract tmux parallel xz-utils zstd bzip2 dpkg-dev
  python3-pybind11 python3-dev python3-dask python3-distributed python3-pandas)
fuzz=(clang libclang-rt-14-dev)
# bench/scale.sh and tools/round_trip_large.sh: timing, memory and the compressors compared;
# curl: the lichess exports bench/archive_compare.sh fetches.
bench=(libbenchmark-dev hyperfine zstd xz-utils bzip2 lz4 time curl)
for flag in "$@"; do
  case $flag in
    --tests) want+=("${tests[@]}") ;;
    --fuzz) want+=("${fuzz[@]}") ;;
    --bench) want+=("${bench[@]}") ;;
    *) echo "usage: tools/setup.sh [--tests] [--fuzz] [--bench]" >&2; exit 1 ;;
  esac
done
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

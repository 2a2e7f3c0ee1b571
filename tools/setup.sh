#!/usr/bin/env bash
# Installs with apt-get whatever the build, the tests and the benchmarks need and the machine
# lacks. Safe to run again: it installs nothing that is already there.
set -euo pipefail
# parallel: the end-to-end test that packs a collection in shards.
want=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev pgn-extract tmux gzip xz-utils
  parallel)
[ "${VORLANE_FUZZ:-0}" = 1 ] && want+=(clang libclang-rt-14-dev)
# bench/scale.sh and tools/round_trip_large.sh: timing, memory and the compressors compared.
[ "${VORLANE_BENCH:-0}" = 1 ] && want+=(hyperfine zstd time)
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

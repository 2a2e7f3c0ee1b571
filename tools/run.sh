#!/usr/bin/env bash
# Builds the program and starts it in run/, a working folder that holds the sample trial.txt.
# Press Enter twice: the first starts the pack pass, the second ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target vorlane
mkdir -p run
[ -f run/trial.txt ] || cp samples/trial.txt run/trial.txt
cd run
exec ../build/vorlane

#!/bin/bash
# The configuration stops on an include that breaks the rooms' rules, with a message that
# names the file and the rule: a copy of the tree gets one wrong include per case and is
# configured. Usage: check_include_rules.sh SOURCE_DIR
set -u
Source=$1
Scratch=$(mktemp -d)
trap 'rm -rf "$Scratch"' EXIT
Failed=0

# Each case: the file that gets the include, the include, a part of the message expected.
Cases=(
  "src/cli/workers.cpp|core/codec/work_rec.h|the front end cli includes core/codec/work_rec.h; a front end includes from the core only core/vorlane.h"
  "src/menu/settings/run_rec.h|core/textutil/misc_unit.h|the front end menu/settings includes core/textutil/misc_unit.h"
  "src/menu/run/run_program.cpp|core/packer/pack_pass.h|the front end menu/run includes core/packer/pack_pass.h"
  "src/core/codec/work_rec.cpp|core/vorlane.h|room core/codec includes core, which is not below it"
  "src/core/archive/zstd_frame.cpp|cli/cli_messages.h|room core/archive includes cli, which is not below it"
)
for Case in "${Cases[@]}"; do
  IFS='|' read -r File Include Expected <<<"$Case"
  Tree=$Scratch/tree
  rm -rf "$Tree"
  mkdir -p "$Tree"
  cp -r "$Source/CMakeLists.txt" "$Source/src" "$Source/bench" "$Source/docs" "$Source/tools" "$Tree"
  printf '#include "%s"\n' "$Include" >>"$Tree/$File"
  Out=$(cmake -S "$Tree" -B "$Tree/build" -DVORLANE_TESTS=OFF 2>&1)
  # CMake wraps its messages: the words are compared with the line breaks taken out.
  Flat=$(printf '%s' "$Out" | tr -s ' \n' '  ')
  if [[ $Flat != *"$Expected"* ]]; then
    echo "FAIL: $File with $Include: no \"$Expected\" in:"
    echo "$Out" | tail -8
    Failed=1
  fi
done
# The tree as it stands configures.
rm -rf "$Scratch/tree"
mkdir -p "$Scratch/tree"
cp -r "$Source/CMakeLists.txt" "$Source/src" "$Source/bench" "$Source/docs" "$Source/tools" "$Scratch/tree"
if ! cmake -S "$Scratch/tree" -B "$Scratch/tree/build" -DVORLANE_TESTS=OFF >/dev/null 2>&1; then
  echo "FAIL: the tree as it stands does not configure"
  Failed=1
fi
exit $Failed

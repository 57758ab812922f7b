#!/usr/bin/env bash
# fuzz/make-corpus.sh: builds the seed corpus of the fuzz targets into
# build/fuzz/corpus/<target>/ (existing inputs stay):
#   - the drawings the host's drawing-file tests and the description file tests save, DXF
#     and binary (the tests write them while $REBAR_FUZZ_SEEDS names a folder:
#     tests/support/FuzzSeeds.h)
#   - the example drawing and the main job's drawing (the example drawing after its script:
#     formwork, cuts, placed bars, rows, their cuts, ring, spring and variable definitions,
#     owners), both forms
#   - the small hand-written seeds in fuzz/seeds/<target>/
#   - for fuzz_resource_library: the resource libraries of the application folder
#   - for fuzz_record_filers: every object of those drawings and a new object of every
#     record class, each through both filers (fuzz_record_seeds)
# Needs the fuzz build; builds the drawing-file tests with the test preset when needed.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_bin=build/fuzz/bin
for tool in cadhost fuzz_record_seeds; do
  [[ -x $fuzz_bin/$tool ]] || { echo "missing $fuzz_bin/$tool: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 1; }
done
# Longer drawings would be cut by run.sh's -max_len (the same value).
max_size=524288

drawings=build/fuzz/drawings
rm -rf "$drawings"
mkdir -p "$drawings/dxf" "$drawings/binary"

# Drawings the tests save.
[[ -f build/test/build.ninja ]] || cmake --preset test >/dev/null
cmake --build --preset test --target test_host_db_file test_src_description_entities -j2 >/dev/null
REBAR_TEST=1 REBAR_FUZZ_SEEDS=$PWD/$drawings build/test/bin/test_host_db_file --gtest_brief=1 >/dev/null
# A drawing with a bar description of every record part (rows, mask texts, leaders, run).
REBAR_TEST=1 REBAR_FUZZ_SEEDS=$PWD/$drawings build/test/bin/test_src_description_entities \
  --gtest_filter='DescriptionFile.*' --gtest_brief=1 >/dev/null

# The example drawing and the main job's drawing.
"$fuzz_bin/cadhost" --load MoShDescription.arx --open examples/formwork.dxf \
  --save "$drawings/dxf/example.dxf" --save "$drawings/binary/example.dwg" >/dev/null
# As scripts/run-main.sh runs it: the dialogs' settings start afresh, and what the script writes
# into its working folder (the dialogs' snapshots) lands in a folder of its own.
root=$PWD
rm -rf build/fuzz/main-job
mkdir -p build/fuzz/main-job
(cd build/fuzz/main-job && REBAR_USER_CONFIG_DIR="$PWD/config" "$root/$fuzz_bin/cadhost" --load MoShDescription.arx \
  --load MoRcDescCommands.arx --open "$root/examples/formwork.dxf" --script "$root/examples/drawing.scr" \
  --save "$root/$drawings/dxf/main-job.dxf" --save "$root/$drawings/binary/main-job.dwg" >/dev/null)

keep() {  # keep FOLDER TARGET: the files of FOLDER no longer than max_size as seeds of TARGET
  local corpus=build/fuzz/corpus/$2
  mkdir -p "$corpus"
  find "$1" -maxdepth 1 -type f -size -$((max_size + 1))c -exec cp {} "$corpus/" \;
}
# The product line's resource libraries as the build writes them.
mkdir -p build/fuzz/corpus/fuzz_resource_library
find build/fuzz/app -maxdepth 1 -name '*.fqr' -exec cp {} build/fuzz/corpus/fuzz_resource_library/ \;
keep "$drawings/dxf" fuzz_dxf_drawing
keep "$drawings/binary" fuzz_binary_drawing
for seeds in fuzz/seeds/*/; do keep "$seeds" "$(basename "$seeds")"; done

mapfile -t small < <(find "$drawings" -type f -size -$((max_size + 1))c | sort)
"$fuzz_bin/fuzz_record_seeds" build/fuzz/corpus/fuzz_record_filers "${small[@]}" fuzz/seeds/*/*

for corpus in build/fuzz/corpus/*/; do
  echo "$(basename "$corpus"): $(find "$corpus" -type f | wc -l) inputs"
done

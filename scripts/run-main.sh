#!/usr/bin/env bash
# Builds the release and runs the main job: the host starts, loads the application by name,
# opens the bundled example drawing (a formwork with two cuts, a section cut across the first
# and five placed bars of four bar definitions, a ring bar, a spring bar and three bar rows - on a
# straight path, on a path with an arc and turned towards a centre - in the first cut, and a cut
# view beside the wall with the cuts of those bars and rows, two rows seen edge-on below the
# formwork and a variable row between two boundary lines, written by tools/exampledrawing), runs
# the example drawing script (which edits bars, lists, moves and explodes rows, and grips,
# stretches and mirrors the edge-on rows), saves the drawing as DXF and renders it as SVG (into
# build/release/out/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
mkdir -p build/release/out
# The settings the dialogs keep in the registry (the last mask, the window's place) start afresh
# for each run, so that the script meets the dialogs as it expects them.
rm -rf build/release/out/config
export REBAR_USER_CONFIG_DIR="$PWD/build/release/out/config"
# The host runs in the output folder, so that what the script writes into its working folder (the
# dialogs' snapshots) lands there too.
root="$PWD"
cd build/release/out
"$root/build/release/bin/cadhost" --load MoShDescription.arx --load MoRcDescCommands.arx \
  --open "$root/examples/formwork.dxf" --script "$root/examples/drawing.scr" \
  --save drawing.dxf --svg drawing.svg --unload MoRcDescCommands.arx --unload MoShDescription.arx

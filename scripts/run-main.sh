#!/usr/bin/env bash
# Builds the release and runs the main job, the wall job: the host starts, loads the application
# by name, opens the bundled wall drawing (a reinforced-concrete wall 6000 x 3000 x 250 with a door
# opening, on a footing, its bars and rows and the formwork's two section cuts, written by
# tools/exampledrawing), runs the wall job's script (a horizontal and a vertical section at 1:20
# made with MORCMAKECUTVIEW, their rows described and dimensioned with MORCRDC, their cuts
# described with MORCAUC), saves the drawing as DXF and in the binary form and renders the sheet
# as SVG (into build/release/out/). The fixture's job (examples/drawing.scr on formwork.dxf)
# stays in the tests.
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
# The host runs in the output folder, so that what the script writes into its working folder
# lands there too.
root="$PWD"
cd build/release/out
"$root/build/release/bin/cadhost" --load MoShDescription.arx --load MoRcDescCommands.arx \
  --open "$root/examples/wall.dxf" --script "$root/examples/wall.scr" \
  --save wall.dxf --save wall.dwg --svg wall.svg --unload MoRcDescCommands.arx --unload MoShDescription.arx

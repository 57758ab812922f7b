#!/usr/bin/env bash
# Builds the release and runs the main job: the host starts, creates a drawing, loads the
# application by name, runs the example drawing script, saves the drawing as DXF and renders
# it as SVG (into build/release/out/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
mkdir -p build/release/out
build/release/bin/cadhost --new --load MoShDescription.arx --script examples/drawing.scr \
  --save build/release/out/drawing.dxf --svg build/release/out/drawing.svg --unload MoShDescription.arx

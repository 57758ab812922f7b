#!/usr/bin/env bash
# Builds the release and runs the main job: the host starts, loads the application by
# name, prints the registered class tree and unloads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
build/release/bin/cadhost --load MoShDescription.arx --class-tree --unload MoShDescription.arx

#!/usr/bin/env bash
# The cold drawing-file comparison: builds the bench preset, writes the standard drawing once
# and runs one operation per fresh process (the host, dxflib, ezdxf, the raw file floor) in
# interleaved rounds; prints medians, spread, ratios and peak memory, then the warm Google
# Benchmark figures. See bench/cold/compare_runs.py for what each column means.
#   bench/compare.sh [--rounds R] [--warmup K] [--entities N] [--baseline BUILD_DIR]
#                    [--dir WORK_DIR] [--no-warm] [--dxf-only] [--no-build] [--jobs J] [--growth-from N0]
# --growth-from also opens a drawing of N0 entities in the same rounds and prints the open's growth
# exponent from N0 to N (whole process, per build).
# --baseline names another build folder (its bin/ and app/, e.g. /work/old/build/bench) whose
# cadhost and rebar_file_driver run in the same rounds, for before and after side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
jobs=$(nproc)
pass=()
while (($#)); do
  case "$1" in
    --no-build) build=0 ;;
    --jobs) jobs="$2"; shift ;;
    *) pass+=("$1") ;;
  esac
  shift
done
if ((build)); then
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  { cmake --preset bench && cmake --build --preset bench --parallel "$jobs"; } >"$log" 2>&1 || { cat "$log"; exit 1; }
fi
python3 bench/cold/compare_runs.py --build build/bench "${pass[@]}"

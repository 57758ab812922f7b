#!/usr/bin/env bash
# fuzz/run.sh [SECONDS] [TARGET...]: runs the fuzz targets side by side, each for SECONDS
# (default 60), one fuzzing process each (the machine may be shared). Each target grows its
# corpus in build/fuzz/corpus/<target>/ and keeps what fails in build/fuzz/crashes/<target>/
# (crash-*, leak-*, timeout-*, oom-*); its log is build/fuzz/logs/<target>.log. The run goes
# on after a failure (fork mode with one worker), so a long run can find several.
# Needs the fuzz build (cmake --preset fuzz && cmake --build --preset fuzz) and, for good
# seeds, fuzz/make-corpus.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_dxf_drawing fuzz_binary_drawing fuzz_record_filers fuzz_description_parts fuzz_resource_library)

# Longest input per target: the example drawing is about 250 KiB, the main job's about 340 KiB
# (make-corpus.sh keeps seeds up to the same size); a record is small.
declare -A max_len=([fuzz_dxf_drawing]=524288 [fuzz_binary_drawing]=524288 [fuzz_record_filers]=8192
                [fuzz_description_parts]=8192 [fuzz_resource_library]=65536)
# Tokens and values, huge and not finite numbers among them, that mutations insert.
declare -A dictionary=([fuzz_dxf_drawing]=fuzz/dxf.dict [fuzz_binary_drawing]=fuzz/binary.dict
                       [fuzz_record_filers]=fuzz/record.dict [fuzz_description_parts]=fuzz/record.dict)

mkdir -p build/fuzz/logs
pids=()
for target in "${targets[@]}"; do
  binary=build/fuzz/bin/$target
  [[ -x $binary ]] || { echo "missing $binary: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 1; }
  corpus=build/fuzz/corpus/$target
  crashes=build/fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  options=(-max_total_time="$seconds" -max_len="${max_len[$target]:-8192}" -timeout=20 -rss_limit_mb=2048
           -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="$crashes/")
  [[ -n ${dictionary[$target]:-} ]] && options+=(-dict="${dictionary[$target]}")
  echo "$target: ${seconds}s, log build/fuzz/logs/$target.log"
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$binary" "${options[@]}" "$corpus" >"build/fuzz/logs/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
  target=${targets[$i]}
  found=$(find "build/fuzz/crashes/$target" -type f | wc -l)
  echo "$target: $(grep -Eo '^#[0-9]+' "build/fuzz/logs/$target.log" | tail -1 | tr -d '#') executions, $found failing inputs kept"
  ((found == 0)) || status=1
done
exit $status

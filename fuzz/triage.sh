#!/usr/bin/env bash
# fuzz/triage.sh [TARGET...]: replays every failing input kept in build/fuzz/crashes/<target>/
# and groups them by their report (the sanitizer's summary line, or the FUZZ FAULT line),
# printing one line per distinct fault with the number of inputs and the smallest one.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
((${#targets[@]})) || targets=(fuzz_dxf_drawing fuzz_binary_drawing fuzz_record_filers)

for target in "${targets[@]}"; do
  declare -A count=() smallest=()
  for input in build/fuzz/crashes/"$target"/*; do
    [[ -f $input ]] || continue
    report=$(ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      timeout 60 "build/fuzz/bin/$target" -timeout=10 "$input" 2>&1 || true)
    key=$(grep -m1 -E '^FUZZ FAULT|^SUMMARY: |ALARM: working on the last Unit' <<<"$report" \
      | sed -E 's/[0-9]+ byte\(s\) leaked in [0-9]+ allocation\(s\)/leak/; s/ in $//' || true)
    if [[ $key == SUMMARY:*leak* ]]; then  # a leak: where the first leaked block was made
      key="$key at $(grep -m1 -E '#[0-9]+ .* /work/.*/(host|src|modules)/' <<<"$report" | sed -E 's/.* in //')"
    fi
    [[ -n $key ]] || key="(no report on replay)"
    count[$key]=$((${count[$key]:-0} + 1))
    if [[ -z ${smallest[$key]:-} ]] || (($(stat -c %s "$input") < $(stat -c %s "${smallest[$key]}"))); then
      smallest[$key]=$input
    fi
  done
  echo "== $target"
  for key in "${!count[@]}"; do printf '%4d  %s\n      %s\n' "${count[$key]}" "$key" "${smallest[$key]}"; done
  unset count smallest
done

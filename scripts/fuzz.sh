#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (ASan and UBSan) in
# ./build-fuzz and runs each for SECONDS (default 60), one after the other.
# Each starts from its seeds in fuzz/corpus/ and keeps what it finds new in
# build-fuzz/corpus/; a crash or a broken property stops the script with the
# input saved in build-fuzz/findings/. Prints each fuzzer's runs per second
# and the coverage it reached.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake -S . -B build-fuzz -DQUORVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null

mkdir -p build-fuzz/findings
summary=()
for name in data_file config calibration number real6 journal scpi; do
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  log="build-fuzz/findings/$name.log"
  echo "== ${name}_fuzzer, ${seconds} s"
  if ! "build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/${name}-" "$corpus" "fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "${name}_fuzzer found a fault; the input is in build-fuzz/findings/" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  # Edges instrumented in the whole binary, the parser's and those it links.
  edges=$(grep -o '([0-9]* inline 8-bit counters)' "$log" | grep -o '[0-9]*' | head -n 1)
  summary+=("$(printf '%-20s %10s runs %8s/s  %s of %s edges' "${name}_fuzzer" "$runs" "$rate" "$cov" "$edges")")
done
printf '%s\n' "${summary[@]}"

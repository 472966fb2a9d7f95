#!/usr/bin/env bash
# Runs every libFuzzer harness of a fuzz build for a set time on its seed corpus.
#
#   tools/fuzz.sh BUILD_DIR SECONDS
#
# For each BUILD_DIR/fuzz/fuzz_<name>: the seeds are fuzz/corpus/<name>/ (read only); what the run finds
# new goes into BUILD_DIR/fuzz-corpus/<name>/ and is reused by the next run; a crash leaves its input in
# BUILD_DIR/fuzz-crashes/ and fails the run once every harness had its turn.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:-60}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=offscreen

shopt -s nullglob
harnesses=("$build"/fuzz/fuzz_*)
[ ${#harnesses[@]} -gt 0 ] || { echo "fuzz: no harnesses in $build/fuzz" >&2; exit 1; }
mkdir -p "$build/fuzz-crashes"
failed=()
for exe in "${harnesses[@]}"; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  seeds=fuzz/corpus/$name
  work=$build/fuzz-corpus/$name
  mkdir -p "$work" "$seeds"
  echo "== fuzz $name: ${seconds} s"
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-crashes/$name-" "$work" "$seeds" > "$build/fuzz-$name.log" 2>&1; then
    tail -n 60 "$build/fuzz-$name.log"
    failed+=("$name")
  else
    grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "$build/fuzz-$name.log" | tail -n 2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $build/fuzz-crashes/)" >&2
  exit 1
fi
echo "fuzz: no findings"

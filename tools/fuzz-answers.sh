#!/usr/bin/env bash
# Builds the libFuzzer target of the server answers with clang and runs it on the committed corpus.
# Usage: tools/fuzz-answers.sh [seconds (default 180)] [extra libFuzzer flags...]
# New inputs go to a scratch corpus; crashes are written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-180}"
shift || true

build=build-fuzz
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_answers -j"$(nproc)"

work="$build/corpus-answers"
mkdir -p "$work" "$build/findings"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$build/fuzz_answers" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix="$build/findings/" -print_final_stats=1 "$@" \
  "$work" fuzz/corpus/answers

#!/usr/bin/env bash
# Builds the fuzzers and runs them one after another.
#   bash fuzz/run.sh [SECONDS [TARGET...]]
# SECONDS each (default 300); every target when none is named.
#
# The fuzzing itself runs in build-fuzz-fast (UndefinedBehaviorSanitizer only,
# several times more executions a second); then every input of the grown
# corpus is replayed once through build-fuzz, which adds AddressSanitizer.
# The corpora live in build-fuzz/corpus/<target>/, seeded from small worlds
# built in code; a crashing input is saved in build-fuzz/artifacts/<target>/
# and belongs, once fixed, in tests/data/reliability/<target>/, where the test
# suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_level_yaml fuzz_model_yaml fuzz_progress_yaml fuzz_bundle fuzz_bytestream)
workers=${FUZZ_WORKERS:-2}

for variant in "build-fuzz ON" "build-fuzz-fast OFF"; do
  set -- $variant
  cmake -S . -B "$1" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DORVA_FUZZ=ON -DORVA_FUZZ_ASAN="$2" -DORVA_TESTS=OFF -DORVA_BENCH=OFF >/dev/null
  cmake --build "$1" --target orva_fuzz_all -j2 >/dev/null
done
build-fuzz/fuzz/orva_fuzz_seeds build-fuzz/corpus
cp tests/data/world/*.qzl build-fuzz/corpus/fuzz_level_yaml/
[ -d tests/data/reliability ] && for target in "${targets[@]}"; do
  [ -d "tests/data/reliability/$target" ] && cp "tests/data/reliability/$target"/* "build-fuzz/corpus/$target/" 2>/dev/null || true
done

export ASAN_OPTIONS=malloc_context_size=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  artifacts="build-fuzz/artifacts/$target"
  mkdir -p "$artifacts"
  echo "== $target: $seconds s, $workers workers"
  # Fork mode goes on after a crash, so one run collects every distinct
  # finding. close_fd_mask=2 silences the readers' own problem lines.
  "build-fuzz-fast/fuzz/$target" "build-fuzz/corpus/$target" \
    -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=2 -artifact_prefix="$artifacts/" >"$artifacts/fuzz.log" 2>&1 || true
  grep -E "^#[0-9]+" "$artifacts/fuzz.log" | tail -n 1
  echo "   crashing inputs: $(ls "$artifacts" | grep -c -E '^(crash|leak|timeout|oom)-' || true)"
  echo "   replaying $(ls "build-fuzz/corpus/$target" | wc -l) corpus inputs with AddressSanitizer"
  ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz/$target" "build-fuzz/corpus/$target" -runs=0 \
    -close_fd_mask=2 >"$artifacts/replay.log" 2>&1 && echo "   replay clean" || echo "   replay FAILED: see $artifacts/replay.log"
done

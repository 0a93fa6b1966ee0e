#!/usr/bin/env bash
# Builds and runs every test: a normal build (warnings are errors), a bounded fuzzing
# run of the perception parser and of the whole cycle when clang is available, and a build under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
# Seconds of fuzzing per target; 0 leaves the fuzzing out.
fuzz_seconds=${FUZZ_SECONDS:-90}
# A CTest label to leave out, such as realserver for the tests against the real server.
exclude=(${EXCLUDE_LABEL:+-LE "$EXCLUDE_LABEL"})

cmake -S . -B build -DAGENT_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" "${exclude[@]}"

if [ "$fuzz_seconds" -gt 0 ] && command -v clang++ >/dev/null && ls fuzz/*_fuzz.cpp >/dev/null 2>&1; then
  CXX=clang++ cmake -S . -B build-fuzz -DAGENT_FUZZ=ON -DAGENT_TESTS=OFF -DAGENT_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build-fuzz -j"$jobs"
  corpus=build-fuzz/corpus
  rm -rf "$corpus" && mkdir -p "$corpus"
  # Seed with the recorded server traffic, one message per file.
  for f in tests/data/server-traffic/*.log; do
    [ -f "$f" ] || continue
    awk -v dir="$corpus" -v base="$(basename "$f" .log)" \
      'NR % 7 == 1 { file = sprintf("%s/%s-%04d", dir, base, NR); printf "%s", $0 > file; close(file) }' "$f"
  done
  for target in build-fuzz/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    echo "fuzzing $(basename "$target") for ${fuzz_seconds}s"
    "$target" -max_total_time="$fuzz_seconds" -max_len=16380 -timeout=10 -close_fd_mask=3 \
      -artifact_prefix=build-fuzz/ "$corpus"
  done
fi

cmake -S . -B build-san -DAGENT_WERROR=ON -DAGENT_SANITIZE=ON -DAGENT_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build build-san -j"$jobs"
ctest --test-dir build-san --output-on-failure -j"$jobs" "${exclude[@]}"

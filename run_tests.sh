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
  rm -rf "$corpus" && mkdir -p "$corpus/perception" "$corpus/cycle"
  # The parser's seeds: the recorded server traffic, one message per file.
  # The whole cycle reads its first two bytes as the decision state (an index into its
  # list of 22 states) and the state's counter, and then one message per line; so its
  # seeds are runs of seven consecutive messages behind such a prefix, every state in turn,
  # or no seed would parse as a perception and all would start in the same state.
  for f in tests/data/server-traffic/*.log; do
    [ -f "$f" ] || continue
    LC_ALL=C awk -v dir="$corpus" -v base="$(basename "$f" .log)" -v states=22 '
      NR % 7 == 1 { file = sprintf("%s/perception/%s-%04d", dir, base, NR); printf "%s", $0 > file; close(file) }
      NR % 7 == 1 { run = int(NR / 7); cycle = sprintf("%s/cycle/%s-%04d", dir, base, NR)
                    printf "%c%c%s", run % states, 1 + int(run / states) % 63, $0 > cycle }
      NR % 7 != 1 { printf "\n%s", $0 > cycle }
      NR % 7 == 0 { close(cycle) }' "$f"
  done
  for target in build-fuzz/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target" _fuzz)
    echo "fuzzing $(basename "$target") for ${fuzz_seconds}s"
    # Without -len_control=0 the inputs grow by a few bytes at a time and stay near the
    # seeds' length, while real messages reach the 16380-byte limit.
    "$target" -max_total_time="$fuzz_seconds" -max_len=16380 -len_control=0 -timeout=10 \
      -close_fd_mask=3 -artifact_prefix=build-fuzz/ "$corpus/$name"
  done
fi

cmake -S . -B build-san -DAGENT_WERROR=ON -DAGENT_SANITIZE=ON -DAGENT_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build build-san -j"$jobs"
ctest --test-dir build-san --output-on-failure -j"$jobs" "${exclude[@]}"

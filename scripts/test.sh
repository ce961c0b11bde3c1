#!/usr/bin/env bash
# Installs what is missing, builds Quorvane and runs every test.
#   scripts/test.sh              the normal build (build/)
#                                the browser version too (build-web/), in headless Chromium
#   QUORVANE_SANITIZE=1 scripts/test.sh   with AddressSanitizer and UBSan (build-sanitize/),
#                                without the browser version
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# Paths relative to the checkout, so another clone of the same sources hits the cache.
export CCACHE_BASEDIR="$PWD"

jobs=$(nproc 2>/dev/null || echo 2)

# The soaks play new games for every commit: their seeds shift by a number taken from the
# commit, printed here so a failure can be replayed. QUORVANE_SOAK_SEED=N sets it (0 plays
# the games a bare test binary plays).
if [ -z "${QUORVANE_SOAK_SEED:-}" ]; then
  commit=$(git rev-parse --short=8 HEAD 2>/dev/null || true)
  QUORVANE_SOAK_SEED=0
  if [ -n "$commit" ]; then QUORVANE_SOAK_SEED=$((16#$commit)); fi
  echo "soak seed: QUORVANE_SOAK_SEED=$QUORVANE_SOAK_SEED${commit:+ (from commit $commit)}"
else
  echo "soak seed: QUORVANE_SOAK_SEED=$QUORVANE_SOAK_SEED (given)"
fi
export QUORVANE_SOAK_SEED
if [ "${QUORVANE_SANITIZE:-0}" = "1" ]; then
  dir=build-sanitize
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCH=OFF >/dev/null
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
  # The sanitizers make every frame several times slower: a shorter soak still covers it.
  export QUORVANE_SOAK_GAMES="${QUORVANE_SOAK_GAMES:-240}"
  export QUORVANE_SCENE_SOAK_GAMES="${QUORVANE_SCENE_SOAK_GAMES:-8}"
  # Likewise fewer tables for the solver's checks and replays.
  export QUORVANE_SOLVER_SMALL_TABLES="${QUORVANE_SOLVER_SMALL_TABLES:-40}"
  export QUORVANE_SOLVER_DEALS="${QUORVANE_SOLVER_DEALS:-10}"
  export QUORVANE_SOLVER_REPLAY_DEALS="${QUORVANE_SOLVER_REPLAY_DEALS:-20}"
else
  dir=build
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_BROWSER_TESTS=ON >/dev/null
fi
cmake --build "$dir" -j"$jobs"
if [ "${QUORVANE_SANITIZE:-0}" != "1" ]; then
  # The browser version and what drives it: Chromium from Debian, playwright-core pinned
  # in tests/web/package-lock.json (it downloads no browser).
  QUORVANE_NATIVE_BUILD="$dir" bash scripts/build-web.sh
  if [ ! -d tests/web/node_modules/playwright-core ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
    (cd tests/web && npm ci --no-audit --no-fund)
  fi
fi
# Tests never need a display or a sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j"$jobs"

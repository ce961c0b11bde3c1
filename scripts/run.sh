#!/usr/bin/env bash
# Installs what is missing, builds Quorvane and starts the game. Arguments go to the game
# (see `scripts/run.sh --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF >/dev/null
cmake --build build-release -j"$jobs" --target quorvane
exec build-release/quorvane "$@"

#!/usr/bin/env bash
# Installs what is missing, builds Quorvane and starts the game. Arguments go to the game
# (see `scripts/run.sh --help`).
#   scripts/run.sh --web [--host ADDRESS] [--port PORT]
#       builds the browser version and serves it on 127.0.0.1 (port 8080), printing the
#       address; --host 0.0.0.0 serves it to other devices on the network too.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--web" ]; then
  shift
  bash scripts/build-web.sh
  exec node web/serve.mjs --dir build-web/site "$@"
fi

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF >/dev/null
cmake --build build-release -j"$jobs" --target quorvane
exec build-release/quorvane "$@"

#!/usr/bin/env bash
# Installs the Debian packages Quorvane needs to build, run and test, skipping the ones
# already present. Uses sudo only when not running as root. Nothing else is downloaded.
#   scripts/install-deps.sh          the desktop game and its tests
#   scripts/install-deps.sh --web    also the browser version: emscripten, Chromium for its
#                                    tests, Node.js to serve it and run them, fonttools to
#                                    cut the fonts to the glyphs the game draws
set -euo pipefail

packages=(
  g++ cmake make pkg-config ccache
  libsdl2-dev libsdl2-mixer-dev
  nlohmann-json3-dev libstb-dev libcli11-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  help2man desktop-file-utils appstream dpkg-dev file man-db xvfb xauth x11-utils
)
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten chromium nodejs fonttools)
  # Debian's nodejs comes without npm; other builds of it bring their own.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Builds the browser version into build-web/site/: a plain folder of static files that any
# web server can host (scripts/run.sh --web serves it).
#   QUORVANE_NATIVE_BUILD=build   a native build folder to draw the icons with (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --web
export CCACHE_BASEDIR="$PWD"
# Debian's emscripten optimises with the system's JavaScript parser (acorn), found here.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs=$(nproc 2>/dev/null || echo 2)
native=${QUORVANE_NATIVE_BUILD:-build-release}
site=build-web/site

# The icons are drawn by the game's own art, with a native build of it.
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF >/dev/null
fi
cmake --build "$native" -j"$jobs" --target quorvane_icons

# The fonts, cut to the characters the game draws (space to tilde).
fonts=build-web/glyph-fonts
mkdir -p "$fonts"
for font in DejaVuSans DejaVuSans-Bold; do
  source=/usr/share/fonts/truetype/dejavu/$font.ttf
  if [ ! -f "$fonts/$font.ttf" ] || [ "$source" -nt "$fonts/$font.ttf" ]; then
    pyftsubset "$source" --unicodes=U+0020-007E --no-hinting --layout-features='kern' \
      --output-file="$fonts/$font.ttf"
  fi
done

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DQUORVANE_WEB_FONTS="$PWD/$fonts" >/dev/null
cmake --build build-web -j"$jobs" --target quorvane_page

cp web/page/* "$site"/
"$native/quorvane_icons" "$site"
# The offline copy is named after the build, so a new build replaces it.
stamp=$(cat "$site"/*.wasm "$site"/*.js "$site"/*.data "$site"/*.html "$site"/*.css | sha256sum | cut -c1-16)
sed -i "s/@QUORVANE_BUILD@/$stamp/" "$site/sw.js"
echo "The browser version is in $site/"

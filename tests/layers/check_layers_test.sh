#!/usr/bin/env bash
# The layer check on small trees: each case puts one include in one file and says whether
# the check must pass. A wrong-way include must fail and be named; the right ways pass.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# file | include line | expected (pass or fail)
cases=(
  'platform/engine.cpp|#include "platform/object.h"|pass'
  'platform/engine.cpp|#include "ui/dialog_system.h"|fail'
  'platform/engine.cpp|#include "backends/common/frame_loop.h"|fail'
  'table/pile.cpp|#include "ui/hud_system.h"|pass'
  'table/pile.cpp|#include "content/game_content.h"|fail'
  'table/pile.cpp|#include <SDL.h>|fail'
  'content/scene.cpp|#include "play/game_manager.h"|pass'
  'content/scene.cpp|#include "backends/sdl/sdl_desktop.h"|fail'
  'backends/sdl/window.cpp|#include <SDL.h>|pass'
  'backends/sdl/window.cpp|#include "backends/common/frame_loop.h"|pass'
  'backends/sdl/window.cpp|#include "ui/dialog_system.h"|fail'
  'backends/sdl/window.cpp|#include "content/keys/key_commands.h"|fail'
  'backends/headless/backend.cpp|#include "backends/sdl/sdl_keys.h"|fail'
  'backends/common/loop.cpp|#include "backends/headless/headless_backend.h"|fail'
  'backends/common/loop.cpp|#include "SDL_mixer.h"|fail'
  'backends/web/page.cpp|#include <emscripten/html5.h>|pass'
  'content/scene.cpp|#include <emscripten.h>|fail'
  'app/main.cpp|#include "backends/sdl/sdl_desktop.h"|pass'
  'solver/search.cpp|#include "table/pile.h"|fail'
  'play/hint.cpp|#include "solver/search.h"|pass'
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$c"
  tree="$scratch/tree"
  rm -rf "$tree"
  for dir in platform core cards table play ui services solver content app \
             backends/common backends/headless backends/sdl backends/web; do
    mkdir -p "$tree/$dir"
  done
  mkdir -p "$tree/$(dirname "$file")"
  printf '// a case\n%s\n' "$include" >"$tree/$file"
  if out=$(bash "$check" "$tree" 2>&1); then got=pass; else got=fail; fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $file with $include: expected $expected, got $got"
    echo "$out"
    failed=1
  elif [ "$got" = fail ] && ! grep -q "^$file:2:" <<<"$out"; then
    echo "FAIL: $file with $include failed without naming the file and line:"
    echo "$out"
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "layer check: ${#cases[@]} cases as expected"
exit $failed

#!/usr/bin/env bash
# Checks that includes point one way: app -> backends -> content -> game -> platform.
#   scripts/check-layers.sh [SRC]     SRC defaults to the checkout's src/
# Each folder may include its own headers and those of the layers below it; a backend
# includes only the engine and backends/common; SDL is included only in backends/sdl and
# emscripten only in backends/web. Prints every wrong-way include; exits 1 when there is one.
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
cd "$src"

game="core cards table play ui services solver"

# The top folders (or backend folders) a folder may include from.
allowed() {
  case "$1" in
    platform) echo "platform" ;;
    solver) echo "solver" ;;
    core|cards|table|play|ui|services) echo "platform $game" ;;
    content) echo "platform $game content" ;;
    backends/common) echo "platform backends/common" ;;
    backends/*) echo "platform backends/common $1" ;;
    app) echo "*" ;;
    *) echo "" ;;
  esac
}

# The layer of an include path ("backends/sdl/x.h" -> backends/sdl, "ui/x.h" -> ui).
layer_of() {
  case "$1" in
    backends/*/*) echo "$1" | cut -d/ -f1-2 ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

failures=0
while IFS= read -r file; do
  rel=${file#./}
  case "$rel" in
    backends/*/*) here=$(echo "$rel" | cut -d/ -f1-2) ;;
    *) here=${rel%%/*} ;;
  esac
  rules=$(allowed "$here")
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    number=${line%%:*}
    text=${line#*:}
    # System headers that belong to one backend.
    if [[ "$text" =~ \#include[[:space:]]*[\<\"](SDL[^\>\"]*)[\>\"] ]]; then
      if [ "$here" != backends/sdl ]; then
        echo "$rel:$number: includes ${BASH_REMATCH[1]}: SDL belongs to backends/sdl"
        failures=$((failures + 1))
      fi
      continue
    fi
    if [[ "$text" =~ \#include[[:space:]]*[\<\"](emscripten[^\>\"]*)[\>\"] ]]; then
      if [ "$here" != backends/web ]; then
        echo "$rel:$number: includes ${BASH_REMATCH[1]}: emscripten belongs to backends/web"
        failures=$((failures + 1))
      fi
      continue
    fi
    [[ "$text" =~ \#include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    there=$(layer_of "$target")
    [ -n "$there" ] || continue  # a header of the same folder, by its bare name
    [ -d "$there" ] || [ -d "${target%%/*}" ] || continue  # not one of ours (stb, a library)
    [ "$rules" = "*" ] && continue
    ok=0
    for layer in $rules; do
      if [ "$there" = "$layer" ] || [ "${there%%/*}" = "$layer" -a "$layer" != backends ]; then ok=1; fi
    done
    if [ $ok -eq 0 ]; then
      echo "$rel:$number: includes \"$target\": $here may include only: $rules"
      failures=$((failures + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ $failures -gt 0 ]; then
  echo "$failures wrong-way include(s)"
  exit 1
fi
echo "layers: every include points the right way"

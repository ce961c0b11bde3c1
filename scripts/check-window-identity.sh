#!/usr/bin/env bash
# Starts the game under a virtual X display and checks what the desktop reads off its
# window: the class name of its desktop entry and an icon. Bounded: gives up after 20 s.
#   scripts/check-window-identity.sh PROGRAM
set -euo pipefail
program=$1
id=org.quorvane.Quorvane
if [ -z "${CHECK_WINDOW_INNER:-}" ]; then
  exec env CHECK_WINDOW_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
SDL_AUDIODRIVER=dummy "$program" --software-renderer --size 640x400 >/dev/null 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true' EXIT
for _ in $(seq 1 40); do
  if props=$(xprop -name Quorvane WM_CLASS _NET_WM_ICON 2>/dev/null) && [ -n "$props" ]; then
    echo "$props" | grep -q "WM_CLASS(STRING) = \"$id\", \"$id\"" || { echo "wrong window class: $(echo "$props" | head -1)"; exit 1; }
    echo "$props" | grep -q "Icon (64 x 64)" || { echo "the window has no icon"; exit 1; }
    echo "window identity: class $id and a 64x64 icon"
    exit 0
  fi
  sleep 0.5
done
echo "no Quorvane window appeared within 20 s"
exit 1

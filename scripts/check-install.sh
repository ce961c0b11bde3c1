#!/usr/bin/env bash
# Checks the installed game, from a build folder that scripts/test.sh made:
#   scripts/check-install.sh [BUILD]     (default build/)
# installs it into a scratch folder and validates the desktop entry and the AppStream
# metadata, packs the .deb, unpacks it into a clean folder tree and starts the game from
# there for a screenshot. With CI=true as root it also installs the .deb with apt on this
# machine, starts the installed game and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=org.quorvane.Quorvane
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "-- cmake --install into a scratch folder"
cmake --install "$build" --prefix "$scratch/usr" >/dev/null
desktop-file-validate "$scratch/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$scratch/usr/share/metainfo/$id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256 512; do
  test -s "$scratch/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" || { echo "missing icon ${size}x${size}"; exit 1; }
done
test -s "$scratch/usr/share/man/man6/quorvane.6" || { echo "missing man page"; exit 1; }
man -l "$scratch/usr/share/man/man6/quorvane.6" 2>/dev/null | grep -q -- "--screenshot" || { echo "the man page lacks the options"; exit 1; }

echo "-- cpack -G DEB"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quorvane_*.deb)
dpkg-deb --info "$deb" | grep -E "Depends:.*libsdl2-2.0-0.*|Depends:.*fonts-dejavu-core" >/dev/null || { echo "the package lacks its dependencies"; exit 1; }

echo "-- the unpacked package in a clean folder tree"
dpkg-deb -x "$deb" "$scratch/tree"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$scratch/tree/usr/bin/quorvane" --screenshot "$scratch/unpacked.png" --size 640x400
test -s "$scratch/unpacked.png"
bash scripts/check-window-identity.sh "$scratch/tree/usr/bin/quorvane"

if [ "${CI:-}" = "true" ] && [ "$(id -u)" -eq 0 ]; then
  echo "-- apt install of the package on this machine"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
  trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quorvane >/dev/null || true; rm -rf "$scratch"' EXIT
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/bin/quorvane --screenshot "$scratch/installed.png" --size 640x400
  test -s "$scratch/installed.png"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quorvane >/dev/null
  trap 'rm -rf "$scratch"' EXIT
  test ! -e /usr/bin/quorvane
fi
echo "install check: passed"

#!/usr/bin/env bash
# Builds the library as a 32-bit Windows DLL, the Windows test host and the tests with mingw-w64,
# and runs them under wine through CTest. Installs what it needs on a fresh Debian machine: the
# cross compiler, GoogleTest's sources and wine with its 32-bit part (i386 architecture).
# Usage: scripts/test-windows.sh [ctest options ...]
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
  # install-deps.sh updates the package lists before it installs anything.
fi
scripts/install-deps.sh googletest g++-mingw-w64-i686-posix wine wine32:i386

build_dir=build-win32
scripts/build.sh "$build_dir" --toolchain cmake/mingw-w64-i686.cmake

# A wine prefix of the build's own, 32-bit, without a display and without the .NET and HTML
# engines that a new prefix would otherwise offer to install.
export WINEPREFIX="$PWD/$build_dir/wine-prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1
fi
# The wine server outlives the last program by a few seconds; the script leaves once it is gone.
trap 'wineserver --wait >/dev/null 2>&1 || true' EXIT

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"

#!/usr/bin/env bash
# Builds the library as a 32-bit Windows DLL, the Windows test hosts and the tests with
# mingw-w64, and runs them under wine through CTest, on an X server of their own where the
# dialogs open (scripts/wine-session.sh). Installs what it needs on a fresh Debian machine: the
# cross compiler, GoogleTest's sources, wine with its 32-bit part (i386 architecture) and Xvfb.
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
scripts/install-deps.sh googletest g++-mingw-w64-i686-posix wine wine32:i386 xvfb xauth

build_dir=build-win32
scripts/build.sh "$build_dir" --toolchain cmake/mingw-w64-i686.cmake

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
scripts/wine-session.sh "$build_dir" ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"

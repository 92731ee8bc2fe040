#!/usr/bin/env bash
# Runs a command (CTest, a Windows program under wine) in a wine session of the Windows build's
# own, on an X server of its own (Xvfb), where the library's dialogs can open.
# Usage: scripts/wine-session.sh BUILD_DIR COMMAND [ARGUMENT ...]
#
# The wine prefix is the build's, 32-bit, without the .NET and HTML engines that a new prefix
# would otherwise offer to install. Windows open in a virtual desktop of wine's own: on an X
# server without a window manager, wine would wait two seconds for it whenever an active window
# closes. Installs what it needs on a fresh machine: the X server and wine's own fonts, whose
# dialog font stands for the system's (wine itself comes with test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
shift
scripts/install-deps.sh xvfb xauth fonts-wine

export WINEPREFIX="$PWD/$build_dir/wine-prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY
# The wine server outlives the last program by a few seconds; the script leaves once it is gone.
trap 'wineserver --wait >/dev/null 2>&1 || true' EXIT

in_session='
  if [ ! -f "$WINEPREFIX/system.reg" ]; then wineboot --init >/dev/null 2>&1; fi
  wine reg add "HKCU\\Software\\Wine\\Explorer" /v Desktop /d statmods /f >/dev/null 2>&1
  wine reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v statmods /d 1280x1024 /f >/dev/null 2>&1
  exec "$@"
'
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$in_session" wine-session "$@"

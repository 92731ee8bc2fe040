#!/usr/bin/env bash
# Takes a picture of every dialog of the library as it opens in a Windows host (the Windows
# build under wine, on an X server of its own) and writes docs/dialogs/TEMPLATE.png, with
# docs/dialogs/rendered-from.txt naming the resource script each was taken from (a native test
# fails while a template changed after its picture). Run it after changing a template, and look
# at the pictures.
# Usage: scripts/render-dialogs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh imagemagick
scripts/build.sh build-win32 --toolchain cmake/mingw-w64-i686.cmake
cmake --build build-win32 --target windows_dialog_pictures >/dev/null
scripts/make-dialog-templates.sh

pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
# The program finds the DLLs beside it; wine gives it the folder's Unix path on drive Z:.
scripts/wine-session.sh build-win32 wine build-win32/windows/windows_dialog_pictures.exe "$pictures"
mkdir -p docs/dialogs
rm -f docs/dialogs/*.png
for picture in "$pictures"/*.bmp; do
  convert "$picture" "docs/dialogs/$(basename "$picture" .bmp).png"
done
build/tests/dialogs/make_dialog_scripts --fingerprints > docs/dialogs/rendered-from.txt
ls docs/dialogs

#!/usr/bin/env bash
# Writes the resource script (NAME.rc) of every dialog template beside its table
# (NAME_template.cpp), after a table changed. The Windows build compiles the scripts; the native
# tests fail while a committed script differs from its table.
# Usage: scripts/make-dialog-templates.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir=build
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target make_dialog_scripts -j 4 >/dev/null
status=0
"$build_dir/tests/dialogs/make_dialog_scripts" "$@" || status=$?
# 1: some scripts were (or, with --check, would be) rewritten.
if [ "$status" -eq 1 ] && [ "${1:-}" != "--check" ]; then status=0; fi
exit "$status"

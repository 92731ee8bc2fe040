#!/usr/bin/env bash
# Builds statmod and runs the main job on the bundled example worksheet:
# the nested analysis of variance report and the level table.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
build/src/cli/statmod nested "$@"

#!/usr/bin/env bash
# Installs the Python package as a user does, with pip into a new virtual environment of
# Debian's Python that sees Debian's NumPy and pandas (--system-site-packages), and runs the
# package's tests against the installed copy. Removes the environment afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/python-packages.sh
scripts/install-deps.sh "${statmods_python_packages[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$statmods_python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/pip" install --quiet --no-build-isolation . >"$work/pip.log" 2>&1 || {
  cat "$work/pip.log"
  exit 1
}
# From outside the source tree, so that the installed package is the one imported.
cd "$work"
"$work/venv/bin/python3" -c "import statmods; assert statmods.__file__.startswith('$work/venv/')"
PYTHONDONTWRITEBYTECODE=1 "$work/venv/bin/python3" -m pytest -q -p no:cacheprovider "$OLDPWD/python/tests"
echo "test-python-install: pip installed the package and its tests pass"

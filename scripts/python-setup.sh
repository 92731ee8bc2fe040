#!/usr/bin/env bash
# Prepares a fresh Debian machine for the Python package: installs the Debian packages it needs
# (the compiler and CMake among them) and makes a virtual environment in .venv of Debian's
# Python that sees Debian's NumPy, pandas, SciPy and statsmodels. Then, as the README says:
#   . .venv/bin/activate && pip install --no-build-isolation .
# Usage: scripts/python-setup.sh [VENV_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/python-packages.sh
scripts/install-deps.sh "${statmods_python_packages[@]}"
venv=${1:-.venv}
if [ ! -x "$venv/bin/python3" ]; then
  "$statmods_python" -m venv --system-site-packages "$venv"
fi
echo "python-setup: $venv holds $("$venv/bin/python3" --version) with Debian's packages;"
echo "  . $venv/bin/activate && pip install --no-build-isolation ."

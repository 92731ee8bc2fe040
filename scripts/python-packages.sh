# Sourced by the scripts that build the Python package: the Debian packages it needs and the
# interpreter it is built for. That is Debian's /usr/bin/python3, whose NumPy, pandas, SciPy and
# statsmodels are Debian's packages; a python3 found first on PATH (pyenv, conda) may have none
# of them. STATMODS_PYTHON names another interpreter.
statmods_python=${STATMODS_PYTHON:-/usr/bin/python3}
statmods_python_packages=(
  python3-dev pybind11-dev python3-pybind11
  python3-numpy python3-pandas python3-scipy python3-statsmodels python3-pytest
  python3-venv python3-pip python3-setuptools python3-wheel
)

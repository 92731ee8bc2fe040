"""Builds the compiled part of the Python package statmods (statmods._statmods) with the
project's CMake build, for the interpreter that runs this build, and puts it into the package."""

import os
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent
# At most this many compile jobs (the machines are shared).
MOST_JOBS = 8


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake",
            "-S",
            str(ROOT),
            "-B",
            str(build),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DSTATMODS_BUILD_PYTHON=ON",
            "-DSTATMODS_BUILD_TESTS=OFF",
            "-DSTATMODS_BUILD_BENCH=OFF",
            "-DSTATMODS_BUILD_HOST=OFF",
            f"-DPython_EXECUTABLE={sys.executable}",
        ]
        subprocess.run(configure, check=True)
        jobs = str(max(1, min(MOST_JOBS, os.cpu_count() or 1)))
        subprocess.run(
            ["cmake", "--build", str(build), "--target", "statmods_python", "-j", jobs], check=True
        )
        built = build / "python" / "statmods" / target.name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


(ROOT / "build-python").mkdir(exist_ok=True)

setup(
    ext_modules=[CMakeExtension("statmods._statmods")],
    cmdclass={"build_ext": CMakeBuild},
    # Out of build/, which is the CMake build of scripts/test.sh.
    options={"build": {"build_base": "build-python"}, "egg_info": {"egg_base": "build-python"}},
)

# Builds the Python module morvane from the C++ sources of this tree, for
#   pip install --no-build-isolation ./python
# which needs only Debian's python3-setuptools and python3-pybind11 (no network).
# CMake builds the same module into build/python; this is the way for pip.
import pathlib
import re

from pybind11.setup_helpers import ParallelCompile, Pybind11Extension, build_ext
from setuptools import setup

# The sources compile in parallel, on MORVANE_BUILD_JOBS processes (default: one per
# processor).
ParallelCompile("MORVANE_BUILD_JOBS").install()

ROOT = pathlib.Path(__file__).resolve().parent.parent
VERSION = re.search(r"project\(morvane VERSION (\S+)", (ROOT / "CMakeLists.txt").read_text()).group(1)


def sources(folder):
    """The library sources of a folder of the tree, without a program's main."""
    return sorted(str(path) for path in (ROOT / folder).glob("*.cpp") if path.name != "main.cpp")


setup(
    name="morvane",
    version=VERSION,
    description="Finite-state transducers and the morvane word-form generator",
    license="Apache-2.0",
    ext_modules=[
        Pybind11Extension(
            "morvane",
            [source for folder in ("core", "storage", "operations", "generator", "tools", "python")
             for source in sources(folder)],
            include_dirs=[str(ROOT)],
            define_macros=[("MORVANE_VERSION", f'"{VERSION}"')],
            cxx_std=20,
            extra_compile_args=["-pthread"],
            extra_link_args=["-pthread"],
        )
    ],
    cmdclass={"build_ext": build_ext},
    zip_safe=False,
)

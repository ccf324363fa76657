# Where the tests find the built programs and examples: the build tree that ctest
# runs them for, named by MORVANE_BUILD_DIR (the module itself comes from PYTHONPATH).
import os
import pathlib
import subprocess

import pytest

BUILD = pathlib.Path(os.environ["MORVANE_BUILD_DIR"])
SOURCE = pathlib.Path(__file__).resolve().parents[2]


def run(program, *arguments, stdin=b""):
    """Runs a built program; its standard output, or a failure with its standard error."""
    done = subprocess.run([str(program), *map(str, arguments)], input=stdin, capture_output=True)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    return done.stdout


@pytest.fixture
def morvane_fst():
    return lambda *arguments, stdin=b"": run(BUILD / "tools" / "morvane-fst", *arguments, stdin=stdin)


@pytest.fixture
def example():
    """The built files of an example: example("english") / "morphology.fst"."""
    return lambda language: BUILD / "examples" / language

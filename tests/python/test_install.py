# pip builds and installs the module from the tree, offline, with Debian's
# setuptools and pybind11, and the module it installs is the one CMake builds. It
# compiles the whole library (half a minute to two minutes), so it runs only where
# MORVANE_TEST_PIP is set, as the continuous integration sets it.
import os
import subprocess
import sys

import pytest

from conftest import BUILD, SOURCE


@pytest.mark.skipif(not os.environ.get("MORVANE_TEST_PIP"), reason="set MORVANE_TEST_PIP=1 to build with pip")
def test_pip_installs_the_module_from_the_tree_offline(tmp_path):
    target = tmp_path / "site"
    subprocess.run([sys.executable, "-m", "pip", "install", "-q", "--root-user-action=ignore", "--no-build-isolation",
                    "--no-deps", "--no-index", "--target", str(target), str(SOURCE / "python")],
                   check=True, env={**os.environ, "PIP_NO_CACHE_DIR": "1"})
    files = BUILD / "examples" / "english"
    check = ("import morvane; g = morvane.Generator(%r, %r); print(morvane.__file__); print(g.generate('mouse'))"
             % (str(files / "morphology.fst"), str(files / "suffixes.fst")))
    done = subprocess.run([sys.executable, "-c", check], capture_output=True, text=True, check=True,
                          env={**os.environ, "PYTHONPATH": str(target)})
    installed, forms = done.stdout.splitlines()
    assert installed.startswith(str(target))
    assert forms == "[('mouse', 'mouse<N><Sg>'), ('mice', 'mouse<N><Pl>')]"

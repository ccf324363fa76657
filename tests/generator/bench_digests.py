#!/usr/bin/env python3
"""The generator's output over a benchmark set, byte for byte as the benchmarks expect.

Usage: bench_digests.py BUILD-DIRECTORY SOURCE-DIRECTORY SET

Makes the set's data with bench/make_data.py (into the build tree, once: data
whose digests are the expected ones is used again), runs morvane over the set's
words and compares the SHA-256 of the data and of the output with
bench/expected-digests.txt, the digests that bench/run.sh checks. So the order of
the output lines, which follows the library's hash tables and the layout of its
nodes, is guarded by the ordinary tests and not only by the benchmarks. Exits with
77 (a skipped test) when the word list that the data is made from is missing
(Debian: wamerican-insane).
"""

import hashlib
import os
import shutil
import subprocess
import sys

# The benchmarks' own reading of the digests and of the files.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
sys.dont_write_bytecode = True  # no cache files in the source tree
import measure  # noqa: E402

WORD_LIST = "/usr/share/dict/american-english-insane"


def stale_files(directory, digests):
    return [n for n in measure.DATA_FILES if not os.path.exists(os.path.join(directory, n))
            or measure.sha256(os.path.join(directory, n)) != digests[n]]


def main():
    build, source, name = sys.argv[1:4]
    if not os.path.exists(WORD_LIST):
        print(f"skipped: {WORD_LIST} is missing (Debian: wamerican-insane); the set is made from it")
        return 77
    digests = {item: value for (set_name, item), value in
               measure.read_digests(os.path.join(source, "bench", "expected-digests.txt")).items()
               if set_name == name}
    # Each set in a directory of its own, so that sets can be made at the same time.
    out = os.path.join(build, "tests", "bench-data", name)
    directory = os.path.join(out, name)
    if stale_files(directory, digests):
        shutil.rmtree(out, ignore_errors=True)
        subprocess.run([sys.executable, os.path.join(source, "bench", "make_data.py"), "--fst",
                        os.path.join(build, "tools", "morvane-fst"), "--out", out, "--only", name], check=True)
    stale = stale_files(directory, digests)
    if stale:
        print(f"DIFFERENCE: {name}: the data made differs from bench/expected-digests.txt: {', '.join(stale)}")
        return 1
    paths = [os.path.join(directory, n) for n in measure.DATA_FILES]
    run = subprocess.run([os.path.join(build, "morvane"), *paths], capture_output=True)
    if run.returncode != 0:
        print(f"{name}: morvane ended with status {run.returncode}: {run.stderr.decode(errors='replace')}")
        return 1
    output = hashlib.sha256(run.stdout).hexdigest()
    if output != digests["output"]:
        print(f"DIFFERENCE: {name}: morvane's output has the digest {output}, bench/expected-digests.txt "
              f"expects {digests['output']} (bench/run.sh --update-digests stores a change meant to alter it)")
        return 1
    print(f"{name}: {len(run.stdout)} bytes of output, as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())

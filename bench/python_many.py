#!/usr/bin/env python3
"""Times the Python module's Generator.generate_many against the morvane program.

The words are the set's words.txt repeated to --words lines. morvane runs over
them once per run (its CPU time, user and system, with its loading); then, in a
fresh interpreter each time, one generate_many call per thread count of
--threads: its wall time and the CPU time of the interpreter during the call.
Every count runs --runs times, interleaved, and the medians are shown: the CPU
time of one thread against the program's, and the speed-up of each thread count
over the first. The forms that generate_many gives, written as morvane writes
its lines, must be the program's output byte for byte. The load average of the
machine is shown before and after, since other processes share its cores.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache files in the source tree
import measure  # noqa: E402
from jobs_curve import load_average  # noqa: E402

# Runs in a fresh interpreter: loads the module from argv[1], generates the words
# of argv[4] with the files of argv[2] and argv[3] on argv[5] threads, writes the
# forms as morvane's lines to argv[6] and prints the wall and CPU seconds of the
# call.
CHILD = r"""
import json, resource, sys, time
sys.path.insert(0, sys.argv[1])
import morvane
with open(sys.argv[4], "rb") as f:
    words = [w.decode("utf-8", "surrogateescape") for w in f.read().split(b"\n")[:-1]]
generator = morvane.Generator(sys.argv[2], sys.argv[3])
before = resource.getrusage(resource.RUSAGE_SELF)
start = time.perf_counter()
results = generator.generate_many(words, threads=int(sys.argv[5]))
wall = time.perf_counter() - start
after = resource.getrusage(resource.RUSAGE_SELF)
cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
with open(sys.argv[6], "wb") as out:
    for word, forms in zip(words, results):
        if not forms:
            out.write(b'no result for "' + word.encode("utf-8", "surrogateescape") + b'"\n')
        for form, analysis in forms:
            out.write((form + "\t" + analysis + "\n").encode("utf-8", "surrogateescape"))
print(json.dumps({"wall": wall, "cpu": cpu}))
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", required=True, help="the data directory of make_data.py")
    parser.add_argument("--binary", required=True, help="the morvane binary")
    parser.add_argument("--module", required=True, help="the directory that holds the built module")
    parser.add_argument("--python", default=sys.executable, help="the interpreter the module is built for")
    parser.add_argument("--set", default="en-300k", help="the set to run (default en-300k)")
    parser.add_argument("--words", type=int, default=300_000, help="words per call (default 300000)")
    parser.add_argument("--threads", default="1 8", help="thread counts separated by blanks (default '1 8')")
    parser.add_argument("--runs", type=int, default=3, help="timed runs per thread count")
    args = parser.parse_args()

    directory = os.path.join(args.data, args.set)
    morphology = os.path.join(directory, "morphology.fst")
    suffixes = os.path.join(directory, "suffixes.fst")
    with open(os.path.join(directory, "words.txt"), "rb") as f:
        lines = f.read().split(b"\n")[:-1]
    counts = sorted({int(t) for t in args.threads.split()})
    scratch = tempfile.mkdtemp(prefix="python-many-")
    words_path = os.path.join(scratch, "words.txt")
    with open(words_path, "wb") as f:
        f.write(b"".join(lines[i % len(lines)] + b"\n" for i in range(args.words)))
    expected = os.path.join(scratch, "morvane.txt")

    before = load_average()
    program, calls = [], {n: [] for n in counts}
    outputs = {}
    for run in range(args.runs):
        print(f"run {run + 1}/{args.runs}: morvane, then generate_many on {counts}", file=sys.stderr)
        cpu, _, _ = measure.timed_process([args.binary, morphology, suffixes, words_path], output_path=expected)
        program.append(cpu)
        for n in counts if run % 2 == 0 else counts[::-1]:
            outputs[n] = os.path.join(scratch, f"python-{n}.txt")
            child = subprocess.run([args.python, "-c", CHILD, args.module, morphology, suffixes, words_path, str(n),
                                    outputs[n]], check=True, capture_output=True, text=True)
            calls[n].append(json.loads(child.stdout))
    after = load_average()

    program_cpu = statistics.median(program)
    first = statistics.median(c["wall"] for c in calls[counts[0]])
    rows, problems = [], []
    for n in counts:
        wall = statistics.median(c["wall"] for c in calls[n])
        cpu = statistics.median(c["cpu"] for c in calls[n])
        same = measure.sha256(outputs[n]) == measure.sha256(expected)
        if not same:
            problems.append(f"generate_many on {n} threads: forms differ from morvane's output ({outputs[n]})")
        rows.append([n, args.words, f"{wall:.3f}", f"{cpu:.2f}", f"{cpu / program_cpu:.2f}", f"{first / wall:.2f}",
                     "same" if same else "DIFFERS"])

    print()
    print(f"{args.set}, {args.words} words, medians of {args.runs} run(s); morvane: {program_cpu:.2f} s CPU; "
          f"load average before {before}, after {after}")
    measure.print_table(["threads", "words", "wall s", "cpu s", "cpu / morvane", f"x {counts[0]} thread(s)",
                         "forms"], rows)
    print()
    return measure.report_outputs(problems)


if __name__ == "__main__":
    sys.exit(main())

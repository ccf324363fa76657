#!/usr/bin/env python3
"""Times morvane with 1, 2, 4, 8 and one worker per core (-j N) on one benchmark set.

Every worker count runs over the set's words.txt and once with an empty input,
--runs times, interleaved; the medians are shown. Words per second are the words
divided by the wall time of the run less the wall time of the empty run (which
loads the transducers once; the further workers load theirs while the first one
works, and that time counts). Peak memory is the maximum resident set size of
/usr/bin/time -v; the memory of each extra worker is compared with the peak of the
empty run, one loaded morphology and suffix transducer. The load average of the
machine is shown before and after, since other processes share the cores. Every
output must be the expected output of the set.
"""

import argparse
import os
import statistics
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
import measure  # noqa: E402


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", required=True, help="the data directory of make_data.py")
    parser.add_argument("--binary", required=True, help="the morvane binary to time")
    parser.add_argument("--digests", required=True, help="the file of expected digests")
    parser.add_argument("--set", default="en-300k", help="the set to run (default en-300k)")
    parser.add_argument("--runs", type=int, default=3, help="timed runs per worker count")
    parser.add_argument("--workers", default="1 2 4 8 all",
                        help="worker counts separated by blanks, 'all' for one per core")
    args = parser.parse_args()

    cores = len(os.sched_getaffinity(0))
    counts = [cores if w == "all" else int(w) for w in args.workers.split()]
    counts = sorted(set(counts))
    directory = os.path.join(args.data, args.set)
    words_path = os.path.join(directory, "words.txt")
    words = measure.count_lines(words_path)
    out_dir = os.path.join(args.data, "output")
    os.makedirs(out_dir, exist_ok=True)
    binary = os.path.abspath(args.binary)

    before = load_average()
    full = {n: [] for n in counts}
    empty = {n: [] for n in counts}
    outputs = {}
    for run in range(args.runs):
        for n in counts if run % 2 == 0 else counts[::-1]:
            print(f"run {run + 1}/{args.runs}: {args.set} -j {n}", file=sys.stderr)
            outputs[n] = os.path.join(out_dir, f"{args.set}-jobs-{n}.txt")
            log = os.path.join(out_dir, f"{args.set}-jobs-{n}.log")
            options = ["-j", str(n)]
            full[n].append(measure.timed_run(binary, directory, words_path, outputs[n], log, options))
            empty[n].append(measure.timed_run(binary, directory, None, None, log, options))
    after = load_average()

    expected = measure.read_digests(args.digests).get((args.set, "output"))
    rows, problems = [], []
    one = None
    for n in counts:
        wall = statistics.median(r.wall for r in full[n])
        load = statistics.median(r.wall for r in empty[n])
        speed = words / max(wall - load, 1e-9)
        one = one or speed
        peak = statistics.median(r.peak_kb for r in full[n]) / 1024
        loaded = statistics.median(r.peak_kb for r in empty[n]) / 1024
        cpu = statistics.median(r.cpu for r in full[n])
        base_peak = statistics.median(r.peak_kb for r in full[counts[0]]) / 1024
        extra = (peak - base_peak) / (n - counts[0]) if n > counts[0] else 0
        digest = measure.sha256(outputs[n])
        check = "no digest" if expected is None else "same" if digest == expected else "DIFFERS"
        if check != "same":
            problems.append(f"-j {n}: output {check} ({outputs[n]})")
        rows.append([n, words, f"{wall:.3f}", f"{load * 1e3:.0f}", f"{cpu:.2f}", f"{speed:,.0f}",
                     f"{speed / one:.2f}", f"{peak:.1f}", f"{extra:.1f}", f"{loaded:.1f}", check])

    print()
    print(f"{args.set}, {words} words, medians of {args.runs} run(s); {cores} cores; "
          f"load average before {before}, after {after}")
    measure.print_table(["workers", "words", "wall s", "load ms", "cpu s", "words/s", f"x -j {counts[0]}",
                         "peak MB", "MB/extra worker", "loaded MB", "output"], rows)
    print()
    return measure.report_outputs(problems)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Times morvane on the benchmark sets and checks its output against stored digests.

For every set (a directory of make_data.py's data directory) morvane runs over
words.txt and once with an empty input (the load time); each is repeated
--runs times and the medians are shown. Per-word figures are CPU time of the
morvane process less the CPU time of loading, divided by the number of words.
Peak memory is the maximum resident set size that /usr/bin/time -v reports.
With --baseline a second morvane binary runs interleaved with the first, and
the ratio of the per-word times is shown for each set.
"""

import argparse
import hashlib
import os
import statistics
import subprocess
import sys
import time

SETS = ["en-3k", "en-30k", "en-300k", "rich-30k", "cliff-30k", "apertium-eng", "apertium-spa"]
# The sets with flag diacritics (flag_data.py), run only when named: a morvane
# without flags writes other lines for them.
FLAG_SETS = ["flags-5k", "flags-5k-plain"]
DATA_FILES = ["morphology.fst", "suffixes.fst", "words.txt"]
# Per-word time limits relative to another set, and the speed wanted on en-30k.
RELATIVE_TARGETS = [("en-300k", "en-3k", 1.3), ("rich-30k", "en-30k", 1.5), ("cliff-30k", "en-30k", 1.3),
                    ("flags-5k", "flags-5k-plain", 1.5)]
SPEED_TARGET = ("en-30k", 150_000)
# The speed-up over a baseline wanted on these sets, when the baseline is the
# generator as it was before the work of issue 22 (/work/baseline/morvane).
BASELINE_TARGET = (("en-30k", "en-300k"), 1.6)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def count_lines(path):
    with open(path, "rb") as f:
        return sum(block.count(b"\n") for block in iter(lambda: f.read(1 << 20), b""))


def sets_with_data(data, chosen, default, needed="morphology.fst", why=""):
    """(name, directory) of each set named in chosen (names separated by blanks;
    when it is empty, those of default) whose directory in data holds the file
    needed. Every other one is named on standard error as skipped, with why (what
    its data needs)."""
    found = []
    for name in chosen.split() if chosen else default:
        directory = os.path.join(data, name)
        if os.path.exists(os.path.join(directory, needed)):
            found.append((name, directory))
        else:
            print(f"{name}: no data in {directory}{why}, skipped", file=sys.stderr)
    return found


def timed_process(argv, input_path=os.devnull, output_path=os.devnull, error_path=os.devnull):
    """CPU seconds, wall seconds and peak resident MB of one run of argv, its
    standard streams the files named; exits naming it (and showing its standard
    error) when it fails. The peak is what /usr/bin/time -v reports (the rusage
    of a child spawned from this process would count this process's memory)."""
    report = f"/tmp/timed-process-{os.getpid()}.time"
    actions = [(os.POSIX_SPAWN_OPEN, 0, input_path, os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, output_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
               (os.POSIX_SPAWN_OPEN, 2, error_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)]
    timed_argv = ["/usr/bin/time", "-v", "-o", report, *argv]
    start = time.perf_counter()
    pid = os.posix_spawn(timed_argv[0], timed_argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        errors = ""
        if error_path != os.devnull:
            with open(error_path, errors="replace") as f:
                errors = ":\n" + f.read()
        sys.exit(f"{' '.join(argv)} failed{errors}")
    peak_kb = 0
    with open(report) as f:
        for line in f:
            if "Maximum resident set size" in line:
                peak_kb = int(line.rsplit(":", 1)[1])
    os.remove(report)
    return usage.ru_utime + usage.ru_stime, wall, peak_kb / 1024


def median_runs(runs, commands, label):
    """Runs each (argv, input, output) of commands in turn, `runs` times, the order
    reversed on every other round (so that neither side always runs first), each
    round shown on standard error as "run I/N: label"; the medians of
    timed_process's (cpu, wall, peak MB) for each command."""
    results = [[] for _ in commands]
    for run in range(runs):
        print(f"run {run + 1}/{runs}: {label}", file=sys.stderr)
        order = list(enumerate(commands))
        for i, (argv, input_path, output_path) in order if run % 2 == 0 else order[::-1]:
            results[i].append(timed_process(argv, input_path, output_path))
    return [tuple(statistics.median(r[k] for r in times) for k in range(3)) for times in results]


class Run:
    """One timed run of a binary: wall and CPU seconds, peak resident kB."""

    def __init__(self, wall, cpu, peak_kb):
        self.wall, self.cpu, self.peak_kb = wall, cpu, peak_kb


def timed_run(binary, directory, input_path, output_path, log_path, options=()):
    """Runs `binary [options] morphology suffixes [input output]`; without
    input_path the input is empty."""
    argv = [binary, *options, os.path.join(directory, "morphology.fst"), os.path.join(directory, "suffixes.fst")]
    if input_path is not None:
        argv += [input_path, output_path]
    cpu, wall, peak_mb = timed_process(argv, error_path=log_path)
    return Run(wall, cpu, peak_mb * 1024)


class Measurement:
    """The runs of one binary on one set."""

    def __init__(self, name, binary, directory, out_dir):
        self.binary, self.directory = binary, directory
        self.words_path = os.path.join(directory, "words.txt")
        self.output = os.path.join(out_dir, f"{os.path.basename(directory)}-{name}.txt")
        self.log = os.path.join(out_dir, f"{os.path.basename(directory)}-{name}.log")
        self.full, self.empty = [], []

    def run_once(self):
        self.full.append(timed_run(self.binary, self.directory, self.words_path, self.output, self.log))
        self.empty.append(timed_run(self.binary, self.directory, None, None, self.log))

    def summary(self):
        words = count_lines(self.words_path)
        lines = count_lines(self.output)
        net = statistics.median(r.cpu for r in self.full) - statistics.median(r.cpu for r in self.empty)
        net = max(net, 1e-9)
        return {
            "words": words,
            "lines": lines,
            "words_per_s": words / net,
            "lines_per_s": lines / net,
            "us_per_word": net / words * 1e6,
            "load_ms": statistics.median(r.wall for r in self.empty) * 1e3,
            "peak_mb": statistics.median(r.peak_kb for r in self.full) / 1024,
            "load_peak_mb": statistics.median(r.peak_kb for r in self.empty) / 1024,
            "digest": sha256(self.output),
        }


def read_digests(path):
    digests = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    name, item, value = line.split()
                    digests[(name, item)] = value
    return digests


def write_digests(path, digests):
    """Writes the digests, {(set, item): value}, in the order of SETS and DATA_FILES."""
    items = DATA_FILES + ["output"]
    with open(path, "w") as f:
        f.write("# SHA-256 of the benchmark data made by make_data.py and of morvane's output\n"
                "# over each set's words.txt. run.sh compares every run with these.\n")
        for name in SETS + FLAG_SETS:
            for item in items:
                if (name, item) in digests:
                    f.write(f"{name} {item} {digests[(name, item)]}\n")


def fst_info(fst, path):
    """What morvane-fst info tells of a transducer file: {"nodes": "12", ...}."""
    info = subprocess.run([fst, "info", path], check=True, capture_output=True, text=True).stdout
    return dict(line.split("\t", 1) for line in info.splitlines() if "\t" in line)


def morphology_counts(fst, path):
    """nodes, arcs and Labels of a transducer file, from morvane-fst info."""
    values = fst_info(fst, path)
    return values.get("nodes", "?"), values.get("arcs", "?"), values.get("labels", "?")


def print_table(header, rows):
    widths = [max(len(str(x)) for x in column) for column in zip(header, *rows)]
    for row in [header] + rows:
        print("  ".join(str(x).rjust(w) for x, w in zip(row, widths)))


def print_differences(problems):
    """Prints each difference; returns the exit status: 1 if there is one."""
    for p in problems:
        print("DIFFERENCE: " + p)
    return 1 if problems else 0


def print_results(title, header, rows, problems):
    """Prints the table of a comparison under its title, then each difference;
    returns the exit status: 1 if there is one."""
    print()
    print(title)
    print_table(header, rows)
    return print_differences(problems)


def report_outputs(problems):
    """Prints each difference, or that every output matched; returns the exit status."""
    if problems:
        return print_differences(problems)
    print("every output is byte-identical to the expected output")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", required=True, help="the data directory of make_data.py")
    parser.add_argument("--binary", required=True, help="the morvane binary to time")
    parser.add_argument("--fst", required=True, help="morvane-fst, for the sizes of the morphologies")
    parser.add_argument("--digests", required=True, help="the file of expected digests")
    parser.add_argument("--baseline", help="another morvane binary to compare with")
    parser.add_argument("--runs", type=int, default=3, help="timed runs per set and binary")
    parser.add_argument("--sets", help="the sets to run, separated by blanks")
    parser.add_argument("--update-digests", action="store_true",
                        help="store the digests of this run as the expected ones")
    args = parser.parse_args()

    sets = [name for name, _ in sets_with_data(args.data, args.sets, SETS,
                                               why=" (the sets with flags need foma, the Apertium sets their package)")]
    out_dir = os.path.join(args.data, "output")
    os.makedirs(out_dir, exist_ok=True)
    binaries = [("current", os.path.abspath(args.binary))]
    if args.baseline:
        binaries.append(("baseline", os.path.abspath(args.baseline)))
    measurements = {(name, b): Measurement(b, path, os.path.join(args.data, name), out_dir)
                    for name in sets for b, path in binaries}

    load_before = os.getloadavg()
    for run in range(args.runs):
        for name in sets:
            order = binaries if run % 2 == 0 else binaries[::-1]
            for b, _ in order:
                print(f"run {run + 1}/{args.runs}: {name} ({b})", file=sys.stderr)
                measurements[(name, b)].run_once()

    expected = read_digests(args.digests)
    results = {key: m.summary() for key, m in measurements.items()}
    problems = []
    rows = []
    for name in sets:
        directory = os.path.join(args.data, name)
        for item in DATA_FILES:
            if (name, item) in expected and expected[(name, item)] != sha256(os.path.join(directory, item)):
                problems.append(f"{name}: {item} differs from the data the digests were made with")
        nodes, arcs, labels = morphology_counts(args.fst, os.path.join(directory, "morphology.fst"))
        size_kb = os.path.getsize(os.path.join(directory, "morphology.fst")) / 1024
        for b, _ in binaries:
            r = results[(name, b)]
            want = expected.get((name, "output"))
            check = "no digest" if want is None else "same" if want == r["digest"] else "DIFFERS"
            if want is None and not args.update_digests:
                problems.append(f"{name}: no expected digest in {args.digests}")
            if check == "DIFFERS":
                problems.append(f"{name}: the output of {b} differs from the expected output "
                                f"(see {measurements[(name, b)].output})")
            rows.append([name, b, nodes, arcs, labels, f"{size_kb:.0f}", f"{r['load_ms']:.1f}",
                         f"{r['load_peak_mb']:.1f}", r["words"], r["lines"], f"{r['words_per_s']:,.0f}",
                         f"{r['lines_per_s']:,.0f}", f"{r['us_per_word']:.2f}", f"{r['peak_mb']:.1f}", check])
    load_after = os.getloadavg()
    print()
    print(f"medians of {args.runs} run(s); per-word figures are CPU time less loading; "
          f"load average {load_before[0]:.1f} before, {load_after[0]:.1f} after")
    print_table(["set", "binary", "nodes", "arcs", "labels", "file kB", "load ms", "load MB", "words",
                 "lines", "words/s", "lines/s", "us/word", "peak MB", "output"], rows)

    print()
    for slow, fast, limit in RELATIVE_TARGETS:
        if (slow, "current") in results and (fast, "current") in results:
            ratio = results[(slow, "current")]["us_per_word"] / results[(fast, "current")]["us_per_word"]
            print(f"per-word time {slow} / {fast}: {ratio:.2f} (target at most {limit})")
    target_set, target_speed = SPEED_TARGET
    if (target_set, "current") in results:
        speed = results[(target_set, "current")]["words_per_s"]
        print(f"words per second on {target_set}: {speed:,.0f} (target at least {target_speed:,})")

    if args.baseline:
        print()
        print("baseline / current per-word time (above 1: the current binary is faster)")
        print_table(["set", "baseline us/word", "current us/word", "ratio"],
                    [[name, f"{results[(name, 'baseline')]['us_per_word']:.2f}",
                      f"{results[(name, 'current')]['us_per_word']:.2f}",
                      f"{results[(name, 'baseline')]['us_per_word'] / results[(name, 'current')]['us_per_word']:.2f}"]
                     for name in sets])
        target_sets, target_ratio = BASELINE_TARGET
        ratios = [f"{name} {results[(name, 'baseline')]['us_per_word'] / results[(name, 'current')]['us_per_word']:.2f}"
                  for name in target_sets if name in sets]
        if ratios:
            print(f"speed-up over the baseline: {', '.join(ratios)} "
                  f"(target at least {target_ratio} against the generator before issue 22)")

    if args.update_digests:
        for name in sets:
            for item in DATA_FILES:
                expected[(name, item)] = sha256(os.path.join(args.data, name, item))
            expected[(name, "output")] = results[(name, "current")]["digest"]
        write_digests(args.digests, expected)
        print(f"\nstored the digests of this run in {args.digests}")
        return 0
    print()
    return report_outputs(problems)


if __name__ == "__main__":
    sys.exit(main())

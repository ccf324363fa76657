#!/usr/bin/env python3
"""Times morvane-fst analyse and generate against foma's flookup, side by side.

For every set of make_data.py's data directory, the generator's output over the
set's words.txt gives the word forms and the analyses (each once, in the order
first met). morvane-fst analyse maps the forms and generate the analyses through
morphology.fst; flookup runs on the same morphology, written with export-att and
read by foma, in the same directions (flookup for analysis, flookup -i for
generation). foma (Debian package foma) is installed when it is missing. The two
tools run in turn, --runs times each; the figures are the medians of the CPU
time of the whole process, loading included on both sides. The lines of both
tools are compared as sets of "word TAB result" lines ("+?" for no result).
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
from measure import count_lines, median_runs, print_results, sets_with_data  # noqa: E402

SETS = ["en-30k", "en-300k", "rich-30k", "flags-5k"]


def install_foma():
    if shutil.which("flookup") and shutil.which("foma"):
        return
    print("installing foma for flookup", file=sys.stderr)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update"], check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(["apt-get", "install", "-y", "foma"], check=True, env=env, stdout=subprocess.DEVNULL)


def line_set(path):
    with open(path, "rb") as f:
        return {line for line in f.read().split(b"\n") if line}


def prepare(fst, morvane, directory):
    """Writes the forms, the analyses and the foma file of a set; returns their paths."""
    work = os.path.join(directory, "lookup")
    os.makedirs(work, exist_ok=True)
    forms_path, analyses_path = os.path.join(work, "forms.txt"), os.path.join(work, "analyses.txt")
    morphology = os.path.join(directory, "morphology.fst")
    generated = subprocess.run([morvane, morphology, os.path.join(directory, "suffixes.fst"),
                                os.path.join(directory, "words.txt")], check=True, capture_output=True).stdout
    forms, analyses = {}, {}
    for line in generated.split(b"\n"):
        if b"\t" in line:
            form, analysis = line.split(b"\t", 1)
            forms.setdefault(form, None)
            analyses.setdefault(analysis, None)
    for path, words in ((forms_path, forms), (analyses_path, analyses)):
        with open(path, "wb") as f:
            f.write(b"".join(w + b"\n" for w in words))
    att = os.path.join(work, "morphology.att")
    foma_file = os.path.join(work, "morphology.foma")
    subprocess.run([fst, "export-att", morphology, "-o", att], check=True)
    subprocess.run(["foma", "-q"], input=f"read att {att}\nsave stack {foma_file}\n".encode(), check=True,
                   stdout=subprocess.DEVNULL)
    return work, forms_path, analyses_path, foma_file


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", required=True, help="the data directory of make_data.py")
    parser.add_argument("--fst", required=True, help="the morvane-fst binary to time")
    parser.add_argument("--morvane", required=True, help="the morvane binary, for the word lists")
    parser.add_argument("--runs", type=int, default=5, help="timed runs per tool and case")
    parser.add_argument("--sets", help="the sets to run, separated by blanks")
    args = parser.parse_args()
    install_foma()
    fst = os.path.abspath(args.fst)
    flookup = shutil.which("flookup")

    rows, problems = [], []
    for name, directory in sets_with_data(args.data, args.sets, SETS):
        work, forms, analyses, foma_file = prepare(fst, args.morvane, directory)
        morphology = os.path.join(directory, "morphology.fst")
        cases = [("analyse", forms, [fst, "analyse", morphology], [flookup, foma_file]),
                 ("generate", analyses, [fst, "generate", morphology], [flookup, "-i", foma_file])]
        for direction, words, ours, theirs in cases:
            out_ours = os.path.join(work, f"{direction}-morvane.txt")
            out_theirs = os.path.join(work, f"{direction}-flookup.txt")
            timings = median_runs(args.runs, [(ours, words, out_ours), (theirs, words, out_theirs)],
                                  f"{name} {direction}")
            same = line_set(out_ours) == line_set(out_theirs)
            if not same:
                problems.append(f"{name} {direction}: the lines of morvane-fst and flookup differ "
                                f"({out_ours}, {out_theirs})")
            count = count_lines(words)
            ours_s, theirs_s = timings[0][0], timings[1][0]
            rows.append([name, direction, count, f"{ours_s:.3f}", f"{theirs_s:.3f}", f"{count / ours_s:,.0f}",
                         f"{count / theirs_s:,.0f}", f"{theirs_s / ours_s:.2f}", "yes" if same else "NO"])
    title = (f"medians of {args.runs} run(s), CPU seconds of the whole process; ratio = flookup / morvane-fst "
             "(above 1: morvane-fst is faster)")
    header = ["set", "command", "words", "morvane-fst s", "flookup s", "morvane-fst words/s", "flookup words/s",
              "ratio", "same lines"]
    return print_results(title, header, rows, problems)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Times morvane-fst's algebra against foma's on large and long operands.

The cases:
  negate a^n        the negation of the path of n symbols a, for n from a thousand
                    to a million: morvane-fst's time per node must stay flat (foma
                    is timed too up to --foma-longest, since its time grows with n^2);
  subtract          2,000 words of the word list (fixed seed) from [a-z]*;
  negate en-300k    the morphology of make_data.py's en-300k set (its Label
                    sequences, foma: [SIGMA]* - A over its pairs);
  minimise en-300k  the same morphology minimised.
Each tool reads its operands from its own file format, made beforehand (foma's
with save stack), and writes its result to its own format. The tools run in turn,
--runs times each; the figures are medians of the whole process (CPU seconds,
wall seconds, peak resident MB), and the ratio is morvane-fst / foma (below 1:
morvane-fst is faster). Both results are compared by their numbers of states and
arcs. foma (Debian package foma) is installed when it is missing.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
from lookup import install_foma  # noqa: E402
from make_data import read_words  # noqa: E402
from measure import fst_info, median_runs, print_results  # noqa: E402

PATH_LENGTHS = [1_000, 10_000, 100_000, 1_000_000]
SUBTRACTED_WORDS = 2_000
LETTERS = "abcdefghijklmnopqrstuvwxyz"


def foma_size(output):
    """(states, arcs) that foma's "print size" wrote into the file output."""
    with open(output, encoding="utf-8", errors="replace") as f:
        m = re.search(r"(\d+) states, (\d+) arcs", f.read())
    return (int(m.group(1)), int(m.group(2))) if m else None


def fst_size(fst, path):
    values = fst_info(fst, path)
    return int(values["nodes"]), int(values["arcs"])


def foma_name(symbol):
    """A symbol of morvane-fst's AT&T text as foma's regular expressions name it."""
    if symbol == "@0@":
        return "0"
    return symbol if len(symbol) == 1 and symbol.isalnum() else '"' + symbol.replace('"', '\\"') + '"'


def sigma_of(att):
    """foma's union of every pair on the arcs of an AT&T text."""
    pairs = set()
    with open(att, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 4:
                pairs.add((fields[2], fields[3]))
    return " | ".join(foma_name(a) if a == b else f"{foma_name(a)}:{foma_name(b)}" for a, b in sorted(pairs))


class Case:
    """One case: morvane-fst's command and its result file, foma's command (or
    None) and the file of what it prints."""

    def __init__(self, name, ours, our_result, theirs=None, their_output=None):
        self.name, self.ours, self.our_result = name, ours, our_result
        self.theirs, self.their_output = theirs, their_output


def prepare(fst, data, work, foma_longest):
    """Writes every operand in both formats; returns the cases."""
    foma = shutil.which("foma")

    def path(name):
        return os.path.join(work, name)

    def foma_case(name, files, ours, script):
        """A case of morvane-fst's command, its result in files.fst, and a foma script
        that leaves foma's result on the stack, made to print its size and save it."""
        with open(path(files + ".script"), "w", encoding="utf-8") as f:
            f.write(script + f"print size\nsave stack {path(files + '.foma')}\n")
        return Case(name, ours, path(files + ".fst"), [foma, "-q", "-f", path(files + ".script")],
                    path(files + ".foma-output"))

    def save_for_foma(att, name):
        subprocess.run([foma, "-q"], input=f"read att {att}\nsave stack {path(name)}\n".encode(), check=True,
                       stdout=subprocess.DEVNULL)

    cases = []
    for n in PATH_LENGTHS:
        with open(path(f"a{n}.lex"), "w") as f:
            f.write("a" * n + "\n")
        subprocess.run([fst, "compile", path(f"a{n}.lex"), "-o", path(f"a{n}.fst")], check=True)
        ours = [fst, "negate", path(f"a{n}.fst"), "-o", path(f"negate-a{n}.fst")]
        name = f"negate a^{n:,}"
        if n > foma_longest:
            cases.append(Case(name, ours, path(f"negate-a{n}.fst")))
            continue
        subprocess.run([fst, "export-att", path(f"a{n}.fst"), "-o", path(f"a{n}.att")], check=True)
        save_for_foma(path(f"a{n}.att"), f"a{n}.foma")
        cases.append(foma_case(name, f"negate-a{n}", ours, f"load stack {path(f'a{n}.foma')}\ndefine A\nregex a* - A;\n"))

    words = read_words()
    random.Random(7).shuffle(words)
    with open(path("words.txt"), "w") as f:
        f.writelines(w + "\n" for w in sorted(words[:SUBTRACTED_WORDS]))
    with open(path("letters.lex"), "w") as f:
        f.writelines(c + "\n" for c in LETTERS)
    subprocess.run([fst, "compile", path("words.txt"), "-o", path("words.fst")], check=True)
    subprocess.run([fst, "compile", path("letters.lex"), "-o", path("letters.fst")], check=True)
    subprocess.run([fst, "star", path("letters.fst"), "-o", path("any.fst")], check=True)
    subprocess.run([foma, "-q"], input=f"read text {path('words.txt')}\nsave stack {path('words.foma')}\n".encode(),
                   check=True, stdout=subprocess.DEVNULL)
    cases.append(foma_case(f"subtract {SUBTRACTED_WORDS:,} words from [a-z]*", "subtract",
                           [fst, "subtract", path("any.fst"), path("words.fst"), "-o", path("subtract.fst")],
                           f"load stack {path('words.foma')}\ndefine W\nregex [{'|'.join(LETTERS)}]* - W;\n"))

    morphology = os.path.join(data, "en-300k", "morphology.fst")
    if not os.path.exists(morphology):
        print(f"no en-300k data in {data}: its cases are skipped", file=sys.stderr)
        return cases
    subprocess.run([fst, "export-att", morphology, "-o", path("en-300k.att")], check=True)
    save_for_foma(path("en-300k.att"), "en-300k.foma")
    load = f"load stack {path('en-300k.foma')}\n"
    cases.append(foma_case("negate en-300k", "negate-en-300k",
                           [fst, "negate", morphology, "-o", path("negate-en-300k.fst")],
                           load + f"define A\nregex [{sigma_of(path('en-300k.att'))}]* - A;\n"))
    cases.append(foma_case("minimise en-300k", "minimise-en-300k",
                           [fst, "minimise", morphology, "-o", path("minimise-en-300k.fst")], load + "minimize net\n"))
    return cases


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", required=True, help="the data directory of make_data.py (for en-300k)")
    parser.add_argument("--fst", required=True, help="the morvane-fst binary to time")
    parser.add_argument("--runs", type=int, default=3, help="timed runs per tool and case")
    parser.add_argument("--foma-longest", type=int, default=10_000,
                        help="the longest path whose negation foma is given (its time grows with n^2)")
    args = parser.parse_args()
    install_foma()
    fst = os.path.abspath(args.fst)
    work = os.path.join(args.data, "algebra")
    os.makedirs(work, exist_ok=True)
    cases = prepare(fst, args.data, work, args.foma_longest)

    rows, problems = [], []
    for case in cases:
        commands = [(case.ours, os.devnull, os.devnull)]
        if case.theirs:
            commands.append((case.theirs, os.devnull, case.their_output))
        timings = median_runs(args.runs, commands, case.name)
        ours_m = timings[0]
        our_size = fst_size(fst, case.our_result)
        row = [case.name, f"{our_size[0]:,}", f"{our_size[1]:,}", f"{ours_m[0]:.3f}", f"{ours_m[1]:.3f}",
               f"{ours_m[2]:.1f}", f"{ours_m[0] / our_size[0] * 1e6:.2f}"]
        if case.theirs:
            theirs_m = timings[1]
            their_size = foma_size(case.their_output)
            if their_size != our_size:
                problems.append(f"{case.name}: morvane-fst's result has {our_size} nodes and arcs, foma's {their_size}")
            row += [f"{theirs_m[0]:.3f}", f"{theirs_m[1]:.3f}", f"{theirs_m[2]:.1f}",
                    f"{ours_m[0] / theirs_m[0]:.2f}", "yes" if their_size == our_size else "NO"]
        else:
            row += ["", "", "", "", ""]
        rows.append(row)
    title = (f"medians of {args.runs} run(s) of the whole process; ratio = morvane-fst / foma CPU time (below 1: "
             "morvane-fst is faster); same: equal numbers of states and arcs")
    header = ["case", "nodes", "arcs", "morvane-fst cpu s", "wall s", "peak MB", "us/node", "foma cpu s",
              "wall s", "peak MB", "ratio", "same"]
    return print_results(title, header, rows, problems)


if __name__ == "__main__":
    sys.exit(main())

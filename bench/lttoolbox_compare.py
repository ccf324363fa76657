#!/usr/bin/env python3
"""Compares morvane with lttoolbox's lt-proc on the Apertium sets of make_data.py.

For every Apertium set (apertium_data.py) the generator's morphology is taken in
two forms: as import-att stores it by default (the text's transducer, trimmed)
and as import-att --minimise stores it. For each form the table shows its arcs
against the arcs that lt-print wrote, the time and memory of loading (a run
over an empty input, against lt-proc -g over an empty input) and the time of
generating the set's words (whole-process CPU, loading included) against
`lt-proc -g -c` over the analyses that morvane's output holds, each once, as
lt-proc's stream format writes them. The runs of the tools alternate, --runs
times each, and the medians are shown. The forms that lt-proc writes for each
analysis are compared with morvane's.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
from measure import count_lines, fst_info, median_runs, print_results, sets_with_data  # noqa: E402

SETS = ["apertium-eng", "apertium-spa"]
# Characters that lt-proc's stream format takes only after a backslash.
STREAM_SPECIAL = re.compile(r"([\^$/\\@*\[\]{}<>])")


def stream_text(analysis):
    """An analysis as lt-proc reads it: its tags as they are, other text escaped."""
    parts = re.split(r"(<[^<>]+>)", analysis)
    return "".join(p if p.startswith("<") else STREAM_SPECIAL.sub(r"\\\1", p) for p in parts)


def lt_forms(line):
    """The forms of one output line of lt-proc -g: split at '/', unescaped."""
    forms, current, i = [], "", 0
    while i < len(line):
        if line[i] == "\\" and i + 1 < len(line):
            current += line[i + 1]
            i += 2
            continue
        if line[i] == "/":
            forms.append(current)
            current = ""
        else:
            current += line[i]
        i += 1
    forms.append(current)
    return set(forms)


def printed_arcs(att):
    with open(att, encoding="utf-8") as f:
        return sum(1 for line in f if line.count("\t") >= 4)


def analyses_and_forms(output):
    """The analyses of morvane's output, each once in the order first met, and the
    forms of each."""
    forms = {}
    with open(output, encoding="utf-8") as f:
        for line in f:
            if "\t" in line:
                form, analysis = line.rstrip("\n").split("\t", 1)
                forms.setdefault(analysis, set()).add(form)
    return forms


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", required=True, help="the data directory of make_data.py")
    parser.add_argument("--fst", required=True, help="the morvane-fst binary")
    parser.add_argument("--morvane", required=True, help="the morvane binary to time")
    parser.add_argument("--runs", type=int, default=3, help="timed runs per tool and case")
    parser.add_argument("--sets", help="the sets to run, separated by blanks")
    args = parser.parse_args()
    lt_proc = shutil.which("lt-proc")
    if lt_proc is None:
        sys.exit("lt-proc is not installed (Debian package lttoolbox)")
    morvane = os.path.abspath(args.morvane)

    rows, problems = [], []
    for name, directory in sets_with_data(args.data, args.sets, SETS, "generator.bin"):
        work = os.path.join(directory, "lttoolbox")
        os.makedirs(work, exist_ok=True)
        generator, words = os.path.join(directory, "generator.bin"), os.path.join(directory, "words.txt")
        suffixes = os.path.join(directory, "suffixes.fst")
        forms = {"imported": os.path.join(directory, "morphology.fst"),
                 "minimal": os.path.join(work, "morphology-minimal.fst")}
        subprocess.run([args.fst, "import-att", "--minimise", os.path.join(directory, "generator.att"), "-o",
                        forms["minimal"]], check=True)
        outputs = {}
        for form, path in forms.items():
            outputs[form] = os.path.join(work, f"morvane-{form}.txt")
            subprocess.run([morvane, path, suffixes, words, outputs[form]], check=True)
        expected = analyses_and_forms(outputs["imported"])
        if analyses_and_forms(outputs["minimal"]) != expected:
            problems.append(f"{name}: the two forms give different forms ({' '.join(outputs.values())})")
        analyses = os.path.join(work, "analyses.txt")
        with open(analyses, "w", encoding="utf-8") as f:
            f.writelines(f"^{stream_text(a)}$\n" for a in expected)
        lt_output = os.path.join(work, "lt-proc.txt")
        lt = [lt_proc, "-g", "-c", generator]
        commands = [(lt, os.devnull, os.devnull), (lt, analyses, lt_output)]
        for form in forms.values():
            commands += [([morvane, form, suffixes], os.devnull, os.devnull),
                         ([morvane, form, suffixes, words, os.devnull], os.devnull, os.devnull)]
        timings = median_runs(args.runs, commands, name)
        with open(lt_output, encoding="utf-8") as f:
            lt_lines = f.read().split("\n")
        differing = sum(1 for i, a in enumerate(expected) if i >= len(lt_lines) or lt_forms(lt_lines[i]) != expected[a])
        if differing:
            problems.append(f"{name}: lt-proc's forms differ from morvane's for {differing} analyses "
                            f"({analyses}, {lt_output}, {outputs['imported']})")
        printed = printed_arcs(os.path.join(directory, "generator.att"))
        lt_load, lt_run = timings[0], timings[1]
        word_count = count_lines(words)
        same = "yes" if not differing else "NO"
        rows.append([name, "lt-proc", printed, "1.00", f"{lt_load[1] * 1e3:.0f}", f"{lt_load[2]:.1f}", "",
                     f"{lt_run[0]:.2f}", f"{lt_run[2]:.1f}", "", f"{len(expected) / lt_run[0]:,.0f}", ""])
        for k, (form, path) in enumerate(forms.items()):
            load, run = timings[2 + 2 * k], timings[3 + 2 * k]
            arcs = int(fst_info(args.fst, path)["arcs"])
            rows.append([name, f"morvane, {form}", arcs, f"{arcs / printed:.2f}", f"{load[1] * 1e3:.0f}",
                         f"{load[2]:.1f}", f"{lt_load[1] / load[1]:.2f}", f"{run[0]:.2f}", f"{run[2]:.1f}",
                         f"{lt_run[0] / run[0]:.2f}", f"{word_count / run[0]:,.0f}", same])
    title = (f"medians of {args.runs} run(s). arcs x: against the arcs that lt-print wrote. load: a run over an "
             "empty input (wall ms, peak MB). generate: CPU seconds of the whole run over words.txt (lt-proc: over "
             "the analyses of morvane's output, each once), and words (lt-proc: analyses) per second of it. "
             "Ratios are lt-proc / morvane: above 1, morvane is faster. same: lt-proc writes morvane's forms")
    header = ["set", "tool, form", "arcs", "arcs x", "load ms", "load MB", "load ratio", "generate s",
              "peak MB", "ratio", "per s", "same"]
    return print_results(title, header, rows, problems)


if __name__ == "__main__":
    sys.exit(main())

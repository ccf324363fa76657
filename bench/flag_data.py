#!/usr/bin/env python3
"""Builds the benchmark sets with flag diacritics, from make_data.py's word list.

  flags-5k        a lexc morphology of 5,000 English lemmas, compiled by foma, whose
                  stems all continue in one shared lexicon of endings: flags of
                  four features pick the endings that fit (CLASS: the paradigm
                  class of examples/english; LAST: the lemma's last letter, for
                  the endings that change or double it; PFX: the prefixes un- and
                  re-, kept from nouns and from verbs or adjectives; CMP: a noun
                  followed by any stem again, a compound, which must end as a
                  noun);
  flags-5k-plain  the same morphology with its flags eliminated by morvane-fst
                  eliminate-flags: the same codes, the same suffix file and words.

Both take the suffix file of examples/english's tag sequences. The words are the
lemmas, some with a prefix (also where it does not fit: no result). Made only
where foma is installed (Debian package foma); otherwise skipped with a message.
"""

import os
import random
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
import canonical_form  # noqa: E402
import make_data  # noqa: E402

FLAG_SETS = {"flags-5k": 5_000}
PREFIXES = {"un": "UN", "re": "RE"}
PREFIXED_SHARE = 0.15
COMPOUND_SHARE = 0.10
# The prefix each part of speech refuses: nouns both, verbs un-, adjectives re-.
REFUSED_PREFIX = {"N": "@D.PFX@", "V": "@D.PFX.UN@", "A": "@D.PFX.RE@"}


def symbols_of(text):
    """The symbols of a side of examples/english's lexicons: a tag <X> as lexc's +X,
    <> as nothing, any other byte as itself."""
    return [("+" + s[1:-1]) if s.startswith("<") else s for s in re.findall(r"<[^>]*>|.", text) if s != "<>"]


def lexc_entry(flags, upper, lower, continuation):
    """An entry whose two sides are paired symbol by symbol, the shorter padded
    with 0 (as morvane pairs the sides of a lexicon entry), the flags in front on
    both sides."""
    length = max(len(upper), len(lower))
    upper = upper + ["0"] * (length - len(upper))
    lower = lower + ["0"] * (length - len(lower))
    head = "".join(flags)
    left, right = head + "".join(upper), head + "".join(lower)
    entry = left if left == right else f"{left or '0'}:{right or '0'}"
    return f"{entry} {continuation} ;"


def class_endings(name, lemmas, entries):
    """The ending entries of a class, and whether its stems leave out the lemma's
    last letter. Where some ending begins with the letter it changes or doubles,
    every ending begins with the lemma's last letter, and LAST tells which."""
    parsed = []
    for entry in entries:
        upper, lower = entry.split("\t")
        up = symbols_of(upper)
        letters = 0
        while letters < len(up) and not up[letters].startswith("+"):
            letters += 1
        parsed.append((up, symbols_of(lower), letters))
    cut = any(letters for _, _, letters in parsed)
    pos = next(s for s in parsed[0][0] if s.startswith("+"))[1:]
    # A compound ends as a noun.
    guard = [f"@R.CLASS.{name}@", REFUSED_PREFIX[pos]] + ([] if pos == "N" else ["@D.CMP@"])
    lines = []
    last_letters = sorted({w[-1] for w in lemmas})
    for up, low, letters in parsed:
        if not cut:
            lines.append(lexc_entry(guard, up, low, "#"))
            continue
        for x in ([up[0]] if letters else last_letters):
            if x not in last_letters:
                continue
            up_x, low_x = (up, low) if letters else ([x] + up, [x] + low)
            lines.append(lexc_entry(guard + [f"@R.LAST.{x}@"], up_x, low_x, "#"))
    # A noun's singular without its tags is the first part of a compound.
    for up, low, letters in parsed:
        if pos == "N" and "+Sg" in up:
            last = [f"@R.LAST.{up[0]}@"] if letters else []
            lines.append(lexc_entry(guard + last + ["@P.CMP.ON@"], up[:letters], low, "Stems"))
    return lines, cut


def lexc_text(classes, english):
    """The lexc source: the prefixes, every stem with its flags, the shared endings."""
    endings, stems = [], []
    for name in sorted(classes):
        lemmas = sorted(set(classes[name]))
        entries = [line for line in open(os.path.join(english, "endings", name + ".lex"), encoding="utf-8")
                   .read().splitlines() if line.strip() and not line.startswith("#")]
        lines, cut = class_endings(name, lemmas, entries)
        endings += lines
        for w in lemmas:
            flags = f"@P.CLASS.{name}@" + (f"@P.LAST.{w[-1]}@" if cut else "")
            stems.append(f"{w[:-1] if cut else w}{flags} Endings ;")
    tags = {"+" + t for t in re.findall(r"<([^>]+)>", open(os.path.join(english, "suffixes.lex")).read())}
    symbols = sorted(tags | set(re.findall(r"@[^@ ]+@", " ".join(endings + stems))))
    root = ["Stems ;"] + [f"@P.PFX.{flag}@{prefix} Stems ;" for prefix, flag in PREFIXES.items()]
    return ("Multichar_Symbols " + " ".join(symbols) + "\n\nLEXICON Root\n" + "\n".join(root) +
            "\n\nLEXICON Stems\n" + "\n".join(stems) + "\n\nLEXICON Endings\n" + "\n".join(endings) + "\n")


def run_words(name, lemmas, unknown, count):
    """The fixed input of a timed run: lemmas, a share with a prefix, a share of
    compounds of two lemmas, a few unknown words."""
    rng = random.Random(f"words:{name}")
    words = []
    for _ in range(count):
        word = rng.choice(unknown) if rng.random() < 0.02 else rng.choice(lemmas)
        x = rng.random()
        if x < PREFIXED_SHARE:
            word = rng.choice(sorted(PREFIXES)) + word
        elif x < PREFIXED_SHARE + COMPOUND_SHARE:
            word += rng.choice(lemmas)
        words.append(word)
    return words


def make_flag_sets(fst, out, lemma_order, unknown, only=None):
    """Writes the flag sets (those named in `only`, if given) into out; lemma_order
    is the shuffled word list of make_data.py."""
    if not shutil.which("foma"):
        print("foma is not installed (Debian package foma): the sets with flags are not made", file=sys.stderr)
        return
    english = make_data.ENGLISH
    for name, size in FLAG_SETS.items():
        if only and name not in only and name + "-plain" not in only:
            continue
        directory = os.path.join(out, name)
        os.makedirs(directory, exist_ok=True)
        print(f"making {directory}", file=sys.stderr)
        lemmas = sorted(lemma_order[:size])
        classes = {}
        for word in lemmas:
            for pos in make_data.parts_of_speech(word):
                classes.setdefault(make_data.english_class(word, pos), []).append(word)
        work = os.path.join(directory, "parts")
        os.makedirs(work, exist_ok=True)
        with open(os.path.join(work, "morphology.lexc"), "w", encoding="utf-8") as f:
            f.write(lexc_text(classes, english))
        subprocess.run(["foma", "-q"], check=True, stdout=subprocess.DEVNULL,
                       input=b"read lexc morphology.lexc\nwrite att morphology.att\n", cwd=work)
        tags = [line for line in open(os.path.join(english, "suffixes.lex"), encoding="utf-8").read().splitlines()
                if line.strip() and not line.startswith("#")]
        make_data.write_lines(os.path.join(work, "suffixes.lex"), [t.replace("<", "<+") for t in tags])
        suffixes = os.path.join(directory, "suffixes.fst")
        morphology = os.path.join(directory, "morphology.fst")
        subprocess.run([fst, "compile", os.path.join(work, "suffixes.lex"), "-o", suffixes], check=True)
        subprocess.run([fst, "import-att", "--symbols", suffixes, os.path.join(work, "morphology.att"), "-o",
                        morphology], check=True)
        words = run_words(name, lemmas, unknown, make_data.RUN_WORDS)
        make_data.write_lines(os.path.join(directory, "words.txt"), words)
        plain = os.path.join(out, name + "-plain")
        os.makedirs(plain, exist_ok=True)
        print(f"making {plain}", file=sys.stderr)
        subprocess.run([fst, "eliminate-flags", morphology, "-o", os.path.join(plain, "morphology.fst")], check=True)
        for item in ("suffixes.fst", "words.txt"):
            shutil.copyfile(os.path.join(directory, item), os.path.join(plain, item))
        shutil.rmtree(work)
        for path in (morphology, suffixes, os.path.join(plain, "morphology.fst"), os.path.join(plain, "suffixes.fst")):
            canonical_form.canonicalise(path)

#!/usr/bin/env python3
"""Builds the benchmark data of morvane from a real word list.

Usage: make_data.py --fst PATH-TO-morvane-fst --out DATA-DIRECTORY [--only SET]...

Makes one directory per benchmark set, each holding morphology.fst (left side:
lemma and tags, right side: the word form), suffixes.fst (the tag sequences
that the generator appends to every word, with the morphology's symbol codes)
and words.txt (the fixed input of a timed run):

  en-3k, en-30k, en-300k  the English paradigms of examples/english (nouns,
                          verbs and adjectives with e-deletion, consonant
                          doubling and y to i, and its irregular words) over
                          3,000, 30,000 and 300,000 lemmas of the word list;
  rich-30k                the lemmas of en-30k with the full paradigms of a
                          richly inflected language: hundreds of fused tags and
                          a few thousand Labels, while its suffix set asks for
                          about as many forms per word as the English one;
  cliff-30k               en-30k's transducers and words, a share of the words
                          capitalised or with a digit, as in real text: bytes
                          that the morphology's Alphabet lacks;
  flags-5k, flags-5k-plain  a lexc morphology with flag diacritics and the same
                          with its flags eliminated (flag_data.py; made only
                          where foma is installed);
  apertium-eng,           the English and the Spanish generator of Debian's
  apertium-spa            apertium-eng-spa, imported from lt-print's text, with
                          their lemmas and tag sequences (apertium_data.py);
                          skipped where the package cannot be fetched.

Every choice is made from the sorted word list with fixed seeds, so the data is
the same on every run. The Debian package that holds the word list is installed
with apt-get when it is missing. Each morphology is built with the algebra, as
examples/english is: for every paradigm class,
  (stems followed by every tag sequence) composed with (any word followed by an ending),
and the classes and the irregular words united. Both files are then rewritten
in a canonical form (canonical_form.py), so that their bytes do not depend on
where the library's allocations happened to place its nodes.
"""

import argparse
import concurrent.futures
import glob
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
import apertium_data  # noqa: E402
import canonical_form  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ENGLISH = os.path.join(HERE, "..", "examples", "english")
WORD_LIST = "/usr/share/dict/american-english-insane"
WORD_LIST_PACKAGE = "wamerican-insane"
LEMMA_SEED = 9
RUN_WORDS = 100_000
UNKNOWN_SHARE = 0.02  # share of run words that are no lemma: "no result" lines
ENGLISH_SIZES = {"en-3k": 3_000, "en-30k": 30_000, "en-300k": 300_000}
RICH_SETS = {"rich-30k": "en-30k"}  # each rich set takes the lemmas of an English one
CLIFF_SETS = {"cliff-30k": "en-30k"}  # each cliff set takes the files of an English one
CAPITALISED_SHARE = 0.25
WITH_DIGIT_SHARE = 0.10

VOWELS = "aeiou"


def install_word_list():
    if os.path.exists(WORD_LIST):
        return
    print(f"installing {WORD_LIST_PACKAGE} for {WORD_LIST}", file=sys.stderr)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update"], check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(["apt-get", "install", "-y", WORD_LIST_PACKAGE], check=True, env=env,
                   stdout=subprocess.DEVNULL)


def read_words():
    """The lower-case words of three letters or more, sorted and unique."""
    with open(WORD_LIST, encoding="utf-8", errors="replace") as f:
        words = {line.strip() for line in f}
    return sorted(w for w in words if re.fullmatch(r"[a-z]{3,}", w))


def lexicon_entries(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def stable_fraction(word, salt):
    """A number in [0, 1) that depends only on the word and the salt."""
    digest = hashlib.sha256(f"{salt}:{word}".encode()).digest()
    return int.from_bytes(digest[:8], "little") / 2**64


def parts_of_speech(word):
    """Each lemma is a noun, a verb, an adjective, or a noun and a verb or adjective."""
    x = stable_fraction(word, "pos")
    for limit, kinds in ((0.55, "N"), (0.75, "V"), (0.87, "A"), (0.97, "NV"), (1.0, "NA")):
        if x < limit:
            return kinds
    return "NA"


# English: the paradigm classes of examples/english --------------------------------

def ends_in_sibilant(w):
    return w.endswith(("s", "x", "z", "ch", "sh"))


def consonant_y(w):
    return w[-1] == "y" and w[-2] not in VOWELS


def doubles_final(w, consonants):
    """One-syllable words ending in consonant, vowel, consonant: stop, big."""
    syllables = len(re.findall(f"[{VOWELS}]+", w))
    return syllables == 1 and w[-1] in consonants and w[-2] in VOWELS and w[-3] not in VOWELS


def english_class(word, pos):
    """The name of the class (a file of examples/english/endings) of the lemma."""
    if pos == "N":
        if ends_in_sibilant(word):
            return "noun-es"
        return "noun-y" if consonant_y(word) else "noun-s"
    if pos == "V":
        if consonant_y(word):
            return "verb-y"
        if word[-1] == "e":
            return "verb-e"
        if ends_in_sibilant(word):
            return "verb-es"
        return "verb-double" if doubles_final(word, "bdglmnprt") else "verb-s"
    if consonant_y(word):
        return "adjective-y"
    if word[-1] == "e":
        return "adjective-e"
    return "adjective-double" if doubles_final(word, "dgnt") else "adjective-er"


def english_language(lemmas):
    classes = {}
    for word in lemmas:
        for pos in parts_of_speech(word):
            classes.setdefault(english_class(word, pos), [[], None])[0].append(word)
    for name, entry in classes.items():
        entry[1] = lexicon_entries(os.path.join(ENGLISH, "endings", name + ".lex"))
    tags = lexicon_entries(os.path.join(ENGLISH, "suffixes.lex"))
    irregular = sorted(glob.glob(os.path.join(ENGLISH, "irregular", "*.lex")))
    return Language(tags, classes, irregular, tags)


def irregular_lemmas():
    lemmas = set()
    for path in glob.glob(os.path.join(ENGLISH, "irregular", "*.lex")):
        lemmas.update(entry.split("<", 1)[0] for entry in lexicon_entries(path))
    return lemmas


# The rich language -------------------------------------------------------------

CASES = ["Nom", "Gen", "Par", "Ess", "Tra", "Ine", "Ela", "Ill", "Ade", "Abl", "All", "Abe",
         "Com", "Ins", "Acc", "Dat", "Loc", "Voc", "Ben", "Cau", "Per", "Ter", "Equ", "Dis"]
PERSONS = ["1Sg", "2Sg", "3Sg", "1Pl", "2Pl", "3Pl"]
NON_FINITE = ["Inf1", "Inf2", "Inf3", "Inf4", "Inf5", "PrsPtcAct", "PrsPtcPass", "PstPtcAct",
              "PstPtcPass", "AgPtc", "NegPtc", "Sup"]
RICH_FEATURES = {
    "N": [(n, c) for n in ["Sg", "Du", "Pl", "Col"] for c in CASES],
    "V": [(t, p) for t in ["Prs", "Pst", "Fut", "Cnd", "Imp", "Opt"] for p in PERSONS]
         + [(f,) for f in NON_FINITE],
    "A": [(d, g, n, c) for d in ["Pos", "Cmp", "Sup"] for g in ["M", "F", "Nt"] for n in ["Sg", "Pl"]
          for c in ["Nom", "Gen", "Dat", "Acc", "Ins", "Loc"]],
}
# Features before which the last letter of the lemma changes.
STEM_CHANGING = ("Pl", "Col", "Pst", "Cnd", "Cmp", "Sup")
# The forms asked for by a run: about as many per word as in English.
RICH_REQUESTS = ["<N.Sg.Nom>", "<N.Pl.Nom>", "<N.Sg.Gen>", "<N.Pl.Ine>",
                 "<V.Inf1>", "<V.Prs.3Sg>", "<V.Pst.3Sg>", "<V.PstPtcPass>",
                 "<A.Pos.M.Sg.Nom>", "<A.Cmp.M.Sg.Nom>", "<A.Sup.M.Sg.Nom>"]


def rich_tag(pos, features):
    return "<" + ".".join((pos,) + features) + ">"


def syllable(rng):
    onset = rng.choice(["", "", "k", "t", "s", "n", "l", "m", "v", "j", "r", "h", "p", "d"])
    nucleus = rng.choice(["a", "e", "i", "o", "u", "y", "aa", "ei", "ou", "ia"])
    coda = rng.choice(["", "", "", "n", "s", "t", "l", "k"])
    return onset + nucleus + coda


def rich_endings(pos, tail, rng):
    """The endings lexicon of one class: each tag maps the lemma's last letter
    (which some features change) to that letter and one morpheme per feature,
    each chosen per class from a few variants, so that classes differ and
    every tag meets many letters."""
    morphemes = {}
    for features in RICH_FEATURES[pos]:
        for feature in features:
            if feature not in morphemes:
                morphemes[feature] = rng.choice(["", syllable(rng), syllable(rng)[:2]])
    changed_tail = rng.choice(VOWELS + "jnst")
    entries = []
    for features in RICH_FEATURES[pos]:
        stem_end = changed_tail if features[0] in STEM_CHANGING else tail
        entries.append(f"{tail}{rich_tag(pos, features)}\t{stem_end}" + "".join(morphemes[f] for f in features))
    return entries


def rich_language(lemmas):
    """A class for each part of speech and last letter of the lemma."""
    classes = {}
    for word in lemmas:
        for pos in parts_of_speech(word):
            name = f"{pos}-{word[-1]}"
            if name not in classes:
                classes[name] = [[], rich_endings(pos, word[-1], random.Random(f"rich:{name}"))]
            classes[name][0].append(word)
    tags = [rich_tag(pos, f) for pos in "NVA" for f in RICH_FEATURES[pos]]
    return Language(tags, classes, [], RICH_REQUESTS)


# Building --------------------------------------------------------------------

class Language:
    """tags: every tag sequence of the morphology; classes: {name: [lemmas, endings
    lexicon entries]}; irregular: lexicon files of whole forms; requests: the tag
    sequences of the suffix transducer."""

    def __init__(self, tags, classes, irregular, requests):
        self.tags, self.classes, self.irregular, self.requests = tags, classes, irregular, requests


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        for line in lines:
            f.write(line + "\n")


class Builder:
    """Runs morvane-fst in a work directory, many commands at a time."""

    def __init__(self, fst, work):
        self.fst, self.work = fst, work
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2)

    def path(self, name):
        return os.path.join(self.work, name)

    def run(self, *arguments):
        subprocess.run([self.fst, *arguments], check=True)

    def compile(self, name, lines, symbols):
        write_lines(self.path(name + ".lex"), lines)
        self.run("compile", "--symbols", symbols, self.path(name + ".lex"), "-o", self.path(name + ".fst"))
        return self.path(name + ".fst")

    def parallel(self, job, items):
        return list(self.pool.map(job, items))

    def unite(self, files, output):
        """Unites the files pairwise, in rounds, which is much faster than one long
        fold; the order of the operands is fixed, so the result is too."""
        round_number = 0
        while len(files) > 1:
            round_number += 1
            pairs = [files[i:i + 2] for i in range(0, len(files), 2)]

            def unite_pair(numbered):
                index, pair = numbered
                if len(pair) == 1:
                    return pair[0]
                united = self.path(f"union-{round_number}-{index}.fst")
                self.run("union", *pair, "-o", united)
                return united

            files = self.parallel(unite_pair, enumerate(pairs))
        shutil.copyfile(files[0], output)


def build_morphology(fst, directory, language):
    """Writes morphology.fst and suffixes.fst into the directory."""
    work = os.path.join(directory, "parts")
    os.makedirs(work, exist_ok=True)
    b = Builder(fst, work)
    write_lines(b.path("tags.lex"), language.tags)
    b.run("compile", b.path("tags.lex"), "-o", b.path("tags.fst"))
    tags = b.path("tags.fst")
    letters = b.compile("letters", lexicon_entries(os.path.join(ENGLISH, "letters.lex")), tags)
    b.run("star", letters, "-o", b.path("any-word.fst"))

    def build_class(name):
        lemmas, endings = language.classes[name]
        stems = b.compile(name + "-stems", sorted(set(lemmas)), tags)
        rule = b.compile(name + "-endings", endings, tags)
        b.run("concat", stems, tags, "-o", b.path(name + "-words.fst"))
        b.run("concat", b.path("any-word.fst"), rule, "-o", b.path(name + "-rule.fst"))
        b.run("compose", b.path(name + "-words.fst"), b.path(name + "-rule.fst"), "-o", b.path(name + ".fst"))
        return b.path(name + ".fst")

    parts = b.parallel(build_class, sorted(language.classes))
    for path in language.irregular:
        name = "irregular-" + os.path.splitext(os.path.basename(path))[0]
        parts.append(b.compile(name, lexicon_entries(path), tags))
    morphology = os.path.join(directory, "morphology.fst")
    b.unite(parts, morphology)
    write_lines(b.path("suffixes.lex"), language.requests)
    suffixes = os.path.join(directory, "suffixes.fst")
    b.run("compile", "--symbols", morphology, b.path("suffixes.lex"), "-o", suffixes)
    shutil.rmtree(work)
    for path in (morphology, suffixes):
        canonical_form.canonicalise(path)


def run_words(name, lemmas, unknown):
    """The fixed input of a timed run: lemmas drawn at random, a few unknown words."""
    rng = random.Random(f"words:{name}")
    return [rng.choice(unknown) if rng.random() < UNKNOWN_SHARE else rng.choice(lemmas)
            for _ in range(RUN_WORDS)]


def cliff_words(name, words):
    """The words with a share capitalised and a share followed by a digit."""
    rng = random.Random(f"cliff:{name}")
    out = []
    for word in words:
        x = rng.random()
        if x < CAPITALISED_SHARE:
            word = word[0].upper() + word[1:]
        elif x < CAPITALISED_SHARE + WITH_DIGIT_SHARE:
            word += rng.choice("0123456789")
        out.append(word)
    return out


def make_cliff_set(out, name, english_set):
    source = os.path.join(out, english_set)
    directory = os.path.join(out, name)
    os.makedirs(directory, exist_ok=True)
    print(f"making {directory}", file=sys.stderr)
    for item in ("morphology.fst", "suffixes.fst"):
        shutil.copyfile(os.path.join(source, item), os.path.join(directory, item))
    with open(os.path.join(source, "words.txt"), encoding="utf-8") as f:
        words = [line.rstrip("\n") for line in f]
    write_lines(os.path.join(directory, "words.txt"), cliff_words(name, words))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--fst", required=True, help="the morvane-fst executable")
    parser.add_argument("--out", required=True, help="the data directory to fill")
    parser.add_argument("--only", action="append", help="build only this set (repeatable)")
    args = parser.parse_args()

    install_word_list()
    irregular = irregular_lemmas()
    order = [w for w in read_words() if w not in irregular]
    random.Random(LEMMA_SEED).shuffle(order)
    largest = max(ENGLISH_SIZES.values())
    unknown = sorted(order[largest:])
    lemma_sets = {name: sorted(order[:size]) for name, size in ENGLISH_SIZES.items()}
    languages = {name: english_language for name in ENGLISH_SIZES}
    for name, english_set in RICH_SETS.items():
        lemma_sets[name] = lemma_sets[english_set]
        languages[name] = rich_language

    for name, lemmas in lemma_sets.items():
        if args.only and name not in args.only:
            continue
        directory = os.path.join(args.out, name)
        os.makedirs(directory, exist_ok=True)
        print(f"making {directory}", file=sys.stderr)
        build_morphology(args.fst, directory, languages[name](lemmas))
        if name in ENGLISH_SIZES:
            lemmas = lemmas + sorted(irregular)
        write_lines(os.path.join(directory, "words.txt"), run_words(name, lemmas, unknown))
    for name, english_set in CLIFF_SETS.items():
        if not args.only or name in args.only:
            make_cliff_set(args.out, name, english_set)
    for name in apertium_data.SETS:
        if not args.only or name in args.only:
            apertium_data.make_set(args.fst, args.out, name)
    import flag_data  # it builds on this module
    flag_data.make_flag_sets(args.fst, args.out, order, unknown, args.only)


if __name__ == "__main__":
    main()

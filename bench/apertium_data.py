"""The benchmark sets of real lttoolbox morphologies, for make_data.py.

Debian's Apertium language-data packages hold compiled lttoolbox transducers.
Each set here takes one generator of one package: the package is fetched with
`apt-get download` (never installed) and unpacked with `dpkg-deb -x`; lttoolbox's
lt-print (Debian package lttoolbox, installed when missing) writes it as text,
and `morvane-fst import-att` makes morphology.fst of the text. The set's
directory also keeps the generator itself (generator.bin) and the text
(generator.att), for the comparison with lt-proc (lttoolbox_compare.py).

The words are the lemmas of the generator's main section (its largest): the
left side of every path without a cycle up to its first tag, and the suffix
transducer holds the rest of every such left side (the tag sequences, with any
invariable part after them), so that each word meets every tag sequence of the
generator, as a user of the generator who knows only the lemma would ask. A set
whose package (in the version pinned here, which the digests are for) cannot be
fetched is skipped with a message.
"""

import hashlib
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from collections import defaultdict

# name: (package, version, generator file in the package, its SHA-256)
SETS = {
    "apertium-eng": ("apertium-eng-spa", "0.8.1-2", "usr/share/apertium/apertium-eng-spa/spa-eng.autogen.bin",
                     "17c31849c6f23b362fb89c62d7a5b37827d19b34ff2f59b65ed3307e3175b677"),
    "apertium-spa": ("apertium-eng-spa", "0.8.1-2", "usr/share/apertium/apertium-eng-spa/eng-spa.autogen.bin",
                     "0c85b47064d7785d89fcd5acc920f1097e327e7adbd57c5a0a0963063c99848e"),
}
RUN_WORDS = 100_000
LTTOOLBOX_EPSILON = "\u03b5"


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def install_lttoolbox():
    if shutil.which("lt-print"):
        return True
    print("installing lttoolbox for lt-print", file=sys.stderr)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    for command in (["apt-get", "install", "-y", "lttoolbox"], ["apt-get", "update"],
                    ["apt-get", "install", "-y", "lttoolbox"]):
        done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode == 0 and shutil.which("lt-print"):
            return True
    return False


def fetch_generator(name, package, version, member, digest, target):
    """Copies the generator out of the package to target; False, with a message,
    when that cannot be done."""
    with tempfile.TemporaryDirectory() as work:
        fetched = subprocess.run(["apt-get", "download", f"{package}={version}"], cwd=work,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        debs = [f for f in os.listdir(work) if f.endswith(".deb")]
        if fetched.returncode != 0 or not debs:
            print(f"{name}: skipped: {package} {version} cannot be fetched ({fetched.stderr.strip()})",
                  file=sys.stderr)
            return False
        subprocess.run(["dpkg-deb", "-x", os.path.join(work, debs[0]), os.path.join(work, "x")], check=True)
        source = os.path.join(work, "x", member)
        if not os.path.exists(source) or sha256(source) != digest:
            print(f"{name}: skipped: {member} of {package} {version} is not the file the digests are for",
                  file=sys.stderr)
            return False
        shutil.copyfile(source, target)
    return True


def main_section(text):
    """The arcs and final states of the largest section of lt-print's text:
    ({state: [(target, left, right)]}, finals, start)."""
    sections, current = [], []
    for line in text.split("\n"):
        if line == "--":
            sections.append(current)
            current = []
        elif line:
            current.append(line.rstrip("\t").split("\t"))
    sections.append(current)
    lines = max(sections, key=len)
    arcs, finals = defaultdict(list), set()
    for f in lines:
        if len(f) >= 4:
            arcs[f[0]].append((f[1], "" if f[2] == LTTOOLBOX_EPSILON else f[2]))
        else:
            finals.add(f[0])
    return arcs, finals, lines[0][0]


def acyclic_sides(arcs, finals, start, stop_at_tag):
    """The left sides of the paths from start without a cycle: those to a final
    state, and with stop_at_tag also those to the first tag (an arc whose left
    symbol begins with '<'), with that arc: ([(side, tag arc or None)])."""
    found = []
    stack = [(start, "", frozenset([start]))]
    while stack:
        state, left, on_path = stack.pop()
        if state in finals:
            found.append((left, None))
        for arc in arcs[state]:
            target, symbol = arc
            if stop_at_tag and symbol.startswith("<"):
                found.append((left, arc))
            elif target not in on_path:
                stack.append((target, left + symbol, on_path | {target}))
    return found


def lemmas_and_tags(arcs, finals, start):
    """The lemmas (the left sides up to their first tag) and the rests of the left
    sides from there (each beginning with its tag, or empty for a path without
    one)."""
    lemmas, rests, tails = set(), set(), {}
    for lemma, tag_arc in acyclic_sides(arcs, finals, start, True):
        lemmas.add(lemma)
        if tag_arc is None:
            rests.add("")
            continue
        target, tag = tag_arc
        if target not in tails:
            tails[target] = {side for side, _ in acyclic_sides(arcs, finals, target, False)}
        rests.update(tag + tail for tail in tails[target])
    return sorted(lemmas), sorted(rests)


def escaped(text):
    """text in the symbol notation, each tag (<...>) kept as a symbol."""
    parts = re.split(r"(<[^<>]+>)", text)
    return "".join(p if p.startswith("<") else re.sub(r"([:\\<>#])", r"\\\1", p) for p in parts)


def make_set(fst, out, name):
    package, version, member, digest = SETS[name]
    if not install_lttoolbox():
        print(f"{name}: skipped: lt-print (Debian package lttoolbox) cannot be installed", file=sys.stderr)
        return
    directory = os.path.join(out, name)
    os.makedirs(directory, exist_ok=True)
    print(f"making {directory}", file=sys.stderr)
    generator = os.path.join(directory, "generator.bin")
    if not fetch_generator(name, package, version, member, digest, generator):
        shutil.rmtree(directory)
        return
    text = subprocess.run(["lt-print", generator], check=True, capture_output=True).stdout
    att = os.path.join(directory, "generator.att")
    with open(att, "wb") as f:
        f.write(text)
    morphology = os.path.join(directory, "morphology.fst")
    subprocess.run([fst, "import-att", att, "-o", morphology], check=True)
    lemmas, rests = lemmas_and_tags(*main_section(text.decode("utf-8")))
    suffixes_lex = os.path.join(directory, "suffixes.lex")
    with open(suffixes_lex, "w", encoding="utf-8") as f:
        f.writelines((escaped(r) if r else "<>") + "\n" for r in rests)
    subprocess.run([fst, "compile", "--symbols", morphology, suffixes_lex, "-o",
                    os.path.join(directory, "suffixes.fst")], check=True)
    os.remove(suffixes_lex)
    rng = random.Random(f"words:{name}")
    with open(os.path.join(directory, "words.txt"), "w", encoding="utf-8") as f:
        f.writelines(escaped(rng.choice(lemmas)) + "\n" for _ in range(RUN_WORDS))

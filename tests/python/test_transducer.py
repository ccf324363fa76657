# morvane.Transducer does what morvane-fst does to files: the same files, strings
# and lookups.
import concurrent.futures
import warnings

import pytest

import morvane

NOUNS = "cat<N>:<><Sg>:<>\ncat<N>:<><Pl>:s\nfox<N>:<><Pl>:e<>:s\nmouse<N><Pl>\tmice\n"
MORE = "cat<N>:<><Sg>:<>\ndog<N>:<><Pl>:s\nmouse<N><Pl>\tmice\n"
SPELLING = "cats\nmice:m<>i<>c<>e<>\nfoxes\n"  # the right sides of NOUNS, some respelt


@pytest.fixture
def files(tmp_path, morvane_fst):
    """Lexicons compiled by morvane-fst, with the tag codes of one symbol file."""
    (tmp_path / "tags.lex").write_text("<N><Sg>\n<N><Pl>\n")
    morvane_fst("compile", tmp_path / "tags.lex", "-o", tmp_path / "tags.fst")
    for name, text in (("nouns", NOUNS), ("more", MORE), ("spelling", SPELLING)):
        (tmp_path / f"{name}.lex").write_text(text)
        morvane_fst("compile", "--symbols", tmp_path / "tags.fst", tmp_path / f"{name}.lex", "-o",
                    tmp_path / f"{name}.fst")
    return tmp_path


def test_compile_writes_the_file_that_morvane_fst_writes(files):
    tags = morvane.Transducer.load(files / "tags.fst")
    morvane.Transducer.compile(files / "nouns.lex", symbols=tags).store(files / "python.fst")
    assert (files / "python.fst").read_bytes() == (files / "nouns.fst").read_bytes()
    morvane.Transducer.compile(str(files / "tags.lex")).store(str(files / "tags-again.fst"))
    assert (files / "tags-again.fst").read_bytes() == (files / "tags.fst").read_bytes()


OPERATIONS = [
    # (morvane-fst arguments, the same through Python)
    (["union", "nouns", "more"], lambda a, b: a.union(b)),
    (["concat", "nouns", "more"], lambda a, b: a.concat(b)),
    (["compose", "spelling", "nouns"], lambda a, b: a.compose(b)),
    (["intersect", "nouns", "more"], lambda a, b: a.intersect(b)),
    (["subtract", "nouns", "more"], lambda a, b: a.subtract(b)),
    (["star", "nouns"], lambda a: a.star()),
    (["invert", "nouns"], lambda a: a.invert()),
    (["project", "--left", "nouns"], lambda a: a.project("left")),
    (["project", "--right", "nouns"], lambda a: a.project("right")),
    (["minimise", "nouns"], lambda a: a.minimise()),
    (["determinise", "nouns"], lambda a: a.determinise()),
    (["negate", "nouns"], lambda a: a.negate()),
    (["prune", "nouns"], lambda a: a.prune()),
]


def stored_bytes(t, directory):
    t.store(directory / "stored.fst")
    return (directory / "stored.fst").read_bytes()


@pytest.mark.parametrize("command,operation", OPERATIONS, ids=[" ".join(c) for c, _ in OPERATIONS])
def test_the_algebra_gives_what_morvane_fst_gives(files, morvane_fst, command, operation):
    names = [word for word in command[1:] if not word.startswith("-")]
    options = [word for word in command[1:] if word.startswith("-")]
    morvane_fst(command[0], *options, *(files / f"{n}.fst" for n in names), "-o", files / "tool.fst")
    operands = [morvane.Transducer.load(files / f"{n}.fst") for n in names]
    stored = [stored_bytes(operand, files) for operand in operands]
    result = operation(*operands)
    result.store(files / "python.fst")
    listed = morvane_fst("strings", files / "tool.fst").decode().splitlines()
    reloaded = morvane.Transducer.load(files / "python.fst").strings()
    if command[0] == "prune":
        # The command prunes the file it read, Python a copy of it, whose arcs are
        # in another order: the same strings, listed in another order.
        assert sorted(reloaded) == sorted(listed)
    else:
        assert (files / "python.fst").read_bytes() == (files / "tool.fst").read_bytes()
        assert reloaded == listed
    assert [stored_bytes(operand, files) for operand in operands] == stored  # operands left as they were


@pytest.mark.parametrize("side", ["analyse", "generate"])
def test_lookups_give_what_morvane_fst_gives(files, morvane_fst, side):
    words = ["cats", "mice", "foxes", "dog", "cat<N><Pl>", "mouse<N><Pl>", "", "c\\at<N><Sg>"]
    lines = morvane_fst(side, files / "nouns.fst", stdin="".join(w + "\n" for w in words).encode()).decode()
    expected = {}
    for line in lines.splitlines():
        word, found = line.split("\t")
        expected.setdefault(word, []).extend([] if found == "+?" else [found])
    nouns = morvane.Transducer.load(files / "nouns.fst")
    look_up = nouns.analyse if side == "analyse" else nouns.generate
    assert {w: look_up(w) for w in words} == expected
    assert look_up(b"cats") == [found.encode() for found in expected["cats"]]


def test_strings_are_those_of_morvane_fst(files, morvane_fst):
    nouns = morvane.Transducer.load(files / "nouns.fst")
    assert nouns.strings() == morvane_fst("strings", files / "nouns.fst").decode().splitlines()
    assert "mouse<N><Pl>:m<>i<>c<>e<>" not in nouns.strings() and len(nouns.strings()) == 4


# cat and sheep, whose flags keep the plural -s from sheep and the bare plural from cat.
FLAGGED = ("0\t1\tc\tc\n1\t2\ta\ta\n2\t3\tt\tt\n0\t4\t@P.PL.IRR@\t@P.PL.IRR@\n4\t5\ts\ts\n5\t6\th\th\n"
           "6\t7\te\te\n7\t8\te\te\n8\t9\tp\tp\n9\t3\t@0@\t@0@\n3\t10\t<N>\t@0@\n10\t11\t<Sg>\t@0@\n"
           "10\t12\t@D.PL.IRR@\t@D.PL.IRR@\n12\t11\t<Pl>\ts\n10\t13\t@R.PL.IRR@\t@R.PL.IRR@\n13\t11\t<Pl>\t@0@\n11\n")


def test_flags_are_obeyed_and_eliminated_as_morvane_fst_does(tmp_path, morvane_fst):
    (tmp_path / "nouns.att").write_text(FLAGGED)
    morvane_fst("import-att", tmp_path / "nouns.att", "-o", tmp_path / "nouns.fst")
    nouns = morvane.Transducer.load(tmp_path / "nouns.fst")
    assert nouns.analyse("sheep") == ["sheep<N><Pl>", "sheep<N><Sg>"]
    assert nouns.analyse("sheeps") == [] and nouns.generate("cat<N><Pl>") == ["cats"]
    morvane_fst("eliminate-flags", tmp_path / "nouns.fst", "-o", tmp_path / "plain.fst")
    assert stored_bytes(nouns.eliminate_flags(), tmp_path) == (tmp_path / "plain.fst").read_bytes()
    morvane_fst("eliminate-flags", "--feature", "PL", tmp_path / "nouns.fst", "-o", tmp_path / "plain.fst")
    assert stored_bytes(nouns.eliminate_flags(["PL"]), tmp_path) == (tmp_path / "plain.fst").read_bytes()
    hidden = morvane_fst("strings", "--hide-flags", tmp_path / "nouns.fst").decode().splitlines()
    assert nouns.strings(hide_flags=True) == hidden and len(hidden) == 4
    assert any("@D.PL.IRR@" in line for line in nouns.strings())
    with pytest.raises(morvane.Error, match="^no flag diacritic has the feature NUM$"):
        nouns.eliminate_flags(["NUM"])
    # A str is one name, not the features of its letters.
    with pytest.raises(TypeError, match=r"^features is an iterable of names, not one name"):
        nouns.eliminate_flags("PL")
    with pytest.raises(TypeError, match="^a feature is a str, not int$"):
        nouns.eliminate_flags([3])


def test_errors_carry_the_librarys_message(files):
    (files / "bad.lex").write_text("cat\nb:\n")
    with pytest.raises(morvane.Error) as raised:
        morvane.Transducer.compile(files / "bad.lex")
    assert str(raised.value) == (f"{files}/bad.lex:2: incomplete symbol in input file\n"
                                 f"{files}/bad.lex: 1 bad line, nothing compiled")
    with pytest.raises(morvane.Error, match="missing.fst: No such file or directory$"):
        morvane.Transducer.load(files / "missing.fst")
    with pytest.raises(morvane.Error, match=r"bad.lex: wrong file format \(not an automaton\)$"):
        morvane.Transducer.load(files / "bad.lex")
    nouns = morvane.Transducer.load(files / "nouns.fst")
    with pytest.raises(morvane.Error, match="^incomplete symbol in input file$"):
        nouns.analyse("cat:")
    with pytest.raises(ValueError):
        nouns.project("both")
    with pytest.raises(TypeError):
        nouns.union("nouns")


def test_operands_made_apart_are_re_coded_as_morvane_fst_re_codes_them(tmp_path, morvane_fst):
    (tmp_path / "a.lex").write_text("cat<N>\ncat<V>:s\n")
    (tmp_path / "b.lex").write_text("dog<V>\ndog<N>:s\n<Adj>\n")
    for name in ("a", "b"):
        morvane_fst("compile", tmp_path / f"{name}.lex", "-o", tmp_path / f"{name}.fst")
    morvane_fst("union", tmp_path / "a.fst", tmp_path / "b.fst", "-o", tmp_path / "tool.fst")
    a, b = (morvane.Transducer.load(tmp_path / f"{name}.fst") for name in ("a", "b"))
    assert stored_bytes(a.union(b), tmp_path) == (tmp_path / "tool.fst").read_bytes()
    assert sorted(a.union(b).strings()) == sorted(["cat<N>", "cat<V>:s", "dog<V>", "dog<N>:s", "<Adj>"])


def test_warnings_are_python_warnings(files):
    looping = morvane.Transducer.load(files / "more.fst").star()
    stored = stored_bytes(looping, files)
    with pytest.warns(morvane.Warning, match=r"^cyclic transducer: the strings written follow each cycle once") as caught:
        listed = looping.strings()
    assert len(caught) == 1  # one for the call, whatever the number of cycles cut
    assert "cat<N>:<><Sg>:<>" in listed
    assert issubclass(morvane.Warning, UserWarning)
    # A warning made an error ends the call with it, and the operand is as it was.
    with warnings.catch_warnings():
        warnings.simplefilter("error", morvane.Warning)
        with pytest.raises(morvane.Warning):
            looping.strings()
    assert stored_bytes(looping, files) == stored
    assert looping.strings() == listed
    # A lookup that cuts a cycle writing without reading warns as morvane-fst analyse
    # and generate do, with what it found up to the cut, in either direction and
    # with the options that read a word in several variants.
    (files / "silent.lex").write_text("x:<>\n")
    silent = morvane.Transducer.compile(files / "silent.lex").star()
    for look_up, kept in ((silent.analyse, ["", "x"]), (silent.invert().generate, ["", "x"])):
        for fold_case in (False, True):
            with pytest.warns(morvane.Warning, match=r"^cyclic analyses \(cycle aborted\)$"):
                assert look_up("", fold_case=fold_case) == kept


def test_a_failed_listing_leaves_the_transducer_as_it_was(files):
    # A path text too long for the listing makes strings() fail half-way.
    (files / "long.lex").write_text("a:b\nx<N>\n" + "c" * 100_000 + "\n")
    t = morvane.Transducer.compile(files / "long.lex")
    stored = stored_bytes(t, files)
    with pytest.raises(morvane.Error, match="too long"):
        t.strings()
    assert stored_bytes(t, files) == stored
    assert t.analyse("b") == ["a"]


def test_threads_get_what_one_thread_gets(files):
    # The operations run with the interpreter's lock released; transducers made
    # from one another, used by several threads at once, give what they give alone.
    nouns, more = (morvane.Transducer.load(files / f"{n}.fst") for n in ("nouns", "more"))
    work = [lambda: nouns.union(more).strings(), lambda: nouns.subtract(more).minimise().strings(),
            lambda: nouns.intersect(more).negate().intersect(nouns).strings(),
            lambda: [nouns.analyse(w) for w in ("cats", "mice", "foxes")], lambda: more.star().invert().strings()]
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", morvane.Warning)
        alone = [job() for job in work]
        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            together = list(pool.map(lambda i: work[i % len(work)](), range(200)))
    assert together == [alone[i % len(work)] for i in range(200)]


def test_a_transducer_is_walked_any_number_of_times(files):
    # Every listing walks the transducer once more; its walks never run out.
    (files / "one.lex").write_text("a:b\n")
    t = morvane.Transducer.compile(files / "one.lex")
    assert all(t.strings() == ["a:b"] for _ in range(100_000))

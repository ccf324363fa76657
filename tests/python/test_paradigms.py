# Paradigms in Python: a Generator over paths or Transducers, the lemmas, suffixes
# and tags of a morphology, AT&T text in and out, the Form results, paradigm tables
# and the warnings of files that cannot match, each as the programs give them.
import json
import subprocess
import warnings

import pytest

import morvane
from conftest import BUILD, SOURCE, run

NOUNS = "cat<N>:<><Sg>:<>\ncat<N>:<><Pl>:s\nfox<N>:<><Pl>:e<>:s\nmouse<N><Pl>\tmice\na\\:b<N>:<><Sg>:<>\n"


@pytest.fixture
def nouns(tmp_path, morvane_fst):
    """A noun morphology compiled by morvane-fst, with its derived lemmas and suffixes."""
    (tmp_path / "nouns.lex").write_text(NOUNS)
    morvane_fst("compile", tmp_path / "nouns.lex", "-o", tmp_path / "nouns.fst")
    morvane_fst("suffixes", tmp_path / "nouns.fst", "-o", tmp_path / "suffixes.fst")
    morvane_fst("lemmas", tmp_path / "nouns.fst", "-o", tmp_path / "lemmas.txt")
    return tmp_path


def test_lemmas_suffixes_and_tags_are_those_of_morvane_fst(nouns, morvane_fst):
    t = morvane.Transducer.load(nouns / "nouns.fst")
    assert t.lemmas() == (nouns / "lemmas.txt").read_text().splitlines() == ["a\\:b", "cat", "fox", "mouse"]
    t.suffixes().store(nouns / "python.fst")
    assert (nouns / "python.fst").read_bytes() == (nouns / "suffixes.fst").read_bytes()
    listed = [tuple(line.split("\t")) for line in morvane_fst("tags", nouns / "nouns.fst").decode().splitlines()]
    assert t.tags() == listed == [("<N>", "left"), ("<Pl>", "left"), ("<Sg>", "left")]
    # Every lemma with the suffixes gives every form of the morphology.
    generator = morvane.Generator(t, t.suffixes())
    forms = {form for lemma in t.lemmas() for form in generator.generate(lemma)}
    assert forms == {("cat", "cat<N><Sg>"), ("cats", "cat<N><Pl>"), ("foxes", "fox<N><Pl>"),
                     ("mice", "mouse<N><Pl>"), ("a:b", "a:b<N><Sg>")}


def test_cyclic_morphologies_are_cut_with_a_warning_or_bounded(nouns):
    cyclic = morvane.Transducer.compile(nouns / "nouns.lex").star()  # the empty string too
    with pytest.warns(morvane.Warning, match="^the morphology is cyclic after a tag"):
        cut = cyclic.suffixes()
    assert sorted(cut.strings()) == ["<>", "<N><Pl>", "<N><Sg>"]
    with pytest.warns(morvane.Warning, match="^tag strings of more than 3 symbols were left out$"):
        assert sorted(cyclic.suffixes(max_length=3).strings()) == ["<>", "<N><Pl>", "<N><Sg>"]
    for wrong in (0, 2**32, 2**70):
        with pytest.raises(ValueError, match="^max_length is a whole number from 1 to 4294967295, or None$"):
            cyclic.lemmas(max_length=wrong)
    with pytest.raises(TypeError, match="^max_length is None or a whole number, not float$"):
        cyclic.suffixes(max_length=3.0)


def test_a_generator_takes_paths_or_transducers(nouns):
    words = ["cat", "fox", "mouse", "dog", "a\\:b"]
    by_path = morvane.Generator(nouns / "nouns.fst", str(nouns / "suffixes.fst"))
    expected = [by_path.generate(w) for w in words]
    morphology, suffixes = (morvane.Transducer.load(nouns / n) for n in ("nouns.fst", "suffixes.fst"))
    for generator in (morvane.Generator(morphology, suffixes), morvane.Generator(morphology, nouns / "suffixes.fst"),
                      morvane.Generator(nouns / "nouns.fst", suffixes)):
        assert [generator.generate(w) for w in words] == expected
    assert morphology.lemmas() == ["a\\:b", "cat", "fox", "mouse"]  # the Transducers are as they were


def test_generate_many_takes_an_iterable_of_words_and_a_number_of_threads(nouns):
    generator = morvane.Generator(nouns / "nouns.fst", nouns / "suffixes.fst")
    one = generator.generate_many(["cat", "mouse"], threads=1)
    for word in ("cat", b"cat"):
        with pytest.raises(TypeError, match="^generate_many takes an iterable of words, not one word"):
            generator.generate_many(word)
    assert generator.generate_many(["cat", "mouse"] * 100, threads=0)[:2] == one  # one thread per core
    with pytest.raises(ValueError, match=r"^threads is 0 \(one per core\) or more, not -2$"):
        generator.generate_many(["cat"], threads=-2)
    # Numbers of another type are a TypeError, as in Python's own calls; a count beyond
    # any machine's is one thread a word.
    for wrong in (1.5, "2"):
        with pytest.raises(TypeError, match="^threads is None or a whole number, not (float|str)$"):
            generator.generate_many(["cat"], threads=wrong)
    assert generator.generate_many(["cat", "mouse"], threads=2**70) == one
    with pytest.raises(ValueError, match=r"^threads is 0 \(one per core\) or more, not -1180591620717411303424$"):
        generator.generate_many(["cat"], threads=-2**70)


def test_forms_carry_the_analysis_split_into_lemma_and_tags(nouns):
    generator = morvane.Generator(nouns / "nouns.fst", nouns / "suffixes.fst")
    forms = generator.forms("cat")
    assert forms == generator.generate("cat") == [("cat", "cat<N><Sg>"), ("cats", "cat<N><Pl>")]
    form, analysis = forms[1]
    assert (form, analysis) == (forms[1].form, forms[1].analysis) == ("cats", "cat<N><Pl>")
    assert (forms[1].lemma, forms[1].tags) == ("cat", ("<N>", "<Pl>"))
    assert isinstance(forms[1], morvane.Form) and isinstance(forms[1], tuple) and len(forms[1]) == 2
    assert [(f.lemma, f.tags) for f in generator.forms("a\\:b")] == [("a:b", ("<N>", "<Sg>"))]
    as_bytes = generator.forms(b"mouse")[0]
    assert (as_bytes.form, as_bytes.lemma, as_bytes.tags) == (b"mice", b"mouse", (b"<N>", b"<Pl>"))
    assert generator.forms("dog") == []


def test_paradigms_are_the_tables_of_morvane(example, tmp_path):
    files = example("english")
    layout = SOURCE / "examples" / "english" / "paradigms.layout"
    words = ["sing", "mouse", "happy", "zzz"]
    written = run(BUILD / "morvane", files / "morphology.fst", files / "suffixes.fst", "--table", layout, "--format",
                  "json", stdin="".join(w + "\n" for w in words).encode())
    expected = [json.loads(line)["tables"] for line in written.decode().splitlines()]
    generator = morvane.Generator(files / "morphology.fst", files / "suffixes.fst")
    assert [generator.paradigm(w, layout) for w in words] == expected
    assert expected[0][0]["rows"][0]["cells"][2] == ["sang"] and expected[3] == []
    (tmp_path / "bad.layout").write_text("table\tNoun\n\tsingular\tplural\n\t<N><Sg>\n")
    with pytest.raises(morvane.Error, match="bad.layout:3: the row has 1 cells where the header names 2 columns"):
        generator.paradigm("sing", tmp_path / "bad.layout")


@pytest.mark.parametrize("option", ["bare_names", "fold_case"])
def test_paradigms_read_words_as_morvane_does_with_its_options(example, option):
    files = example("english")
    layout = SOURCE / "examples" / "english" / "paradigms.layout"
    words = ["sing", "Sing", "MOUSE", "zzz"]
    written = run(BUILD / "morvane", files / "morphology.fst", files / "suffixes.fst", "--" + option.replace("_", "-"),
                  "--table", layout, "--format", "json", stdin="".join(w + "\n" for w in words).encode())
    expected = [json.loads(line)["tables"] for line in written.decode().splitlines()]
    generator = morvane.Generator(files / "morphology.fst", files / "suffixes.fst", **{option: True})
    assert [generator.paradigm(w, layout) for w in words] == expected
    assert expected[0][0]["rows"][0]["cells"][2] == ["sang"]


def test_a_layout_cell_that_no_tag_string_fills_warns_as_morvane_does(example, tmp_path):
    files = example("english")
    layout = tmp_path / "dual.layout"
    layout.write_text("table\tNoun\n\tsingular\tdual\n\t<N><Sg>\t<N><Du>\n")
    done = subprocess.run([BUILD / "morvane", files / "morphology.fst", files / "suffixes.fst", "--table", layout],
                          input=b"", capture_output=True)
    assert done.returncode == 0
    warning = done.stderr.decode()
    assert warning.startswith("morvane: warning: " + str(layout) + ": the cell <N><Du> is no tag string")
    generator = morvane.Generator(files / "morphology.fst", files / "suffixes.fst")
    with pytest.warns(morvane.Warning) as caught:
        generator.paradigm("mouse", layout)
    assert [str(w.message) for w in caught] == [warning.removeprefix("morvane: warning: ").rstrip("\n")]


def test_files_that_cannot_match_are_python_warnings(nouns, morvane_fst, capfd):
    morvane_fst("invert", nouns / "nouns.fst", "-o", nouns / "inverted.fst")
    with pytest.warns(morvane.Warning, match="^the tags <N>, <Pl>, <Sg> of the suffix file .* stand only on the "
                                             "right side of the morphology .*inverted.fst: the morphology may be "
                                             "the wrong way round"):
        morvane.Generator(nouns / "inverted.fst", nouns / "suffixes.fst")
    with pytest.warns(morvane.Warning, match="^the morphology .*suffixes.fst holds only tags"):
        morvane.Generator(nouns / "suffixes.fst", nouns / "nouns.fst")
    # Transducer objects are named as the README names files in its commands.
    with pytest.warns(morvane.Warning, match="^the morphology MORPHOLOGY holds only tags, as a suffix file does, and "
                                             "the suffix file SUFFIXES holds letters"):
        morvane.Generator(morvane.Transducer.load(nouns / "suffixes.fst"), morvane.Transducer.load(nouns / "nouns.fst"))
    (nouns / "apart.lex").write_text("<Sg>\n<N>\n<Pl>\n")
    morvane_fst("compile", nouns / "apart.lex", "-o", nouns / "apart.fst")
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        clashing = morvane.Generator(nouns / "nouns.fst", nouns / "apart.fst")
        with pytest.raises(morvane.Error, match="^reinserting symbol"):
            clashing.generate("cat")
    assert [str(w.message) for w in caught if "recode --symbols" in str(w.message)] != []
    # Many words at once fail with the same remedy.
    with pytest.warns(morvane.Warning, match="recode --symbols"):
        with pytest.raises(morvane.Error, match="^reinserting symbol"):
            clashing.generate_many(["cat"] * 3, threads=2)
    assert capfd.readouterr().err == ""  # nothing on the C standard error stream


def test_att_text_goes_in_and_out_as_morvane_fst_takes_it(nouns, morvane_fst):
    text = "0\t1\tc\tc\n1\t2\ta\ta\n2\t3\tt\tt\n3\t4\t+N\t@0@\n4\n0\t4\tx\ty\t0.5\n"
    (nouns / "t.att").write_text(text)
    for options, python in (([], {}), (["--minimise"], {"minimise": True})):
        morvane_fst("import-att", *options, nouns / "t.att", "-o", nouns / "tool.fst")
        for source in (text, nouns / "t.att", str(nouns / "t.att"), text.encode()):
            with pytest.warns(morvane.Warning, match="1 line has a weight other than 0"):
                imported = morvane.Transducer.import_att(source, **python)
            imported.store(nouns / "python.fst")
            assert (nouns / "python.fst").read_bytes() == (nouns / "tool.fst").read_bytes()
    with pytest.raises(morvane.Error, match=r"^text:6: the weight 0.5 is refused"):
        morvane.Transducer.import_att(text, refuse_weights=True)
    (nouns / "syms.txt").write_text("<eps>\t0\na\t1\n")
    assert morvane.Transducer.import_att("0 1 1\n1\n", isymbols=nouns / "syms.txt", acceptor=True).strings() == ["a"]
    t = morvane.Transducer.load(nouns / "nouns.fst")
    for options, python in (([], {}), (["--bare-names"], {"bare_names": True})):
        exported = morvane_fst("export-att", *options, nouns / "nouns.fst").decode()
        assert t.export_att(**python) == exported
        assert t.export_att(nouns / "out.att", **python) is None
        assert (nouns / "out.att").read_text() == exported


def test_words_are_read_as_foma_and_running_text_write_them(tmp_path, morvane_fst):
    (tmp_path / "nouns.lex").write_text("cat<+N>:<><+Sg>:<>\ncat<+N>:<><+Pl>:s\nParis<+N>:<><+Sg>:<>\n")
    morvane_fst("compile", tmp_path / "nouns.lex", "-o", tmp_path / "nouns.fst")
    t = morvane.Transducer.load(tmp_path / "nouns.fst")
    words = ["Cats", "CATS", "cats", "PARIS", "cat+N+Pl", "Cat+N+Pl"]
    for side, look_up in (("analyse", t.analyse), ("generate", t.generate)):
        lines = morvane_fst(side, "--bare-names", "--fold-case", tmp_path / "nouns.fst",
                            stdin="".join(w + "\n" for w in words).encode()).decode()
        expected = {w: [] for w in words}
        for line in lines.splitlines():
            word, found = line.split("\t")
            expected[word] += [] if found == "+?" else [found]
        assert {w: look_up(w, bare_names=True, fold_case=True) for w in words} == expected
    assert t.analyse("Cats") == [] and t.analyse("Cats", fold_case=True) == ["Cat<+N><+Pl>"]
    generator = morvane.Generator(t, t.suffixes(), bare_names=True, fold_case=True)
    assert generator.generate("Cat") == [("Cat", "Cat+N+Sg"), ("Cats", "Cat+N+Pl")]
    assert generator.generate_many(["CAT", "cat"], threads=2) == [
        [("CAT", "CAT+N+Sg"), ("CATS", "CAT+N+Pl")], [("cat", "cat+N+Sg"), ("cats", "cat+N+Pl")]]
    assert morvane.Generator(t, t.suffixes()).generate("Cat") == []

# morvane.Generator gives the forms that the morvane command writes.
import gc
import os
import signal
import threading
import time

import pytest

import morvane
from conftest import BUILD, SOURCE, run


def command_forms(example, language, words):
    """The forms of each word as the morvane command writes them, one run per word."""
    files = example(language)
    found = []
    for word in words:
        text = run(BUILD / "morvane", files / "morphology.fst", files / "suffixes.fst", stdin=word + b"\n")
        lines = text.splitlines()
        found.append([] if lines == [b'no result for "' + word + b'"'] else [tuple(l.split(b"\t")) for l in lines])
    return found


@pytest.mark.parametrize("language", ["english", "german"])
def test_forms_are_the_commands_in_its_order(example, language):
    words = (SOURCE / "examples" / language / "words.txt").read_bytes().splitlines()
    generator = morvane.Generator(example(language) / "morphology.fst", example(language) / "suffixes.fst")
    expected = command_forms(example, language, words)
    assert [generator.generate(w) for w in words] == expected
    as_text = [[(f.decode(), a.decode()) for f, a in forms] for forms in expected]
    assert [generator.generate(w.decode()) for w in words] == as_text
    assert generator.generate_many(w.decode() for w in words) == as_text


def test_words_are_str_or_bytes_and_come_back_as_given(example):
    files = example("german")
    generator = morvane.Generator(str(files / "morphology.fst"), str(files / "suffixes.fst"))
    assert ("Füße", "Fuß<N><Pl>") in generator.generate("Fuß")
    assert ("Füße".encode(), "Fuß<N><Pl>".encode()) in generator.generate("Fuß".encode())
    assert generator.generate("Hund") == []
    # Bytes that are no UTF-8 come back in a str as the surrogates that stand for them.
    assert generator.generate(b"\xff") == generator.generate("\udcff") == []
    with pytest.raises(TypeError):
        generator.generate(3)


@pytest.mark.parametrize("threads", [1, 2, 5, None])
def test_many_words_keep_their_order_on_any_number_of_threads(example, threads):
    files = example("english")
    generator = morvane.Generator(files / "morphology.fst", files / "suffixes.fst")
    words = (SOURCE / "examples" / "english" / "words.txt").read_text().split() * 20
    one_by_one = [generator.generate(w) for w in words]
    assert generator.generate_many(words, threads=threads) == one_by_one
    assert generator.generate_many([b"walk", "walk"], threads=threads) == [
        [(f.encode(), a.encode()) for f, a in one_by_one[words.index("walk")]], one_by_one[words.index("walk")]]
    assert generator.generate_many([], threads=threads) == []


def test_many_words_leave_the_garbage_collector_as_it_was(example):
    files = example("english")
    generator = morvane.Generator(files / "morphology.fst", files / "suffixes.fst")
    words = (SOURCE / "examples" / "english" / "words.txt").read_text().split() * 50
    try:
        for enabled in (True, False, True):
            gc.enable() if enabled else gc.disable()
            generator.generate_many(words, threads=2)
            assert gc.isenabled() == enabled
    finally:
        gc.enable()


def test_threads_of_python_share_a_generator(example):
    files = example("english")
    generator = morvane.Generator(files / "morphology.fst", files / "suffixes.fst")
    words = (SOURCE / "examples" / "english" / "words.txt").read_text().split() * 10
    expected = [generator.generate(w) for w in words]
    results = [None] * 4

    def work(i):
        results[i] = generator.generate_many(words, threads=2) if i % 2 else [generator.generate(w) for w in words]

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [expected] * 4


class Interrupted(Exception):
    pass


def test_a_signal_ends_generate_many_soon(example):
    """Ctrl-C (here a signal whose handler raises) ends a long call within a few words,
    as it ends Python code, and the Generator goes on serving."""
    files = example("english")
    generator = morvane.Generator(files / "morphology.fst", files / "suffixes.fst")
    words = ["walk", "mouse", "sing", "dog"] * 50000
    start = time.monotonic()
    expected = generator.generate_many(words, threads=2)
    whole = time.monotonic() - start

    def interrupt(signum, frame):
        raise Interrupted()

    previous = signal.signal(signal.SIGUSR1, interrupt)
    try:
        timer = threading.Timer(whole / 10, os.kill, (os.getpid(), signal.SIGUSR1))
        start = time.monotonic()
        timer.start()
        with pytest.raises(Interrupted):
            generator.generate_many(words * 6, threads=2)  # six times as long, unless ended
        ended = time.monotonic() - start
        timer.join()
    finally:
        signal.signal(signal.SIGUSR1, previous)
    assert ended < 3 * whole
    assert generator.generate_many(words, threads=2) == expected


def test_errors_carry_the_librarys_message(example, tmp_path):
    files = example("english")
    generator = morvane.Generator(files / "morphology.fst", files / "suffixes.fst")
    incomplete = "incomplete symbol in input file"  # no "Error: " of its own: the type says so
    with pytest.raises(morvane.Error, match=f"^{incomplete}$"):
        generator.generate("walk:")
    # The first failing word in input order decides, whatever the threads did.
    for threads in (1, 4):
        with pytest.raises(morvane.Error, match=f"^{incomplete}$"):
            generator.generate_many(["walk"] * 50 + ["a:"] + ["walk"] * 50 + ["\\"], threads=threads)
    # Also where many words go out together: the first failure ends one batch, the
    # second starts the next.
    many = ["walk"] * 5000
    many[3327], many[3328] = "a:", "\\"
    for threads in (1, 4):
        with pytest.raises(morvane.Error, match=f"^{incomplete}$"):
            generator.generate_many(many, threads=threads)
    with pytest.raises(morvane.Error, match="^a NUL byte cannot stand in a word$"):
        generator.generate("wa\0lk")
    with pytest.raises(morvane.Error, match="missing.fst: No such file or directory"):
        morvane.Generator(tmp_path / "missing.fst", files / "suffixes.fst")
    (tmp_path / "text.fst").write_text("not a transducer\n")
    with pytest.raises(morvane.Error, match=r"text.fst: wrong file format \(not an automaton\)$"):
        morvane.Generator(tmp_path / "text.fst", files / "suffixes.fst")
    assert issubclass(morvane.Error, Exception)

#include "python/many_words.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "generator/word_output.h"
#include "python/bindings.h"

namespace morvane::python {

namespace py = pybind11;

namespace {

constexpr size_t NONE = SIZE_MAX;

// Words generated as one piece of work, and what generating them gave.
struct Chunk {
  size_t first_word = 0;
  size_t end_word = 0;
  // The texts of the forms of the chunk's words one after another (form,
  // analysis, form, ...), where each text ends, and how many forms each word has.
  std::string texts;
  std::vector<uint32_t> text_ends;
  std::vector<uint32_t> form_counts;
  // The failure of the word after the last one of form_counts, if one failed.
  std::exception_ptr failure;
  std::atomic<bool> done{false};
};

// The texts of a word's forms, taken as the Generator writes its lines.
void take_line(void* chunk, std::string_view right, std::string_view left) {
  auto& c = *static_cast<Chunk*>(chunk);
  // The texts end with their separators: a TAB after the form, '\n' after the
  // analysis.
  c.texts.append(right.data(), right.size() - 1);
  c.text_ends.push_back(static_cast<uint32_t>(c.texts.size()));
  c.texts.append(left.data(), left.size() - 1);
  c.text_ends.push_back(static_cast<uint32_t>(c.texts.size()));
  ++c.form_counts.back();
}

// While it lives, the interpreter's cyclic garbage collector does not run: the
// objects made for the forms hold no cycles, and the collector would look through
// them again and again as they are made, a good part of the time of making them.
class CollectorPaused {
 public:
#if PY_VERSION_HEX >= 0x030A0000
  CollectorPaused() : was_enabled_(PyGC_Disable() != 0) {}
  ~CollectorPaused() {
    if (was_enabled_) PyGC_Enable();
  }

 private:
  bool was_enabled_;
#endif
};

class ManyWords {
 public:
  ManyWords(const std::vector<Word>& words, std::vector<std::unique_ptr<Generator>>& generators, size_t workers,
            const WordForms* forms)
      : words_(words), generators_(generators), workers_(workers), forms_(forms), failed_at_(words.size()) {
    // Chunks small enough that every thread gets many, large enough that taking one
    // costs little.
    const size_t size = std::clamp<size_t>(words.size() / (16 * workers), 1, 64);
    chunks_ = std::vector<Chunk>((words.size() + size - 1) / size);
    for (size_t k = 0; k < chunks_.size(); ++k) {
      chunks_[k].first_word = k * size;
      chunks_[k].end_word = std::min(words.size(), (k + 1) * size);
    }
  }

  // Stops the helpers, if a failure of the calling thread left them running.
  ~ManyWords() {
    failed_at_ = 0;
    py::gil_scoped_release unlocked;
    for (std::thread& helper : helpers_) helper.join();
  }

  ManyWords(const ManyWords&) = delete;
  ManyWords& operator=(const ManyWords&) = delete;

  py::list run() {
    // Without a thread for a further Generator, the ones started take every chunk.
    try {
      for (size_t g = 1; g < workers_; ++g)
        helpers_.emplace_back([this, &generator = *generators_[g]] { generate_all(generator); });
    } catch (const std::system_error&) {
    }
    py::list lists(words_.size());
    for (Chunk& chunk : chunks_) {
      wait_for(chunk);
      convert(chunk, lists);
      if (chunk.failure) std::rethrow_exception(chunk.failure);
      // Ctrl-C (or any signal whose Python handler raises) ends the call here, as it
      // would end Python code; the destructor stops the other threads.
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
      // The chunk's texts are no longer needed.
      std::string().swap(chunk.texts);
      std::vector<uint32_t>().swap(chunk.text_ends);
    }
    return lists;
  }

 private:
  // The next chunk to generate, or NONE. Chunks after a failure are passed over
  // (marked done with no word generated).
  size_t take() {
    for (;;) {
      size_t k = next_chunk_++;
      if (k >= chunks_.size()) return NONE;
      if (chunks_[k].first_word <= failed_at_) return k;
      finish(chunks_[k]);
    }
  }

  void generate_all(Generator& generator) {
    for (size_t k; (k = take()) != NONE;) generate(chunks_[k], generator);
  }

  // Generates the words of the chunk, up to the first that fails or that comes after
  // a failure.
  void generate(Chunk& chunk, Generator& generator) {
    for (size_t i = chunk.first_word; i < chunk.end_word && i <= failed_at_; ++i) {
      const size_t counted = chunk.form_counts.size();
      try {
        chunk.form_counts.push_back(0);
        if (forms_ == nullptr) {
          generator.generate(words_[i].text.c_str(), LineSink(take_line, &chunk));
        } else {
          // The word read as the options ask, its forms written back.
          for (auto& [form, analysis] : forms_of_word(generator, words_[i].text.c_str(), *forms_))
            take_line(&chunk, form + "\t", analysis + "\n");
        }
      } catch (const char* message) {
        chunk.failure = std::make_exception_ptr(Message{message});
      } catch (...) {
        chunk.failure = std::current_exception();
      }
      if (!chunk.failure) continue;
      // The forms of the failing word written before its failure are never read.
      chunk.form_counts.resize(counted);
      for (size_t seen = failed_at_; i < seen && !failed_at_.compare_exchange_weak(seen, i);) {
      }
      break;
    }
    finish(chunk);
  }

  static void finish(Chunk& chunk) {
    chunk.done.store(true, std::memory_order_release);
    chunk.done.notify_one();
  }

  // Until the chunk is done, lets the interpreter's lock go and generates chunks not
  // yet taken, or waits.
  void wait_for(Chunk& chunk) {
    if (chunk.done.load(std::memory_order_acquire)) return;
    py::gil_scoped_release unlocked;
    while (!chunk.done.load(std::memory_order_acquire)) {
      if (size_t k = take(); k != NONE) {
        generate(chunks_[k], *generators_[0]);
        continue;
      }
      chunk.done.wait(false, std::memory_order_acquire);
    }
  }

  // Makes the lists of the chunk's generated words.
  void convert(const Chunk& chunk, py::list& lists) {
    CollectorPaused paused;
    size_t text = 0;
    uint32_t start = 0;
    auto next_text = [&](bool as_bytes) {
      uint32_t end = chunk.text_ends[text++];
      PyObject* object = new_text_object(std::string_view(chunk.texts.data() + start, end - start), as_bytes);
      start = end;
      return object;
    };
    for (size_t w = 0; w < chunk.form_counts.size(); ++w) {
      const size_t word = chunk.first_word + w;
      const bool as_bytes = words_[word].is_bytes;
      const uint32_t count = chunk.form_counts[w];
      py::list forms(count);
      for (uint32_t f = 0; f < count; ++f) {
        py::object form = py::reinterpret_steal<py::object>(next_text(as_bytes));
        py::object analysis = py::reinterpret_steal<py::object>(next_text(as_bytes));
        PyObject* pair = PyTuple_New(2);
        if (pair == nullptr) throw py::error_already_set();
        PyTuple_SET_ITEM(pair, 0, form.release().ptr());
        PyTuple_SET_ITEM(pair, 1, analysis.release().ptr());
        PyList_SET_ITEM(forms.ptr(), static_cast<Py_ssize_t>(f), pair);
      }
      PyList_SET_ITEM(lists.ptr(), static_cast<Py_ssize_t>(word), forms.release().ptr());
    }
  }

  const std::vector<Word>& words_;
  std::vector<std::unique_ptr<Generator>>& generators_;
  const size_t workers_;
  const WordForms* forms_;  // how words are read, or null to take them as they are
  std::vector<Chunk> chunks_;
  std::atomic<size_t> next_chunk_{0};
  // The first word known to have failed, or the word count.
  std::atomic<size_t> failed_at_;
  std::vector<std::thread> helpers_;
};

}  // namespace

py::list generate_words(const std::vector<Word>& words, std::vector<std::unique_ptr<Generator>>& generators,
                        size_t workers, const WordForms* forms) {
  ManyWords many(words, generators, workers, forms);
  return many.run();
}

}  // namespace morvane::python

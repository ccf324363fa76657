#include "generator/parallel_lines.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/messages.h"
#include "generator/command_line.h"
#include "generator/word_output.h"

namespace morvane {

namespace {

// Lines of input taken as one piece of work, with what generating them wrote.
struct Batch {
  static constexpr size_t MAX_LINES = 256;
  static constexpr size_t MAX_BYTES = 1 << 16;

  std::string lines;  // each line followed by a 0 byte
  size_t count = 0;
  size_t generated = 0;  // the lines before the first that failed, or all
  std::string output;
  bool done = false;
  // When a line failed: its message (a thrown text, copied, or another exception);
  // `output` then holds what was written before the throw.
  bool failed = false;
  std::string text;
  std::exception_ptr other;
};

// Generates the lines of a batch into its output, as the one-worker loop writes
// them, up to the first line that throws.
void generate_batch(Generator& generator, Batch& batch, const std::atomic<bool>& stopping) {
  const char* line = batch.lines.data();
  for (size_t i = 0; i < batch.count && !stopping.load(std::memory_order_relaxed); ++i) {
    try {
      write_word(generator, line, output_options, batch.output);
    } catch (const char* message) {
      batch.failed = true;
      batch.text = message;
      return;
    } catch (...) {
      batch.failed = true;
      batch.other = std::current_exception();
      return;
    }
    line += std::strlen(line) + 1;
    ++batch.generated;
  }
}

// The workers and the batches between the reader and the writer, both of which are
// the calling thread. Batches are handed out and written in input order; at most
// WINDOW batches per worker are read ahead of the one to be written next.
class Workers {
 public:
  Workers(std::unique_ptr<Generator> first, unsigned count) : first_(std::move(first)), count_(count) {}

  ~Workers() {
    stop_lines_ = true;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  bool run(LineReader& lines, FILE* output, size_t& lines_written) {
    lines_written_ = &lines_written;
    for (;;) {
      auto batch = read_batch(lines);
      if (batch == nullptr) break;
      hand_out(std::move(batch));
      const size_t window = WINDOW * std::max(count_, 1u);
      while (!batches_.empty() && (batches_.size() >= window || is_done(*batches_.front())))
        if (!write_next(output)) return false;
    }
    while (!batches_.empty())
      if (!write_next(output)) return false;
    return true;
  }

 private:
  // Deep enough that a worker the system stops for a while (on a busy machine)
  // holding the oldest batch does not leave the others without work at once.
  static constexpr size_t WINDOW = 8;

  // The next lines of the input, or null after its last one. Nothing is read once
  // the input has ended or failed.
  std::unique_ptr<Batch> read_batch(LineReader& lines) {
    if (input_ended_) return nullptr;
    auto batch = std::make_unique<Batch>();
    while (batch->count < Batch::MAX_LINES && batch->lines.size() < Batch::MAX_BYTES) {
      const char* line = lines.next();
      if (line == nullptr) {
        input_ended_ = true;
        break;
      }
      batch->lines.append(line);
      batch->lines.push_back(0);
      ++batch->count;
    }
    return batch->count == 0 ? nullptr : std::move(batch);
  }

  void hand_out(std::unique_ptr<Batch> batch) {
    // A further worker starts once there is a batch for it.
    if (threads_.size() < count_ && threads_.size() <= batches_.size()) start_worker();
    if (threads_.empty()) {
      // Not even one thread could be started: the lines are generated here.
      generate_batch(*first_, *batch, stop_lines_);
      batch->done = true;
    } else {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(batch.get());
    }
    batches_.push_back(std::move(batch));
    work_ready_.notify_one();
  }

  // Starts a worker, the first with the first Generator. When the system has no
  // thread for it, no further one is started and the workers already running (or
  // the calling thread, when there are none) take every batch.
  void start_worker() {
    try {
      if (threads_.empty()) {
        threads_.emplace_back([this] { work(*first_); });
        return;
      }
      threads_.emplace_back([this, transducers = first_->transducers()] {
        std::unique_ptr<Generator> own;
        try {
          own = std::make_unique<Generator>(transducers);
        } catch (...) {
          return;  // the other workers take the batches
        }
        work(*own);
      });
    } catch (const std::system_error&) {
      count_ = static_cast<unsigned>(threads_.size());
    }
  }

  void work(Generator& generator) {
    for (;;) {
      Batch* batch;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        batch = queue_.front();
        queue_.pop_front();
      }
      generate_batch(generator, *batch, stop_lines_);
      // The output waits in memory until the batches before it are written.
      batch->output.shrink_to_fit();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        batch->done = true;
      }
      batch_done_.notify_all();
    }
  }

  bool is_done(const Batch& batch) {
    std::lock_guard<std::mutex> lock(mutex_);
    return batch.done;
  }

  // Waits for the oldest batch and writes its output; throws the message of a line
  // that failed after writing the lines before it. False when the write failed.
  bool write_next(FILE* output) {
    std::unique_ptr<Batch> batch = std::move(batches_.front());
    batches_.pop_front();
    {
      std::unique_lock<std::mutex> lock(mutex_);
      batch_done_.wait(lock, [&] { return batch->done; });
    }
    std::fwrite(batch->output.data(), 1, batch->output.size(), output);
    if (std::ferror(output)) return false;
    *lines_written_ += batch->generated;
    if (batch->failed) {
      stop_lines_ = true;
      if (batch->other) std::rethrow_exception(batch->other);
      thread_local std::string message;
      throw_formatted(message, "%s", batch->text.c_str());
    }
    return true;
  }

  std::unique_ptr<Generator> first_;
  unsigned count_;  // the most workers to start
  // The batches read and not yet written, oldest first, and whether the input has
  // ended (both for the calling thread only).
  std::deque<std::unique_ptr<Batch>> batches_;
  bool input_ended_ = false;
  size_t* lines_written_ = nullptr;

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable batch_done_;
  std::deque<Batch*> queue_;  // batches not taken by a worker yet, oldest first
  bool stopping_ = false;
  // Set when the run ends early: workers leave the rest of their batches.
  std::atomic<bool> stop_lines_{false};
  std::vector<std::thread> threads_;
};

}  // namespace

bool generate_in_parallel(std::unique_ptr<Generator> first, unsigned workers, LineReader& lines, FILE* output,
                          size_t& lines_written) {
  Workers pool(std::move(first), workers);
  return pool.run(lines, output, lines_written);
}

}  // namespace morvane

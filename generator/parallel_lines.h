#pragma once
// The line loop with several workers. Each worker has a Generator of its own (its
// own transducers and workspace), so the workers share only the batches of lines
// they take and the morphology's arc index, which is only read; the output is, byte
// for byte, what one Generator writes taking the lines in input order.
#include <cstdio>
#include <memory>
#include <string>

#include "generator/generator.h"
#include "generator/line_reader.h"

namespace morvane {

// The bytes of the two transducer files, from which every worker reads its own
// Generator exactly as it would read the files.
class TransducerBytes {
 public:
  // Reads both open files from their positions to their ends (a read error ends a
  // file early, where reading it directly would also have stopped).
  TransducerBytes(FILE* morphology_file, FILE* suffix_file);

  // A Generator read from the bytes; throws what reading the files would throw.
  // With `morphology_arcs` (the index of a Generator loaded from these bytes) it
  // shares that index instead of making its own.
  std::unique_ptr<Generator> load(std::shared_ptr<const ArcIndex> morphology_arcs = nullptr) const;

 private:
  std::string morphology_;
  std::string suffix_;
};

// Generates every line of `lines` with up to `workers` workers: the first with
// `first`, each further one, started once there is work for it, with a Generator
// loaded from `bytes` in its own thread (a worker that cannot load one takes no
// work); the bytes are released once no further worker needs them. Writes to `output` the forms of each line, or "no
// result for "<line>"", in input order, counting in `lines_written` the lines whose output is written. Stops at the
// first line for which a message is thrown and throws it again, as the one-worker loop would, once the output of every
// line before it is written. Returns false as soon as writing the output failed, true when every line read has been
// written (`lines` tells whether the input was read to its end).
bool generate_in_parallel(std::unique_ptr<Generator> first, std::shared_ptr<const TransducerBytes> bytes,
                          unsigned workers, LineReader& lines, FILE* output, size_t& lines_written);

}  // namespace morvane

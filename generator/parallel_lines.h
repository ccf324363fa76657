#pragma once
// The line loop with several workers. Each worker has a Generator of its own over
// the transducers of the first one, which they all share and only read (see
// generator/shared_transducers.h); besides them the workers share only the batches
// of lines they take. The output is, byte for byte, what one Generator writes
// taking the lines in input order.
#include <cstdio>
#include <memory>

#include "generator/generator.h"
#include "generator/line_reader.h"

namespace morvane {

// Generates every line of `lines` with up to `workers` workers: the first with
// `first`, each further one, started once there is work for it, with a Generator of
// its own over first's transducers, made in its thread (a worker that cannot make
// one takes no work). Writes to `output` the forms of each line, or "no result for
// "<line>"", in input order, counting in `lines_written` the lines whose output is
// written. Stops at the first line for which a message is thrown and throws it
// again, as the one-worker loop would, once the output of every line before it is
// written. Returns false as soon as writing the output failed, true when every
// line read has been written (`lines` tells whether the input was read to its end).
bool generate_in_parallel(std::unique_ptr<Generator> first, unsigned workers, LineReader& lines, FILE* output,
                          size_t& lines_written);

}  // namespace morvane

#pragma once
// The generator's run after the command line has opened both transducer files.
#include <cstdio>

namespace morvane {

// Loads the transducers, closes their files, opens the input (third argument, else
// standard input) and the output (fourth argument, else standard output), and
// writes the forms of every input line, or "no result for "<line>"" when it has
// none. Returns the exit status: 0 when the whole input was read and every line
// written, 1 after a reported error. An output file that is one of the inputs is
// refused before it is opened; one that names a regular file is replaced only by
// a complete output, so a failed run leaves what the path held.
int run_generator(FILE* morphology_file, FILE* suffix_file, int argc, char** argv);

}  // namespace morvane

#pragma once
// The short road of a word whose composition accepts one Label sequence: its
// minimal form is a chain, whose enumeration writes one line, the texts of that
// sequence. Most words of a real morphology have one form, and their line is
// read off the composition at once, without minimising it.
#include <optional>
#include <vector>

#include "core/transducer.h"
#include "generator/enumerate.h"

namespace morvane {

// The buffers of write_single_path, kept by the caller from one word to the next.
struct SinglePathScratch {
  struct Frame {
    Node* node;
    ArcIterator arcs;
  };
  std::vector<Frame> frames;         // of a search for a final node
  std::vector<const Node*> current;  // the nodes that the sequence so far reaches
  std::vector<const Node*> next;
  std::vector<Label> leaving;  // the Labels of the arcs that leave them
  std::vector<Label> labels;   // the sequence so far
  CharacterTexts texts;        // of the line written
};

// When `composed` accepts exactly one Label sequence (Label 0 is no member of a
// sequence) and its texts fit the enumeration limit, writes to output the line that
// enumerating its minimal form in two-column mode writes, and returns true; when it
// accepts none, writes nothing and returns false. Otherwise (several sequences, a
// cycle anywhere, a text too long, a set of nodes too large to follow cheaply)
// writes nothing and returns nothing: the caller takes the full road. Advances
// composed's generation counter three times and overwrites the marks of nodes.
std::optional<bool> write_single_path(Transducer& composed, LineSink output, SinglePathScratch& scratch);

// write_single_path for the words of a run, tried on every word while it is taken
// by at least one in eight of the words tried, and on one word in sixteen while it
// is not (words with several forms each, say), where the try would only cost time.
// The lines are the same either way.
class SinglePathRoad {
 public:
  std::optional<bool> write(Transducer& composed, LineSink output);

 private:
  static constexpr unsigned WINDOW = 64;  // tries between two decisions
  static constexpr unsigned STRIDE = 16;  // one word in this many is tried when the road does not pay

  SinglePathScratch scratch_;
  unsigned words_ = 0;
  unsigned tried_ = 0;
  unsigned taken_ = 0;
  unsigned stride_ = 1;
};

}  // namespace morvane

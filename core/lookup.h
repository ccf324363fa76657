#pragma once
// Looking words up in a transducer: each word is walked through the transducer
// directly, depth first, so that mapping a list of words builds no transducer per
// word. The strings found are the ones analyse_string and generate_from_string
// write for the same word (which compose, project and minimise instead).
//
// Flag diacritics (core/flag_diacritics.h) are honoured: a flag on the side that an
// arc reads makes the arc read nothing and lets the path go on only where the flag
// succeeds on the settings of the path so far; a flag on the side it writes is
// written as nothing. Without flags, every arc reads and writes its symbols.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/flag_diacritics.h"
#include "core/transducer.h"

namespace morvane {

// The side a lookup reads its words on. ANALYSIS reads a word on the right side
// and gives left-side strings, as analyse_string does; GENERATION reads the left
// side and gives right-side strings, as generate_from_string does.
enum class LookupDirection { ANALYSIS, GENERATION };
using enum LookupDirection;

class Lookup {
 public:
  // Reads the nodes reachable from t's root into arrays of its own (one walk over
  // t, which advances its generation counter and leaves `forward` set) and takes
  // t's symbols. Later changes of t are not seen; t may be deleted.
  Lookup(const Transducer& t, LookupDirection direction);

  // The strings that t pairs with `word`, each once, in byte order; they stay valid
  // until the next call. The word is read in the extended notation with t's
  // symbols, exactly as analyse_string reads it (a byte t lacks is a symbol of its
  // own). Throws the notation's messages, "a NUL byte cannot stand in a word", and
  // the too-long message of generate_string for a result of OUTPUT_BUFFER_SIZE
  // characters or more.
  const std::vector<std::string_view>& find(std::string_view word);

  // False when the last word has infinitely many results: a cycle that adds to the
  // result without reading the word was then followed once and cut, and only the
  // strings found up to the cut were given.
  bool complete() const { return complete_; }

 private:
  // A node of t, by its number. Its arcs are those from first_arc to end_arc: first
  // those that read nothing, then the others ordered by the Character they read.
  struct State {
    uint32_t first_arc;
    uint32_t first_reading;  // the first arc that reads a Character
    uint32_t end_arc;
    uint32_t last_frame;  // scratch of find: the node's frame nearest the top of the stack, or NONE
    bool final;
  };
  // What an arc reads (0 for nothing), what it writes (0 for nothing) and where it
  // leads.
  struct Arc {
    Character input;
    Character output;
    uint32_t target;
  };
  // A node on the path of the walk.
  struct Frame {
    uint32_t node;
    uint32_t position;     // Characters of the word read
    uint32_t text_length;  // length of the result text so far
    FlagStates::Id flags;  // the flag settings of the path (START without flags)
    uint32_t next_arc;     // the next arc to follow
    uint32_t end;          // the end of the arcs being followed
    uint32_t previous;     // the frame of the same node further down the stack, or NONE
    bool reading;          // the arcs that read the word's next Character are being followed
    bool repeated;         // the frame returns to a node at the same position on a longer text
    bool found;            // a result was found at or below the frame
    bool cut;              // a cycle through the frame was cut
  };
  static constexpr uint32_t NONE = UINT32_MAX;

  // Reads the word into input_; throws as described at find.
  void read_word(std::string_view word);
  // Pushes the frame of node at position with text_length and flag settings, unless
  // the cycle guard cuts it there.
  void enter(uint32_t node, uint32_t position, uint32_t text_length, FlagStates::Id flags);
  void leave();

  LookupDirection direction_;
  std::vector<State> states_;
  std::vector<Arc> arcs_;
  // By Character: the offset and length in texts_ of its text, for those that arcs write.
  std::vector<std::pair<uint32_t, uint32_t>> outputs_;
  std::string texts_;  // the text of every Character an arc writes
  Alphabet symbols_;   // t's symbols, plus every byte a word brought in
  // By arc: the flag (a number of t's flag table) that it applies, or
  // FlagTable::NOT_A_FLAG; empty when t has no flags.
  std::vector<uint32_t> arc_flags_;
  std::unique_ptr<FlagStates> flag_states_;  // null when t has no flags

  // Scratch of one find.
  std::string word_;
  std::vector<Character> input_;
  std::vector<Frame> stack_;
  std::string text_;  // the result text of the path to the top frame
  std::string found_text_;
  std::vector<std::pair<uint32_t, uint32_t>> found_;  // offset and length in found_text_
  std::vector<std::string_view> results_;
  bool complete_ = true;
};

}  // namespace morvane

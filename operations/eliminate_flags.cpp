/*
 * Builds the product of a transducer's nodes with the flag settings that reach them, using a
 * worklist instead of recursion. The images table gives each place its one result node. A place is
 * pushed only when it is first entered there, so cycles close on existing nodes and no image gets
 * its arcs twice.
 */
#include "operations/eliminate_flags.h"

#include <string>
#include <utility>

#include "core/flag_diacritics.h"
#include "core/hash_table.h"
#include "core/messages.h"

namespace morvane {

namespace {

// A node of t and a flag setting that reaches it.
using Place = std::pair<const Node*, FlagStates::Id>;

struct PlaceHash {
  size_t operator()(const Place& p) const {
    // The multiplication binds tighter than the exclusive-or, so the setting's id is mixed in
    // after the address is spread.
    uint64_t h = (reinterpret_cast<uintptr_t>(p.first) >> 3) * 0x9E3779B97F4A7C15ull ^ p.second;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

[[noreturn]] void refuse_arc(const Alphabet& alphabet, Label l) {
  thread_local std::string message;
  std::string text = alphabet.label_text(l);
  throw_formatted(message,
                  "the arc %s holds a flag diacritic on one side only or two different ones, which cannot be "
                  "eliminated; a flag stands on both sides of its arc",
                  text.c_str());
}

}  // namespace

std::unique_ptr<Transducer> eliminate_flags(const Transducer& t, const std::vector<std::string>* features) {
  auto table = std::make_shared<const FlagTable>(t.alphabet, features);
  // A null features gives an empty list here, so nothing is checked.
  for (const std::string& feature : features != nullptr ? *features : std::vector<std::string>())
    if (!table->has_feature(feature)) {
      thread_local std::string message;
      throw_formatted(message, "no flag diacritic has the feature %s", feature.c_str());
    }
  FlagStates states(table);
  auto result = std::make_unique<Transducer>();
  result->alphabet.insert_symbols(t.alphabet);
  for (Label l : t.alphabet.label_set)
    if (!table->is_flag(left_of(l)) && !table->is_flag(right_of(l))) result->alphabet.label_set.insert(l);

  HashTable<Place, Node*, PlaceHash> images(100);
  std::vector<std::pair<Place, Node*>> pending;
  images.insert({&t.root, FlagStates::START}, &result->root);
  pending.push_back({{&t.root, FlagStates::START}, &result->root});
  while (!pending.empty()) {
    auto [place, image] = pending.back();
    pending.pop_back();
    image->final = place.first->final;
    for (ArcIterator it(place.first->arcs, ALL_ARCS); !it.done(); it.advance()) {
      Label l = it->label;
      uint32_t left = table->flag_of(left_of(l));
      FlagStates::Id flags = place.second;
      if (left != FlagTable::NOT_A_FLAG || table->is_flag(right_of(l))) {
        // Past this test both sides are the same flag, so applying left alone covers the arc.
        if (left_of(l) != right_of(l)) refuse_arc(t.alphabet, l);
        flags = states.apply(flags, left);
        // Skipping before the insertion keeps failed settings from ever getting a node.
        if (flags == FlagStates::FAILED) continue;
        l = 0;
      }
      // A node reached under two settings gets two images; the null placeholder must be filled
      // before the arc below uses it.
      auto [target, fresh] = images.insert({it->target, flags}, nullptr);
      if (fresh) {
        *target = result->new_node();
        pending.push_back({{it->target, flags}, *target});
      }
      image->arcs.add_arc(l, *target, *result);
    }
  }
  return result;
}

}  // namespace morvane

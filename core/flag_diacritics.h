#pragma once
// Flag diacritics: symbols that read and write nothing, but let a path through only
// where the feature settings made along it agree. A flag is a symbol whose name is
// @OP.FEATURE.VALUE@ or @OP.FEATURE@ (FEATURE and VALUE not empty, without '.' or
// '@'); what makes a symbol a flag is its name alone. A path is valid when its flags,
// taken in order from the start with every feature unset, all succeed:
//   @P.F.V@  sets F to V;               @N.F.V@  sets F to "not V";
//   @C.F@    clears F (unset again);
//   @R.F.V@  succeeds where F is V;     @R.F@    where F is set (to V or "not V");
//   @D.F.V@  fails where F is V or "not W" for a W other than V;
//   @D.F@    fails where F is set;
//   @U.F.V@  succeeds where F is unset, V, or "not W" for a W other than V, and then
//            sets F to V;
//   @E.F.G@  succeeds where the features F and G have the same setting.
// These are the rules of foma's flookup, including its reading of @D.F.V@ after a
// negative setting and its @E@ flags.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/hash_table.h"
#include "core/types.h"

namespace morvane {

enum class FlagOperator : uint8_t { SET, SET_NOT, CLEAR, REQUIRE, DISALLOW, UNIFY, EQUAL };

// The parts of a flag's name.
struct FlagDiacritic {
  FlagOperator op;
  std::string_view feature;
  std::string_view value;  // empty for @R.F@, @D.F@ and @C.F@; the second feature of @E.F.G@
};

// The flag a symbol name spells, or nothing for a name that is no flag.
std::optional<FlagDiacritic> parse_flag_diacritic(std::string_view name);
inline bool is_flag_diacritic(std::string_view name) { return parse_flag_diacritic(name).has_value(); }
// Whether some symbol of the Alphabet is a flag.
bool has_flag_diacritics(const Alphabet& alphabet);

// The flags among the symbols of an Alphabet, numbered from 0, with their features
// and values numbered too. Made once for a transducer and only read afterwards, so
// threads may share one.
class FlagTable {
 public:
  static constexpr uint32_t NOT_A_FLAG = UINT32_MAX;

  // The flags of every symbol of `alphabet`; with `features`, only those whose
  // feature (both features, for @E.F.G@) is among them: the others stay ordinary
  // symbols.
  explicit FlagTable(const Alphabet& alphabet, const std::vector<std::string>* features = nullptr);

  struct Flag {
    FlagOperator op;
    uint32_t feature;
    // A value number from 1 (0: none); the second feature's number for EQUAL.
    uint32_t value;
  };

  bool empty() const { return flags_.empty(); }
  size_t size() const { return flags_.size(); }
  size_t feature_count() const { return feature_names_.size(); }
  // Whether some flag of the table has the feature.
  bool has_feature(std::string_view feature) const;
  // The number of the flag that c is, or NOT_A_FLAG.
  uint32_t flag_of(Character c) const {
    uint16_t number = by_character_[c];
    return number == NO_FLAG ? NOT_A_FLAG : number;
  }
  bool is_flag(Character c) const { return flag_of(c) != NOT_A_FLAG; }
  const Flag& flag(uint32_t number) const { return flags_[number]; }

 private:
  std::vector<Flag> flags_;
  // The number of each Character's flag, or NO_FLAG (there are fewer flags than
  // Characters).
  static constexpr uint16_t NO_FLAG = UINT16_MAX;
  std::vector<uint16_t> by_character_ = std::vector<uint16_t>(UINT16_MAX + 1, NO_FLAG);
  std::vector<std::string> feature_names_;
  std::vector<std::string> value_names_;
};

// The settings of every feature that paths reach, each numbered once: a setting is
// a number per feature, 0 for unset, +v for set to the value v, -v for "not v".
// What a flag does to a numbered setting is remembered, so that following a flag
// costs one look-up. Used by one thread at a time; the table may be shared by the
// states of several threads.
class FlagStates {
 public:
  using Id = uint32_t;
  static constexpr Id START = 0;  // every feature unset
  static constexpr Id FAILED = UINT32_MAX;

  explicit FlagStates(std::shared_ptr<const FlagTable> table);

  // The setting that `flag` (a number of the table) leaves after `state`, or FAILED
  // where the flag does not succeed.
  Id apply(Id state, uint32_t flag);
  // How many settings have been numbered.
  size_t size() const { return settings_.size() / width_; }

 private:
  // The number of a setting, numbering it when it is new.
  Id number(const std::vector<int32_t>& setting);

  std::shared_ptr<const FlagTable> table_;
  size_t width_;  // numbers per setting (at least 1, so that settings are counted)
  std::vector<int32_t> settings_;
  HashTable<std::string, Id, NameHash> numbers_;
  HashTable<uint64_t, Id, IdentityHash> applied_;
  // The last results looked up, by a hash of (setting, flag): most flag steps of a
  // word repeat one of them.
  struct Recent {
    uint64_t key = UINT64_MAX;
    Id result = FAILED;
  };
  static constexpr int RECENT_BITS = 10;
  std::vector<Recent> recent_ = std::vector<Recent>(size_t{1} << RECENT_BITS);
  std::vector<int32_t> scratch_;
};

}  // namespace morvane

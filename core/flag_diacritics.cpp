/*
 * Parses symbol names into flags and runs those flags over numbered feature settings. The table
 * constructor gives each accepted flag, its feature and its value a small number. FlagStates then
 * works on these numbers alone: it numbers the all-unset setting first, as START, and each apply()
 * leads from one numbered setting to another or to FAILED, remembering the result.
 */
#include "core/flag_diacritics.h"

#include <algorithm>
#include <utility>

namespace morvane {

namespace {

// The operator of a flag's letter, and whether it takes a value (3), none (2), or
// either.
struct OperatorSpelling {
  char letter;
  FlagOperator op;
  bool without_value;
  bool with_value;
};

constexpr OperatorSpelling OPERATORS[] = {
    {'P', FlagOperator::SET, false, true},     {'N', FlagOperator::SET_NOT, false, true},
    {'C', FlagOperator::CLEAR, true, false},   {'R', FlagOperator::REQUIRE, true, true},
    {'D', FlagOperator::DISALLOW, true, true}, {'U', FlagOperator::UNIFY, false, true},
    {'E', FlagOperator::EQUAL, false, true},
};

bool is_part(std::string_view part) { return !part.empty() && part.find_first_of(".@") == std::string_view::npos; }

// The number of name in names (from 1), entering it when it is new.
uint32_t number_of(std::vector<std::string>& names, std::string_view name) {
  // The position gives the number, so names are only ever appended. The caller takes 1 off for
  // features, which serve as indexes; values keep counting from 1, leaving 0 for unset and the
  // minus sign for "not".
  auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) found = names.emplace(names.end(), name);
  return static_cast<uint32_t>(found - names.begin()) + 1;
}

bool named(const std::vector<std::string>* features, std::string_view feature) {
  return features == nullptr || std::find(features->begin(), features->end(), feature) != features->end();
}

}  // namespace

std::optional<FlagDiacritic> parse_flag_diacritic(std::string_view name) {
  if (name.size() < 5 || name.front() != '@' || name.back() != '@' || name[2] != '.') return std::nullopt;
  const OperatorSpelling* spelling = nullptr;
  for (const OperatorSpelling& s : OPERATORS)
    if (s.letter == name[1]) spelling = &s;
  if (spelling == nullptr) return std::nullopt;
  // For @P.F.V@, of size 7, this is the 3 characters from index 3, F.V, split at the first dot. A
  // further dot stays in the value, where is_part refuses it. Both parts are views into name.
  std::string_view rest = name.substr(3, name.size() - 4);
  size_t dot = rest.find('.');
  std::string_view feature = rest.substr(0, dot);
  std::string_view value = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  if (!is_part(feature)) return std::nullopt;
  if (dot == std::string_view::npos ? !spelling->without_value : !spelling->with_value || !is_part(value))
    return std::nullopt;
  return FlagDiacritic{spelling->op, feature, value};
}

bool has_flag_diacritics(const Alphabet& alphabet) {
  bool found = false;
  alphabet.for_each_symbol([&](Character, std::string_view name) { found = found || is_flag_diacritic(name); });
  return found;
}

FlagTable::FlagTable(const Alphabet& alphabet, const std::vector<std::string>* features) {
  alphabet.for_each_symbol([&](Character c, std::string_view name) {
    std::optional<FlagDiacritic> flag = parse_flag_diacritic(name);
    if (!flag || !named(features, flag->feature)) return;
    bool equal = flag->op == FlagOperator::EQUAL;
    if (equal && !named(features, flag->value)) return;
    Flag entry{flag->op, number_of(feature_names_, flag->feature) - 1, 0};
    // The second name of @E.F.G@ joins the feature list, so here value is a feature index from 0,
    // not a value number.
    if (equal)
      entry.value = number_of(feature_names_, flag->value) - 1;
    else if (!flag->value.empty())
      entry.value = number_of(value_names_, flag->value);
    by_character_[c] = static_cast<uint16_t>(flags_.size());
    flags_.push_back(entry);
  });
}

bool FlagTable::has_feature(std::string_view feature) const {
  return std::find(feature_names_.begin(), feature_names_.end(), feature) != feature_names_.end();
}

FlagStates::FlagStates(std::shared_ptr<const FlagTable> table)
    : table_(std::move(table)), width_(std::max<size_t>(table_->feature_count(), 1)), numbers_(53), applied_(193) {
  number(std::vector<int32_t>(width_, 0));
}

FlagStates::Id FlagStates::number(const std::vector<int32_t>& setting) {
  std::string key(reinterpret_cast<const char*>(setting.data()), setting.size() * sizeof(int32_t));
  // size() is taken before the setting is appended, so a new id is also its place: id n owns the
  // width_ numbers from n * width_.
  auto [id, fresh] = numbers_.insert(key, static_cast<Id>(size()));
  if (fresh) settings_.insert(settings_.end(), setting.begin(), setting.end());
  return *id;
}

FlagStates::Id FlagStates::apply(Id state, uint32_t flag) {
  uint64_t key = uint64_t{state} << 32 | flag;
  // The top RECENT_BITS bits of the product choose the slot. An unused slot's key is all ones,
  // which would need FAILED as the state, so no real step matches it.
  Recent& recent = recent_[(key * 0x9E3779B97F4A7C15ull) >> (64 - RECENT_BITS)];
  if (recent.key == key) return recent.result;
  if (const Id* known = applied_.find(key)) {
    recent = {key, *known};
    return *known;
  }
  const FlagTable::Flag& f = table_->flag(flag);
  // Works on a copy, because the stored setting must keep its meaning for its id. The state must
  // be a numbered one, not FAILED.
  scratch_.assign(settings_.begin() + static_cast<ptrdiff_t>(state * width_),
                  settings_.begin() + static_cast<ptrdiff_t>((state + 1) * width_));
  int32_t& setting = scratch_[f.feature];
  auto value = static_cast<int32_t>(f.value);
  // "not W" for some W other than the flag's value.
  bool other_negative = setting < 0 && setting != -value;
  bool succeeds = true;
  switch (f.op) {
    case FlagOperator::SET:
      setting = value;
      break;
    case FlagOperator::SET_NOT:
      setting = -value;
      break;
    case FlagOperator::CLEAR:
      setting = 0;
      break;
    case FlagOperator::REQUIRE:
      succeeds = value == 0 ? setting != 0 : setting == value;
      break;
    case FlagOperator::DISALLOW:
      // With value 2, the settings 0, 1 and -2 succeed; 2 and -3 fail.
      succeeds = value == 0 ? setting == 0 : setting != value && !other_negative;
      break;
    case FlagOperator::UNIFY:
      // With value 2, the settings 0, 2 and -3 succeed; 1 and -2 fail. Overwriting after a failure
      // is harmless, as the copy is then dropped.
      succeeds = setting == 0 || setting == value || other_negative;
      setting = value;
      break;
    case FlagOperator::EQUAL:
      // Settings of two features can be compared because all features draw their value numbers
      // from one list.
      succeeds = setting == scratch_[f.value];
      break;
  }
  Id result = succeeds ? number(scratch_) : FAILED;
  applied_.insert(key, result);
  recent = {key, result};
  return result;
}

}  // namespace morvane

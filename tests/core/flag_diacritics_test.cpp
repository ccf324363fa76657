/*
 * Checks how flag diacritics, symbols such as @P.F.V@, are recognised by name, split into
 * operator, feature and value, and applied along a path. The path tests enter flag names into an
 * Alphabet, build a FlagTable from it and give that to a FlagStates, which turns a state and a
 * flag into the next state. A path starts at START and is valid if no flag on it leads to FAILED.
 * The rows try the operators on features that are unset, set to a value or set to "not" a value.
 * The last test restricts a table to a list of features.
 */
#include "core/flag_diacritics.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/named_case.h"

namespace morvane::test {
namespace {

TEST(FlagNames, FlagsAreTheNamesFomaTakesAsFlags) {
  struct Case {
    const char* name;
    bool flag;
  };
  // The number of parts allowed depends on the operator: P, N, U and E need two after the letter,
  // C takes a feature alone, and R and D accept either form. Empty parts, a further dot, a
  // lower-case operator and text outside the enclosing @ signs are refused, while a space, hyphen
  // or colon within a part is accepted.
  for (Case c : std::vector<Case>{
           {"@P.F.V@", true},    {"@N.F.V@", true},    {"@C.F@", true},
           {"@R.F.V@", true},    {"@R.F@", true},      {"@D.F.V@", true},
           {"@D.F@", true},      {"@U.F.V@", true},    {"@E.F.G@", true},
           {"@P.NUM.SG@", true}, {"@P.F.V W@", true},  {"@P.F-1.V_2:x@", true},
           {"@P.F@", false},     {"@N.F@", false},     {"@U.F@", false},
           {"@E.F@", false},     {"@C.F.V@", false},   {"@R.F.V.X@", false},
           {"@P..V@", false},    {"@P.F.@", false},    {"@R..@", false},
           {"@C.@", false},      {"@p.F.V@", false},   {"@X.F.V@", false},
           {"@P.F.V", false},    {"P.F.V@", false},    {"@@", false},
           {"@P.F.V@@", false},  {"<@P.F.V@>", false}, {"@_EPSILON_SYMBOL_@", false},
       })
    EXPECT_EQ(is_flag_diacritic(c.name), c.flag) << c.name;
}

TEST(FlagNames, GiveTheirParts) {
  std::optional<FlagDiacritic> set = parse_flag_diacritic("@P.NUM.SG@");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->op, FlagOperator::SET);
  EXPECT_EQ(set->feature, "NUM");
  EXPECT_EQ(set->value, "SG");
  std::optional<FlagDiacritic> clear = parse_flag_diacritic("@C.NUM@");
  ASSERT_TRUE(clear);
  EXPECT_EQ(clear->op, FlagOperator::CLEAR);
  // @C.NUM@ has no value part, which shows as an empty string.
  EXPECT_EQ(clear->value, "");
}

// A sequence of flags on one path and whether the path is valid. The expectations
// are what foma's flookup gives for the same flags.
struct PathCase : NamedCase {
  // The names are read with >>, which splits at white space, so a flag whose value contains a
  // space cannot be used in these rows.
  const char* flags;  // names separated by spaces
  bool valid;
};

class FlagPaths : public testing::TestWithParam<PathCase> {};

TEST_P(FlagPaths, SucceedAsFlookupLetsThemThrough) {
  const PathCase& c = GetParam();
  Alphabet alphabet;
  std::vector<Character> path;
  std::istringstream names(c.flags);
  // add_symbol returns the same code for a repeated name, so a flag may occur twice on a path. The
  // names go in before the table is built, because the table finds its flags in the alphabet.
  for (std::string name; names >> name;) path.push_back(alphabet.add_symbol(name.c_str()));
  auto shared = std::make_shared<const FlagTable>(alphabet);
  const FlagTable& table = *shared;
  FlagStates states(shared);
  FlagStates::Id state = FlagStates::START;
  for (Character flag : path) {
    ASSERT_TRUE(table.is_flag(flag));
    // FAILED is final and is never passed to apply. For "@P.F.W@ @R.F.V@" the first flag gives a
    // state where F is W, the second gives FAILED, and a later flag would only be checked for
    // being in the table.
    if (state != FlagStates::FAILED) state = states.apply(state, table.flag_of(flag));
  }
  EXPECT_EQ(state != FlagStates::FAILED, c.valid) << c.flags;
  // A second pass takes the remembered results and agrees.
  FlagStates::Id again = FlagStates::START;
  for (Character flag : path)
    if (again != FlagStates::FAILED) again = states.apply(again, table.flag_of(flag));
  // The ids themselves are compared, so the same flags applied from START must lead to the same
  // state, not merely to the same verdict.
  EXPECT_EQ(again, state);
}

// Each row becomes a test of its own, named by its first string, and googletest requires those
// names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Semantics, FlagPaths,
    testing::Values(
        // Every test on an unset feature.
        PathCase{{"RequireValueUnset"}, "@R.F.V@", false}, PathCase{{"RequireUnset"}, "@R.F@", false},
        PathCase{{"DisallowValueUnset"}, "@D.F.V@", true}, PathCase{{"DisallowUnset"}, "@D.F@", true},
        PathCase{{"UnifyUnset"}, "@U.F.V@", true}, PathCase{{"EqualUnset"}, "@E.F.G@", true},
        // After a positive setting.
        PathCase{{"RequireSameValue"}, "@P.F.V@ @R.F.V@", true},
        PathCase{{"RequireOtherValue"}, "@P.F.W@ @R.F.V@", false}, PathCase{{"RequireSet"}, "@P.F.V@ @R.F@", true},
        PathCase{{"DisallowSameValue"}, "@P.F.V@ @D.F.V@", false},
        PathCase{{"DisallowOtherValue"}, "@P.F.W@ @D.F.V@", true}, PathCase{{"DisallowSet"}, "@P.F.V@ @D.F@", false},
        PathCase{{"UnifySameValue"}, "@P.F.V@ @U.F.V@", true}, PathCase{{"UnifyOtherValue"}, "@P.F.W@ @U.F.V@", false},
        // After a negative setting: "not W" counts as set; @R.F.V@ never holds.
        PathCase{{"RequireValueAfterNotSame"}, "@N.F.V@ @R.F.V@", false},
        PathCase{{"RequireValueAfterNotOther"}, "@N.F.W@ @R.F.V@", false},
        PathCase{{"RequireSetAfterNot"}, "@N.F.V@ @R.F@", true},
        PathCase{{"DisallowSetAfterNot"}, "@N.F.V@ @D.F@", false},
        PathCase{{"DisallowValueAfterNotSame"}, "@N.F.V@ @D.F.V@", true},
        // foma fails @D.F.V@ after "not W": F may still be V.
        PathCase{{"DisallowValueAfterNotOther"}, "@N.F.W@ @D.F.V@", false},
        PathCase{{"UnifyAfterNotSame"}, "@N.F.V@ @U.F.V@", false},
        PathCase{{"UnifyAfterNotOther"}, "@N.F.W@ @U.F.V@", true},
        // Unification sets the value; clearing unsets it.
        PathCase{{"UnifyThenRequire"}, "@N.F.W@ @U.F.V@ @R.F.V@", true},
        PathCase{{"UnifyThenDisallowOther"}, "@N.F.W@ @U.F.V@ @D.F.W@", true},
        PathCase{{"UnifyTwice"}, "@U.F.V@ @U.F.V@", true}, PathCase{{"UnifyTwoValues"}, "@U.F.V@ @U.F.W@", false},
        PathCase{{"ClearThenDisallow"}, "@P.F.V@ @C.F@ @D.F@", true},
        PathCase{{"ClearThenRequire"}, "@P.F.V@ @C.F@ @R.F@", false},
        PathCase{{"SetAgain"}, "@P.F.V@ @P.F.W@ @R.F.W@", true},
        PathCase{{"FeaturesApart"}, "@P.F.V@ @P.G.W@ @R.F.V@ @R.G.W@ @D.H@", true},
        // Equality compares two features' settings, signs included.
        PathCase{{"EqualSameSettings"}, "@P.F.V@ @P.G.V@ @E.F.G@", true},
        PathCase{{"EqualOtherSettings"}, "@P.F.V@ @P.G.W@ @E.F.G@", false},
        PathCase{{"EqualOneUnset"}, "@P.F.V@ @E.F.G@", false},
        PathCase{{"EqualNegatives"}, "@N.F.V@ @N.G.V@ @E.F.G@", true},
        PathCase{{"EqualSignsDiffer"}, "@P.F.V@ @N.G.V@ @E.F.G@", false}),
    case_name);

TEST(FlagTables, NameOnlyTheFlagsOfTheFeaturesGiven) {
  Alphabet alphabet;
  Character set = alphabet.add_symbol("@P.F.V@");
  Character other = alphabet.add_symbol("@P.G.V@");
  Character equal = alphabet.add_symbol("@E.F.G@");
  Character tag = alphabet.add_symbol("<N>");
  FlagTable all(alphabet);
  // The three flags count; <N> and epsilon are in the alphabet but not in the table.
  EXPECT_EQ(all.size(), 3u);
  EXPECT_FALSE(all.is_flag(tag));
  std::vector<std::string> only_f{"F"};
  FlagTable some(alphabet, &only_f);
  EXPECT_TRUE(some.is_flag(set));
  EXPECT_FALSE(some.is_flag(other));
  // @E.F.G@ is left out although F is listed, because it also depends on G, which is not.
  EXPECT_FALSE(some.is_flag(equal));
  EXPECT_TRUE(FlagTable(Alphabet()).empty());
}

}  // namespace
}  // namespace morvane::test

#include "operations/recode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/algebra_fixtures.h"
#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

using test::accepted;
using test::add_path;

// A transducer whose symbols have the given codes, accepting the path of labels.
void build(Transducer& t, std::initializer_list<std::pair<const char*, Character>> codes, const char* labels) {
  for (auto [name, code] : codes) t.alphabet.define_symbol(name, code);
  add_path(t, labels);
}

TEST(SameCodes, TellsWhetherTwoAlphabetsEverDisagree) {
  Transducer a, b, c, d;
  build(a, {{"<A>", 65535}, {"<B>", 65534}}, "<A> x");
  build(b, {{"<B>", 65534}, {"<C>", 65533}}, "<C> y");  // shares <B> with the same code
  build(c, {{"<B>", 65535}}, "<B>");                    // <B> under a's code of <A>
  build(d, {{"<A>", 65530}}, "<A>");                    // <A> under another code
  EXPECT_TRUE(same_codes(a.alphabet, b.alphabet));
  EXPECT_TRUE(same_codes(a.alphabet, a.alphabet));
  EXPECT_FALSE(same_codes(a.alphabet, c.alphabet));
  EXPECT_FALSE(same_codes(c.alphabet, a.alphabet));
  EXPECT_FALSE(same_codes(a.alphabet, d.alphabet));
  EXPECT_FALSE(same_codes(d.alphabet, a.alphabet));
}

TEST(Recode, GivesEveryNameTheCodeOfTheOtherAlphabet) {
  Transducer first, second;
  build(first, {{"<A>", 65535}, {"<B>", 65534}}, "<A>");
  // <B> and <C> under the codes first gives <A> and <B>; a label without an arc.
  build(second, {{"<B>", 65535}, {"<C>", 65534}}, "<B>:<C> z");
  second.alphabet.label_set.insert(make_label(65534, 65534));
  std::unique_ptr<Transducer> recoded = recode(second, first.alphabet);
  EXPECT_EQ(recoded->alphabet.find_symbol("<B>"), 65534);
  EXPECT_EQ(recoded->alphabet.find_symbol("<A>"), 65535);
  int c = recoded->alphabet.find_symbol("<C>");
  EXPECT_EQ(c, 65533);  // the highest free code
  EXPECT_TRUE(same_codes(recoded->alphabet, first.alphabet));
  EXPECT_EQ(accepted(*recoded), (std::set<std::string>{"<B>z:<C>z"}));
  // Only second's Labels, re-coded.
  std::vector<Label> labels(recoded->alphabet.label_set.begin(), recoded->alphabet.label_set.end());
  EXPECT_EQ(labels, (std::vector<Label>{make_label('z', 'z'), make_label(65533, 65533), make_label(65534, 65533)}));
  EXPECT_EQ(accepted(second), (std::set<std::string>{"<B>z:<C>z"}));  // the source is unchanged
}

TEST(Recode, RefusesAByteWhoseCodeNamesAnotherSymbol) {
  Transducer first, second;
  build(first, {{"<X>", 'x'}}, "<X>");
  build(second, {}, "x");
  EXPECT_EQ(thrown_message([&] { recode(second, first.alphabet); }),
            "Error: Character 'x' clashes with symbol <X>. Add a definition for the symbol with an unused character "
            "value.");
}

}  // namespace
}  // namespace morvane

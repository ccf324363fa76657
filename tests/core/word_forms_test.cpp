// Words as running text and foma write them: the case of letters, the variants a
// word is looked up as, and results written back in the word's case and with bare
// tags.
#include "core/word_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/letter_case.h"

namespace morvane {
namespace {

TEST(LetterCase, MapsTheLettersOfLatinGreekAndCyrillic) {
  const struct {
    char32_t upper, lower;
  } pairs[] = {{U'A', U'a'},   {U'Z', U'z'},   {0xC4, 0xE4},   {0xDE, 0xFE},   {0x178, 0xFF},  {0x100, 0x101},
               {0x139, 0x13A}, {0x17D, 0x17E}, {0x160, 0x161}, {0x391, 0x3B1}, {0x3A3, 0x3C3}, {0x386, 0x3AC},
               {0x38F, 0x3CE}, {0x410, 0x430}, {0x42F, 0x44F}, {0x401, 0x451}, {0x460, 0x461}, {0x4D0, 0x4D1}};
  for (auto [upper, lower] : pairs) {
    EXPECT_EQ(lower_case(upper), lower) << static_cast<uint32_t>(upper);
    EXPECT_EQ(upper_case(lower), upper) << static_cast<uint32_t>(lower);
  }
  EXPECT_EQ(upper_case(0x3C2), 0x3A3u);  // final sigma
  EXPECT_EQ(lower_case(0x130), U'i');    // dotted capital I
  for (char32_t none : {U'1', U'<', char32_t{0xD7}, char32_t{0xF7}, char32_t{0xDF}, char32_t{0x3A2}, U'\u4e2d'}) {
    EXPECT_EQ(lower_case(none), none) << static_cast<uint32_t>(none);
    EXPECT_EQ(upper_case(none), none) << static_cast<uint32_t>(none);
  }
  std::string text;
  append_character(text, 0x1F600);
  size_t length;
  EXPECT_EQ(character_at(text, 0, length), 0x1F600u);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(character_at("\xC3", 0, length), 0xC3u);  // a byte of no character stands for itself
  EXPECT_EQ(length, 1u);
}

// Tags <N>, <Pl>, <+N>, <+Pl>, <+Past>, the longer <+PastPart> and <+Upper>.
void add_tags(Alphabet& alphabet) {
  for (const char* tag : {"<N>", "<Pl>", "<+N>", "<+Pl>", "<+Past>", "<+PastPart>", "<+Upper>"})
    alphabet.add_symbol(tag);
}

std::vector<std::pair<std::string, LetterCase>> variants_of(const WordForms& forms, const char* word) {
  std::vector<std::pair<std::string, LetterCase>> found;
  for (const WordForms::Variant& variant : forms.variants(word)) found.emplace_back(variant.word, variant.restore);
  return found;
}

TEST(WordForms, ReadsBareTagsTheLongestFirst) {
  Alphabet alphabet;
  add_tags(alphabet);
  WordForms forms(alphabet, {true, false});
  const struct {
    const char* word;
    const char* read;
  } cases[] = {
      {"walk+V+Past", "walk+V<+Past>"},                                      // +V is no tag
      {"walk+PastPart", "walk<+PastPart>"},                                  // the longest, not +Past followed by Part
      {"cat+N+Pl", "cat<+N><+Pl>"},         {"cat<+N>+Pl", "cat<+N><+Pl>"},  // a bracketed tag stays one
      {"cat\\+N+Pl", "cat\\+N<+Pl>"},                                        // an escaped byte is a byte
      {"cat<N>Pl", "cat<N><Pl>"},           {"catN", "catN"},                // one character is never a bare tag
  };
  for (const auto& c : cases) EXPECT_EQ(forms.bracketed(c.word), c.read) << c.word;
  EXPECT_EQ(forms.result("cat<+N><+Pl>", LetterCase::AS_IT_IS), "cat+N+Pl");
  EXPECT_EQ(forms.result("cat<N><Pl>", LetterCase::AS_IT_IS), "cat<N>Pl");  // as export-att --bare-names
  EXPECT_FALSE(WordForms(alphabet, {}).active());
  EXPECT_EQ(WordForms(alphabet, {}).bracketed("cat+N"), "cat+N");
}

TEST(WordForms, LooksCapitalisedAndUpperCaseWordsUpInLowerCase) {
  Alphabet alphabet;
  add_tags(alphabet);
  WordForms forms(alphabet, {false, true});
  using Found = std::vector<std::pair<std::string, LetterCase>>;
  const struct {
    const char* word;
    Found variants;
  } cases[] = {
      {"dogs", {{"dogs", LetterCase::AS_IT_IS}}},
      {"dOgs", {{"dOgs", LetterCase::AS_IT_IS}}},  // only a first capital counts
      {"Dogs<Pl>", {{"Dogs<Pl>", LetterCase::AS_IT_IS}, {"dogs<Pl>", LetterCase::CAPITALISED}}},
      {"McDonald",
       {{"McDonald", LetterCase::AS_IT_IS},
        {"mcdonald", LetterCase::CAPITALISED},
        {"Mcdonald", LetterCase::CAPITALISED}}},
      // Upper case when the last letter is too, as lt-proc tells it; the tags keep theirs.
      {"PARIS<N><+Upper>",
       {{"PARIS<N><+Upper>", LetterCase::AS_IT_IS},
        {"paris<N><+Upper>", LetterCase::UPPER},
        {"Paris<N><+Upper>", LetterCase::UPPER}}},
      {"PAriS", {{"PAriS", LetterCase::AS_IT_IS}, {"paris", LetterCase::UPPER}, {"Paris", LetterCase::UPPER}}},
      {"CAt", {{"CAt", LetterCase::AS_IT_IS}, {"cat", LetterCase::CAPITALISED}, {"Cat", LetterCase::CAPITALISED}}},
      {"\xC3\x84PFEL",  // ÄPFEL
       {{"\xC3\x84PFEL", LetterCase::AS_IT_IS},
        {"\xC3\xA4pfel", LetterCase::UPPER},
        {"\xC3\x84pfel", LetterCase::UPPER}}},
      {"A", {{"A", LetterCase::AS_IT_IS}, {"a", LetterCase::CAPITALISED}}},
      {"\\Dogs", {{"\\Dogs", LetterCase::AS_IT_IS}}},  // an escaped byte has no case
      {"12 \xFF", {{"12 \xFF", LetterCase::AS_IT_IS}}},
  };
  for (const auto& c : cases) EXPECT_EQ(variants_of(forms, c.word), c.variants) << c.word;
  // What the lower-case word gives gets the word's case; tags keep theirs.
  EXPECT_EQ(forms.result("dog<N><Pl>", LetterCase::CAPITALISED), "Dog<N><Pl>");
  EXPECT_EQ(forms.result("'tis<N>", LetterCase::CAPITALISED), "'Tis<N>");
  EXPECT_EQ(forms.result("\xC3\xA4pfel<N><Pl>", LetterCase::UPPER), "\xC3\x84PFEL<N><Pl>");
  EXPECT_EQ(forms.result("take off<N>", LetterCase::UPPER), "TAKE OFF<N>");
  EXPECT_EQ(forms.result("\xFF"
                         "a",
                         LetterCase::UPPER),
            "\xFF"
            "A");
  EXPECT_EQ(forms.result("dog<N>", LetterCase::AS_IT_IS), "dog<N>");
}

}  // namespace
}  // namespace morvane

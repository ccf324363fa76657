// The output formats of one word: JSON strings valid whatever bytes they hold, TSV
// fields that keep their columns, and each pair once.
#include "generator/word_output.h"

#include <gtest/gtest.h>

#include <string>

#include "support/named_case.h"

namespace morvane {
namespace {

// The base holds the name that test::case_name gives to the test, which is why each case below
// starts with an inner pair of braces.
struct TextCase : test::NamedCase {
  std::string text;
  // The escaped text alone, without the quotes that surround a JSON string.
  std::string json;
  std::string tsv;
};

class Escaping : public testing::TestWithParam<TextCase> {};

TEST_P(Escaping, WritesTheTextAsAJsonStringAndATsvField) {
  std::string json, tsv;
  append_json(json, GetParam().text);
  append_tsv(tsv, GetParam().text);
  EXPECT_EQ(json, GetParam().json);
  EXPECT_EQ(tsv, GetParam().tsv);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Escaping,
    testing::Values(TextCase{{"Plain"}, "walk<V><Past>", "walk<V><Past>", "walk<V><Past>"},
                    TextCase{{"Quotes"}, "a\"b\\c", "a\\\"b\\\\c", "a\"b\\\\c"},
                    TextCase{
                        {"Controls"}, "\t\n\r\x01\x1f\x7f", "\\t\\n\\r\\u0001\\u001f\x7f", "\\t\\n\\r\x01\x1f\x7f"},
                    // Characters of two, three and four bytes stay as they are.
                    TextCase{{"Utf8"},
                             "F\xC3\xBC\xC3\x9F\xE2\x82\xAC\xF0\x9F\x98\x80",
                             "F\xC3\xBC\xC3\x9F\xE2\x82\xAC\xF0\x9F\x98\x80",
                             "F\xC3\xBC\xC3\x9F\xE2\x82\xAC\xF0\x9F\x98\x80"},
                    // Bytes of no character: lone, cut short, overlong, a surrogate, beyond U+10FFFF.
                    TextCase{{"NoUtf8"},
                             "\xFF"
                             "a\xC3"
                             "b\xE2\x82"
                             "c\xC0\xAF\xE0\x80\x80\xED\xA0\x80\xF4\x90\x80\x80",
                             "\\udcffa\\udcc3b\\udce2\\udc82c\\udcc0\\udcaf\\udce0\\udc80\\udc80\\udced\\udca0\\udc80"
                             "\\udcf4\\udc90\\udc80\\udc80",
                             "\xFF"
                             "a\xC3"
                             "b\xE2\x82"
                             "c\xC0\xAF\xE0\x80\x80\xED\xA0\x80\xF4\x90\x80\x80"},
                    TextCase{{"Empty"}, "", "", ""}),
    test::case_name);

TEST(WordOutput, WritesEachPairOnceInItsFirstPlace) {
  // The third pair repeats the first and the fifth repeats the second. The fourth shares its form
  // with one pair and its analysis with another, yet stays, because both halves must agree for a
  // duplicate.
  Forms forms = {{"x", "ab<N>"}, {"y", "ab<V>"}, {"x", "ab<N>"}, {"x", "ab<V>"}, {"y", "ab<V>"}};
  Forms once = {{"x", "ab<N>"}, {"y", "ab<V>"}, {"x", "ab<V>"}};
  EXPECT_EQ(distinct_forms(forms), once);
  std::string json, tsv;
  append_forms(json, {OutputFormat::JSON, false}, "a\tb", once);
  // A word without forms still gets its own line, with an empty list.
  append_forms(json, {OutputFormat::JSON, false}, "none", {});
  EXPECT_EQ(json,
            "{\"word\": \"a\\tb\", \"forms\": [{\"form\": \"x\", \"analysis\": \"ab<N>\"}, {\"form\": \"y\", "
            "\"analysis\": \"ab<V>\"}, {\"form\": \"x\", \"analysis\": \"ab<V>\"}]}\n"
            "{\"word\": \"none\", \"forms\": []}\n");
  append_forms(tsv, {OutputFormat::TSV, true}, "a\tb", once);
  append_forms(tsv, {OutputFormat::TSV, true}, "none", {});
  // The word stands on each line, and its tab is written as \t so that it does not open a new
  // column. A word without forms keeps three columns, the last two empty.
  EXPECT_EQ(tsv, "a\\tb\tx\tab<N>\na\\tb\ty\tab<V>\na\\tb\tx\tab<V>\nnone\t\t\n");
  // append_forms did not write this line above even with the flag set; it comes from output_header
  // alone, and only for TSV with the flag.
  EXPECT_EQ(output_header({OutputFormat::TSV, true}), "word\tform\tanalysis\n");
  EXPECT_EQ(output_header({OutputFormat::TSV, false}), "");
  EXPECT_EQ(output_header({OutputFormat::JSON, false}), "");
}

}  // namespace
}  // namespace morvane

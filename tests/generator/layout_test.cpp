// Paradigm layouts: the text form read, its faults named by line, and a word's forms
// laid into the cells whose tag strings end their analyses.
#include "generator/layout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/named_case.h"
#include "support/thrown_message.h"

namespace morvane {
namespace {

// Reads a layout from a string instead of a file. The name given here, "l.layout", is what the
// expected messages below begin with.
Layout layout_of(const std::string& text) {
  std::istringstream in(text);
  return read_layout(in, "l.layout");
}

TEST(Layout, ReadsTitlesHeadersAndRows) {
  // Comment and blank lines add nothing to the layout but still count as lines: the genitive row
  // follows a comment, the title, a blank line, the table line, the header and one row, so its
  // line is 7. The header ends in "\r\n", and its last column must still come out as "plural".
  Layout layout = layout_of(
      "# a comment\ntitle\tPage\n\ntable\tNoun\ncase\tsingular\tplural\r\nnominative\t<N><Sg>\t<N><Pl>\n"
      "genitive\t<N><Sg><Gen>\t\n# another\ntable\tVerb\n\tpast\n\t<V><Past>\n");
  EXPECT_EQ(layout.title, "Page");
  ASSERT_EQ(layout.tables.size(), 2u);
  const Layout::Table& noun = layout.tables[0];
  EXPECT_EQ(noun.title, "Noun");
  EXPECT_EQ(noun.corner, "case");
  EXPECT_EQ(noun.columns, (std::vector<std::string>{"singular", "plural"}));
  ASSERT_EQ(noun.rows.size(), 2u);
  EXPECT_EQ(noun.rows[1].name, "genitive");
  // The TAB that ends the genitive row leaves an empty second cell, so the row keeps one cell for
  // each column.
  EXPECT_EQ(noun.rows[1].cells, (std::vector<std::string>{"<N><Sg><Gen>", ""}));
  EXPECT_EQ(noun.rows[1].line, 7u);
  EXPECT_EQ(layout.tables[1].rows[0].cells, (std::vector<std::string>{"<V><Past>"}));
  // Without a title line the layout's title is "Paradigms".
  EXPECT_EQ(layout_of("table\tT\n\tc\n\tx\n").title, "Paradigms");
}

// The inner braces of each case fill the NamedCase base, from which test::case_name takes the name
// of the test instance.
struct FaultCase : test::NamedCase {
  const char* text;
  const char* message;
};

class LayoutFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(LayoutFaults, AreNamedWithTheirLine) {
  EXPECT_EQ(test::thrown_message([&] { layout_of(GetParam().text); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutFaults,
    testing::Values(
        FaultCase{{"Empty"}, "# nothing\n", "l.layout: the layout has no table"},
        FaultCase{{"RowBeforeTable"},
                  "\tsingular\n",
                  "l.layout:1: the layout begins with a line that is no 'table<TAB>TITLE' (or 'title<TAB>TITLE')"},
        FaultCase{{"NoColumns"},
                  "table\tT\njust a corner\n",
                  "l.layout:2: the header names no column (fields are parted by TABs)"},
        FaultCase{{"TooFewCells"},
                  "table\tT\n\ta\tb\nrow\t<N>\n",
                  "l.layout:3: the row has 1 cells where the header names 2 columns (fields are parted by TABs)"},
        FaultCase{{"SpacesForTabs"},
                  "table\tT\n\ta\tb\nrow <N> <V>\n",
                  "l.layout:3: the row has 0 cells where the header names 2 columns (fields are parted by TABs)"},
        FaultCase{{"TableWithoutHeader"},
                  "table\tT\ntable\tU\n",
                  "l.layout:2: a table line where the header of the table before is due"},
        FaultCase{
            {"TableWithoutRows"}, "table\tT\n\ta\ntable\tU\n\tb\n\tx\n", "l.layout:3: the table before has no rows"},
        FaultCase{{"LastTableWithoutRows"}, "table\tT\n\ta\n", "l.layout: the table 'T' has no rows"}),
    test::case_name);

TEST(Layout, FillsEachCellWithTheFormsOfItsTagString) {
  Alphabet symbols;
  for (const char* tag : {"<N>", "<Sg>", "<Pl>", "<V>"}) symbols.add_symbol(tag);
  BoundLayout layout(layout_of("table\tNoun\n\tsingular\tplural\tboth\n\t<N><Sg>\t<N><Pl>\t<N><Sg>\n"
                               "table\tVerb\n\tverb\n\t<V>\n"),
                     symbols);
  // The repeated "ox" must appear once in its cell. "oxo" has the right tags but belongs to
  // another word, and the analysis "ox<N>" equals no cell's whole tag string, so neither form is
  // laid anywhere.
  Forms forms = {{"ox", "ox<N><Sg>"}, {"oxen", "ox<N><Pl>"}, {"oxes", "ox<N><Pl>"},
                 {"ox", "ox<N><Sg>"}, {"oxo", "oxo<N><Sg>"}, {"x", "ox<N>"}};
  Paradigm paradigm = layout.fill("ox", symbols, forms);
  ASSERT_EQ(paradigm.tables.size(), 2u);
  EXPECT_TRUE(paradigm.tables[0].filled);
  // The first and third columns have the same tag string, so both cells receive "ox".
  EXPECT_EQ(paradigm.tables[0].rows[0],
            (std::vector<Paradigm::Cell>{{"ox"}, {"oxen", "oxes"}, {"ox"}}));  // a cell's forms once each
  // A table that no form fits stays in the paradigm with its empty cells, marked as not filled.
  EXPECT_FALSE(paradigm.tables[1].filled);
  EXPECT_EQ(paradigm.tables[1].rows[0], (std::vector<Paradigm::Cell>{{}}));
  // The word is read in the notation: its left side begins the analyses.
  EXPECT_EQ(layout.fill("o:ux", symbols, {{"ux", "ox<N><Sg>"}}).tables[0].rows[0][0], (Paradigm::Cell{"ux"}));
  // Cells are read as symbols when the layout is bound, so a malformed one throws from the
  // constructor, before a word is filled in.
  EXPECT_EQ(test::thrown_message([&] { BoundLayout(layout_of("table\tT\n\tc\nrow\t<N>:\n"), symbols); }),
            "l.layout:3: the cell '<N>:': Error: incomplete symbol in input file");
}

}  // namespace
}  // namespace morvane

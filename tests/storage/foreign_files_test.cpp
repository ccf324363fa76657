// Files of other toolkits are told by their first bytes, and the advice names the
// commands that convert them.
#include "storage/foreign_files.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temporary_directory.h"

namespace morvane {
namespace {

// The leading bytes alone decide, so a file cut inside its marker, such as LTT or a lone 1f,
// counts as no toolkit's. Text passes as AT&T only when its first line has the shape of an arc or
// a final state: 3 alone does, while 1st and a line with an empty first field do not.
TEST(ForeignFiles, AreToldByTheirFirstBytes) {
  const struct {
    // A plain literal ends at its first 0 byte when it becomes a string, so the lttoolbox case
    // holds just LTTB and morvane's marker case two bytes. The foma case passes its length, 4, to
    // keep its 0 byte.
    std::string bytes;
    const char* toolkit;  // null: none
  } cases[] = {
      {std::string("\x1f\x8b\x08\0", 4), "foma"},
      {"\xd6\xfd\xb2\x7e\x06", "OpenFst"},
      {"LTTB\0\0", "lttoolbox"},
      {"a\x02\0\0\0", nullptr},  // morvane's own marker
      {"", nullptr},
      {"\x1f", nullptr},
      {"\xd6\xfd\xb2", nullptr},
      {"LTT", nullptr},
      {"#!/bin/sh\n", nullptr},
      // AT&T text: a first line of an arc, or of a final state with or without a weight.
      {"0\t1\ta\ta\n", "AT&T"},
      {"12\t0.5\n", "AT&T"},
      {"3\n", "AT&T"},
      {"3\r\n", "AT&T"},
      {"3", "AT&T"},
      {"1\tone\n", nullptr},  // a lexicon's entry with two sides
      {"1st\n", nullptr},
      {"\t0\t1\n", nullptr},
  };
  for (const auto& c : cases) {
    // EXPECT_STREQ takes two null pointers as equal, so a null toolkit in the table demands that
    // nothing was found.
    std::optional<ForeignFile> found = recognise_foreign(c.bytes);
    EXPECT_STREQ(found ? found->toolkit : nullptr, c.toolkit) << c.bytes;
  }
  test::TemporaryDirectory directory;
  EXPECT_STREQ(recognise_foreign_file(directory.write_file("net.foma", "\x1f\x8b rest"))->toolkit, "foma");
  // A path that cannot be opened gives an empty result, not an exception.
  EXPECT_FALSE(recognise_foreign_file(directory.file("missing")));
}

TEST(ForeignFiles, AdviceNamesTheConversion) {
  EXPECT_EQ(foreign_file_advice("nouns.foma", *recognise_foreign("\x1f\x8b")),
            "a foma file (gzip-compressed, as foma saves its networks), not a morvane transducer file; convert it: "
            "foma -e \"load stack nouns.foma\" -e \"write att nouns.foma.att\" -s, then morvane-fst import-att "
            "nouns.foma.att -o nouns.foma.fst");
  // The name has a space and a quote, so each path in the commands must be quoted for the shell:
  // the inner quote closes the string, stands escaped, and opens it again. The added .att and .fst
  // go inside the quotes.
  EXPECT_EQ(foreign_file_advice("my dir/it's.bin", *recognise_foreign("LTTB")),
            "an lttoolbox binary file (a compiled dictionary), not a morvane transducer file; convert it: lt-print "
            "'my dir/it'\\''s.bin' > 'my dir/it'\\''s.bin.att', then morvane-fst import-att 'my dir/it'\\''s.bin.att' "
            "-o 'my dir/it'\\''s.bin.fst' (a dictionary compiled lr has the forms on the left: compile it with lt-comp "
            "rl, or morvane-fst invert the result)");
  EXPECT_EQ(foreign_file_advice("m.ofst", *recognise_foreign("\xd6\xfd\xb2\x7e")),
            "an OpenFst binary file, not a morvane transducer file; convert it: fstprint m.ofst > m.ofst.att, then "
            "morvane-fst import-att m.ofst.att -o m.ofst.fst (with --isymbols FILE --osymbols FILE where fstprint "
            "writes numbers)");
  // The file is already text, so import-att is the only step, and .fst is added to the full name:
  // fi.att becomes fi.att.fst.
  EXPECT_EQ(foreign_file_advice("fi.att", *recognise_foreign("0\t1\ta\ta\n")),
            "an AT&T text file (as foma's write att, fstprint and lt-print write it), not a morvane transducer file; "
            "convert it: morvane-fst import-att fi.att -o fi.att.fst");
}

}  // namespace
}  // namespace morvane

// The bundled examples, end to end: the generator on the files the build compiled
// from them writes exactly the committed output.
#include <gtest/gtest.h>

#include <string>

#include "support/file_bytes.h"
#include "support/run_program.h"

namespace morvane::test {
namespace {

class Example : public testing::TestWithParam<const char*> {};

TEST_P(Example, GeneratesTheExpectedForms) {
  std::string built = std::string(MORVANE_BUILD_DIR) + "/examples/" + GetParam() + "/";
  std::string source = std::string(MORVANE_SOURCE_DIR) + "/examples/" + GetParam() + "/";
  ProgramRun run =
      run_program({MORVANE_BINARY, built + "morphology.fst", built + "suffixes.fst", source + "words.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, file_bytes(source + "expected-output.txt"));
}

INSTANTIATE_TEST_SUITE_P(Bundled, Example, testing::Values("english", "german"));

}  // namespace
}  // namespace morvane::test

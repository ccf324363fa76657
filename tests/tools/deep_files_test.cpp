// morvane-fst on a file whose records nest a million levels deep (a path of a
// million arcs): every command that walks it runs to its end under the default
// 8 MiB stack, and so does reading a million-line AT&T text of that path.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/fst_files.h"
#include "support/limited_run.h"
#include "support/temporary_directory.h"

namespace morvane {
namespace {

using test::Limits;
using test::run_limited;
using test::TemporaryDirectory;

constexpr uint32_t MILLION = 1000000;

// The same path as AT&T text: one line per arc, then the final state.
std::string path_text() {
  std::string text;
  for (uint32_t i = 0; i < MILLION; ++i) text += std::to_string(i) + "\t" + std::to_string(i + 1) + "\ta\ta\n";
  return text + std::to_string(MILLION) + "\n";
}

class DeepFile : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(DeepFile, CommandRunsToItsEnd) {
  TemporaryDirectory dir;
  std::vector<std::string> arguments{MORVANE_FST_BINARY};
  arguments.insert(arguments.end(), GetParam().begin(), GetParam().end());
  std::string input;
  if (GetParam().front() == "import-att") {
    input = path_text();
  } else {
    arguments.push_back(dir.write_file("path", test::path_file(MILLION, {'a', "a"})));
  }
  arguments.insert(arguments.end(), {"-o", dir.file("out")});
  auto run = run_limited(arguments, input, Limits{});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(dir.read_file("out").empty());
}

INSTANTIATE_TEST_SUITE_P(MillionLevels, DeepFile,
                         testing::Values(std::vector<std::string>{"info"}, std::vector<std::string>{"minimise"},
                                         std::vector<std::string>{"determinise"}, std::vector<std::string>{"invert"},
                                         std::vector<std::string>{"project", "--left"},
                                         std::vector<std::string>{"prune"}, std::vector<std::string>{"star"},
                                         std::vector<std::string>{"print"}, std::vector<std::string>{"export-att"},
                                         std::vector<std::string>{"import-att"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& info) {
                           std::string name;
                           for (const std::string& word : info.param)
                             for (char c : word)
                               if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace morvane

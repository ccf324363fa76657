// The helper every end-to-end test relies on: running a program with an input and
// collecting its output, error stream and status apart.
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temporary_directory.h"

namespace morvane::test {
namespace {

TEST(RunProgram, PassesInputAndKeepsTheStreamsAndStatusApart) {
  std::string input;
  for (int i = 0; i < 300000; ++i) input += static_cast<char>(i % 251);  // more than a pipe holds
  ProgramRun copied = run_program({"/bin/sh", "-c", "cat; printf 'E\\0' >&2; exit 3"}, input);
  EXPECT_EQ(copied.out, input);
  EXPECT_EQ(copied.err, std::string("E\0", 2));
  EXPECT_EQ(copied.status, 3);

  TemporaryDirectory directory;
  directory.write_file("here", "x");
  ProgramRun listed = run_program({"ls"}, {}, directory.path());
  EXPECT_EQ(listed.out, "here\n");
  EXPECT_EQ(listed.status, 0);

  ProgramRun unread = run_program({"/bin/sh", "-c", "exit 0"}, input);  // ends before reading
  EXPECT_EQ(unread.status, 0);
  EXPECT_EQ(run_program({"/bin/sh", "-c", "kill -9 $$"}).status, 128 + 9);
  EXPECT_EQ(run_program({"/nonexistent/program"}).status, 127);
}

}  // namespace
}  // namespace morvane::test

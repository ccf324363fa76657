// The progress line of long morvane-fst commands, seen on a pseudo-terminal.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

// What standard error showed and how the run ended.
struct TerminalRun {
  std::string err;
  int status;
};

// Runs morvane-fst in the test's directory with standard error on a pseudo-terminal
// (or a pipe when not `terminal`), standard output thrown away, and the lines of
// `before`, then after a pause those of `after`, on standard input: the pause makes
// the run last longer than the progress line waits.
TerminalRun run_slowly(const std::string& directory, const std::vector<std::string>& arguments,
                       const std::string& before, const std::string& after, bool terminal) {
  int err[2];
  if (terminal) {
    err[0] = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(err[0], 0);
    grantpt(err[0]);
    unlockpt(err[0]);
    err[1] = open(ptsname(err[0]), O_RDWR | O_NOCTTY);
  } else {
    EXPECT_EQ(pipe(err), 0);
  }
  int in[2];
  EXPECT_EQ(pipe(in), 0);
  pid_t child = fork();
  if (child == 0) {
    dup2(in[0], 0);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], err[0], err[1], null}) close(fd);
    if (chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(MORVANE_FST_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(err[1]);
  EXPECT_EQ(write(in[1], before.data(), before.size()), static_cast<ssize_t>(before.size()));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_EQ(write(in[1], after.data(), after.size()), static_cast<ssize_t>(after.size()));
  close(in[1]);
  TerminalRun run{"", -1};
  char buffer[4096];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) run.err.append(buffer, static_cast<size_t>(n));
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

class ProgressLine : public FstTest {
 protected:
  void SetUp() override {
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0) GTEST_SKIP() << "no pseudo-terminal to run on";
    close(terminal);
    compile("walk.fst", "walk<V>:<><3sg>:s\nwalk<V>:<><Inf>:<>\n");
  }
};

TEST_F(ProgressLine, CountsWordsInPlaceOnATerminal) {
  TerminalRun run =
      run_slowly(directory.path(), {"analyse", "walk.fst"}, lines("walks", 300), lines("walk", 300), true);
  EXPECT_EQ(run.status, 0) << run.err;
  // The line is rewritten in place ("\r" ... "\033[K") and ends with the final count
  // (the terminal turns the line end into "\r\n").
  ASSERT_NE(run.err.find("\r600 words, "), std::string::npos) << run.err;
  EXPECT_TRUE(run.err.ends_with(" words/s\033[K\r\n")) << run.err;
  EXPECT_EQ(run.err.rfind("\r600 words, "), run.err.rfind('\r', run.err.size() - 3)) << run.err;
}

TEST_F(ProgressLine, CountsEntriesOfACompiledLexicon) {
  TerminalRun run = run_slowly(directory.path(), {"compile", "-o", "out.fst"}, lines("a", 300), lines("b", 300), true);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("\r600 entries, "), std::string::npos) << run.err;
}

TEST_F(ProgressLine, CountsTheNodesThatMinimisationMakes) {
  std::string lexicon;
  for (int i = 0; i < 400; ++i) lexicon += std::to_string(i * 7919) + "\n";
  compile("numbers.fst", lexicon);
  std::string file = directory.read_file("numbers.fst");
  size_t half = file.size() / 2;
  TerminalRun run =
      run_slowly(directory.path(), {"minimise", "-o", "min.fst"}, file.substr(0, half), file.substr(half), true);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(" nodes made, "), std::string::npos) << run.err;
  EXPECT_TRUE(run.err.ends_with(" nodes made/s\033[K\r\n")) << run.err;
  // The same file as without the line.
  ASSERT_EQ(fst({"minimise", "numbers.fst", "-o", "quiet.fst"}).status, 0);
  EXPECT_EQ(directory.read_file("min.fst"), directory.read_file("quiet.fst"));
}

TEST_F(ProgressLine, NeverWithQuietNorWithoutATerminal) {
  EXPECT_EQ(
      run_slowly(directory.path(), {"analyse", "-q", "walk.fst"}, lines("walks", 300), lines("walk", 300), true).err,
      "");
  EXPECT_EQ(
      run_slowly(directory.path(), {"compile", "--quiet", "-o", "out.fst"}, lines("a", 300), lines("b", 300), true).err,
      "");
  EXPECT_EQ(
      run_slowly(directory.path(), {"generate", "walk.fst"}, lines("walk<V><Inf>", 300), lines("x", 300), false).err,
      "");
}

}  // namespace
}  // namespace morvane::test

// morvane-fst under faults, end to end: texts and files that cannot be read to
// their end, an output that is one of the inputs, outputs that cannot be completed,
// cannot be replaced safely or whose writer is ended by a signal, two writers of
// one output, a failed write to standard output, and a closed pipe while SIGPIPE
// is ignored. No fault ends a command with status 0, and a failed command
// leaves an existing output file byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/fault_injection.h"
#include "support/limited_run.h"
#include "support/started_program.h"
#include "support/unprivileged.h"
#include "tools/fst_fixture.h"
#include "tools/memory_limit.h"

namespace morvane::test {
namespace {

// Planted in the output file before a command that has to fail. None of the commands run here
// would write this text, so finding it unchanged afterwards proves that the file was left alone.
const std::string OLD = "what an earlier command wrote\n";

// A lexicon of `count` different words, and so a transducer file of many bytes.
std::string many_words(int count, const std::string& prefix) {
  // The numbers are multiples of 7919, so they differ for each i: a count of 3 with the prefix "w"
  // gives w0, w7919 and w15838. The product is an int, so a count above 271182 would overflow it;
  // the 20000 used below ends at 158372081.
  std::string text;
  for (int i = 0; i < count; ++i) text += prefix + std::to_string(i * 7919) + "\n";
  return text;
}

// Adds to the fixture a look at what a command leaves behind besides its named output.
class FstFaults : public FstTest {
 protected:
  // A command builds its output in a hidden temporary file next to the target, so a hidden file
  // still there after it has ended is an unfinished output that was not removed. Tests expect an
  // empty list.
  std::vector<std::string> leftovers() const { return hidden_files(directory.path()); }
};

TEST_F(FstFaults, ReportsADirectoryAsInputAndWritesNothing) {
  compile("words.fst", "walk\n");
  // The directory takes a different role in each command: main text, symbol table, word list,
  // transducer. Each role has to report the same message, whichever reader meets the directory.
  const std::vector<std::string> commands[] = {
      {"compile", "dir", "-o", "out"},
      {"import-att", "dir", "-o", "out"},
      {"import-att", "--isymbols", "dir", "-o", "out"},
      {"analyse", "words.fst", "dir", "-o", "out"},
      {"star", "dir", "-o", "out"},
      {"compile", "--symbols", "dir", "-o", "out"},
  };
  ASSERT_EQ(mkdir(directory.file("dir").c_str(), 0755), 0);
  for (const auto& command : commands) {
    // The text on standard input serves the commands that name no text file, such as the last one,
    // where only the symbols come from the directory.
    ProgramRun run = fst(command, "walk\n");
    EXPECT_EQ(run.err, "morvane-fst: dir: cannot be read: Is a directory\n") << command[0];
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(exists("out"));
  }
}

TEST_F(FstFaults, ReportsAnOutputThatCannotBeOpenedWithTheReason) {
  ASSERT_EQ(mkdir(directory.file("dir").c_str(), 0755), 0);
  // The first name exists but cannot be opened for writing; the second fails because its parent
  // directories are missing. The reason has to be the system's own in both cases.
  for (auto [output, reason] :
       {std::pair{"dir", "Is a directory"}, std::pair{"no/such/dir", "No such file or directory"}}) {
    ProgramRun run = fst({"compile", "-o", output}, "walk\n");
    EXPECT_EQ(run.err, std::string("morvane-fst: ") + output + ": " + reason + "\n");
    EXPECT_EQ(run.status, 1);
  }
}

TEST_F(FstFaults, ReportsAReadErrorInsteadOfAShorterResult) {
  if (!strace_usable()) GTEST_SKIP() << "strace is not installed or cannot trace here";
  compile("words.fst", "walk\n");
  // About 200 kB of text, so that reading it takes at least three reads and the injected fault is
  // reached.
  std::string lexicon = directory.write_file("lexicon", many_words(20000, "w"));
  compile("big.fst", many_words(20000, "w"));
  std::string big = directory.file("big.fst");
  // The paths are absolute because these commands are run without a working directory, unlike
  // those that go through fst().
  const struct {
    std::vector<std::string> command;
    std::string failing;  // the file whose third read fails
  } cases[] = {
      {{MORVANE_FST_BINARY, "compile", lexicon, "-o", directory.file("out")}, lexicon},
      {{MORVANE_FST_BINARY, "analyse", directory.file("words.fst"), lexicon, "-o", directory.file("out")}, lexicon},
      {{MORVANE_FST_BINARY, "star", big, "-o", directory.file("out")}, big},
  };
  for (const auto& c : cases) {
    // The first two reads succeed, so the program already holds a usable beginning of the file.
    // Taking the failed third read for the end of the file would give a smaller result with status
    // 0.
    ProgramRun run = run_program(with_read_error(c.failing, 3, c.command));
    EXPECT_EQ(run.err, "morvane-fst: " + c.failing + ": cannot be read: Input/output error\n") << c.command[1];
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(exists("out"));
  }
}

TEST_F(FstFaults, ReportsALineTooLongForTheMemoryLimit) {
  if (ADDRESS_SANITIZED) GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
  // The long line is 20 MiB, and a complete word stands before it: a reader that took the failed
  // allocation for the end of the text would compile a lexicon of just "walk" and report success.
  std::string lexicon = directory.write_file("lexicon", "walk\n" + std::string(20 << 20, 'x') + "\n");
  ProgramRun run =
      run_limited({MORVANE_FST_BINARY, "compile", lexicon, "-o", directory.file("out")}, "", Limits{8192, 16 * 1024});
  EXPECT_EQ(run.err, "morvane-fst: " + lexicon + ": cannot be read: Cannot allocate memory\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(exists("out"));
}

TEST_F(FstFaults, RefusesAnOutputThatIsOneOfTheInputs) {
  compile("a.fst", "walk\n");
  compile("b.fst", "talk\n");
  std::string a = directory.read_file("a.fst");
  directory.write_file("words", "walk\n");
  // The target is relative and so resolves from the link's own directory, to the file "words"
  // beside it.
  ASSERT_EQ(symlink("words", directory.file("link").c_str()), 0);
  // The link case has two different names for one file, so comparing paths is not enough. The last
  // two cases cover an input that is not the first one and an input read only for its symbols.
  const struct {
    std::vector<std::string> command;
    std::string err;
  } cases[] = {
      {{"analyse", "a.fst", "words", "-o", "words"}, "words: the output is the same file as the input words"},
      {{"analyse", "a.fst", "words", "-o", "link"}, "link: the output is the same file as the input words"},
      {{"union", "b.fst", "a.fst", "-o", "a.fst"}, "a.fst: the output is the same file as the input a.fst"},
      {{"compile", "--symbols", "a.fst", "words", "-o", "a.fst"},
       "a.fst: the output is the same file as the input a.fst"},
  };
  for (const auto& c : cases) {
    ProgramRun run = fst(c.command);
    EXPECT_EQ(run.err, "morvane-fst: " + c.err + "\n");
    EXPECT_EQ(run.status, 1);
  }
  // Checked once after all cases: opening an output for writing before the comparison would
  // already have emptied one of these files.
  EXPECT_EQ(directory.read_file("words"), "walk\n");
  EXPECT_EQ(directory.read_file("a.fst"), a);
}

TEST_F(FstFaults, RefusesToAppendItsOutputToItsInput) {
  compile("words.fst", "walk\n");
  directory.write_file("words", "walk\n");
  // The scripts append with >> because a plain > would let the shell empty the file before the
  // command starts. In the second case the command knows neither file by name and can only compare
  // its two open streams.
  const struct {
    std::string script, err;
  } cases[] = {
      {"\"$@\" words >> words", "standard output: the output is the same file as the input words"},
      {"\"$@\" < words >> words", "standard output: the output is the same file as the input standard input"},
  };
  for (const auto& c : cases) {
    // Without the refusal, each line written would become a new word to read and the run would not
    // end. The timeout turns that into status 124, which fails the test instead of hanging it.
    ProgramRun run =
        run_program({"/bin/sh", "-c", "timeout 20 " + c.script, "sh", MORVANE_FST_BINARY, "analyse", "words.fst"}, {},
                    directory.path());
    EXPECT_EQ(run.err, "morvane-fst: " + c.err + "\n") << c.script;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(directory.read_file("words"), "walk\n");
  }
}

TEST_F(FstFaults, LeavesTheOutputFileAsItWasUnderAFileSizeLimit) {
  directory.write_file("lexicon", many_words(5000, "w"));
  directory.write_file("out", OLD);
  const struct {
    // Shell text put before the limit. An ignored SIGXFSZ stays ignored across exec, so the write
    // itself fails with "File too large"; with the empty text the signal keeps its default action.
    const char* signal_action;
    std::string err;
    int status;
  } cases[] = {
      // The write fails: the writer's message, with the file's name.
      {"trap '' XFSZ;", "morvane-fst: out: Error encountered while writing alphabet to file: File too large\n", 1},
      {"", "", 128 + SIGXFSZ},  // the signal ends the command
  };
  for (const auto& c : cases) {
    // The && keeps the command from running without a limit if ulimit fails. The exec puts the
    // command in the shell's place, so its own status or signal is what gets reported.
    std::string script = std::string(c.signal_action) + " ulimit -f 16 && exec \"$@\"";
    ProgramRun run = run_program({"/bin/sh", "-c", script, "sh", MORVANE_FST_BINARY, "compile", "lexicon", "-o", "out"},
                                 {}, directory.path());
    EXPECT_EQ(run.err, c.err) << c.signal_action;
    EXPECT_EQ(run.status, c.status) << c.signal_action;
    EXPECT_EQ(directory.read_file("out"), OLD);
    // Holds for the signal case too, in which the command gets no chance to finish its normal
    // error path.
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

TEST_F(FstFaults, LeavesTheOutputFileAsItWasWhenTheCommandIsKilled) {
  compile("words.fst", "walk\n");
  std::string output = directory.write_file("out", OLD);
  std::string words;
  // 2000 words become 20000 bytes of "walk<TAB>walk" lines, meant to be enough for part of the
  // output to reach the temporary file while the input is still open.
  for (int i = 0; i < 2000; ++i) words += "walk\n";
  for (int signal : ending_signals()) {
    SCOPED_TRACE(strsignal(signal));
    // With no word file named, the command reads standard input and waits there for more words, so
    // it is still running when the signal arrives.
    StartedProgram analyse({MORVANE_FST_BINARY, "analyse", directory.file("words.fst"), "-o", output});
    analyse.write(words);
    // The signal must come after data has reached the temporary file. Sent earlier, it would end a
    // command that has nothing to clean up, and the checks below would prove nothing.
    EXPECT_TRUE(wait_for_hidden_data(directory.path())) << "no temporary output appeared";
    analyse.send(signal);
    // A signal numbered 15, for example, has to give 143.
    EXPECT_EQ(analyse.wait(), 128 + signal);
    EXPECT_EQ(directory.read_file("out"), OLD);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

// A symbolic link is followed: a failed command leaves the file it names as it
// was, a complete one replaces that file and keeps the link.
TEST_F(FstFaults, ReplacesTheFileThatASymbolicLinkNames) {
  compile("words.fst", "walk\n");
  directory.write_file("out", OLD);
  ASSERT_EQ(symlink("out", directory.file("link").c_str()), 0);
  // The line that makes the run fail comes last, after 3000 words, so the output is well under way
  // when the command gives up.
  ProgramRun failed = fst({"analyse", "words.fst", "-o", "link"}, many_words(3000, "walk") + "a:\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(directory.read_file("out"), OLD);
  EXPECT_EQ(fst({"analyse", "words.fst", "-o", "link"}, "walk\n").status, 0);
  EXPECT_EQ(directory.read_file("out"), "walk\twalk\n");
  struct stat status;
  // lstat looks at the link itself; stat would follow it and report the regular file, hiding a
  // link that had been replaced.
  ASSERT_EQ(lstat(directory.file("link").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(FstFaults, KeepsTheOwnerOfTheFileItReplaces) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  std::string output = directory.write_file("out", OLD);
  give_to_unprivileged(output);
  // An unusual mode, readable by others but not by the group, so that a freshly created file is
  // unlikely to have it by chance.
  ASSERT_EQ(chmod(output.c_str(), 0604), 0);
  compile("out", "walk\n");
  struct stat status;
  ASSERT_EQ(stat(output.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, UNPRIVILEGED_ID);
  EXPECT_EQ(status.st_gid, UNPRIVILEGED_ID);
  // The mask drops the file type bits: a regular file's 0100604 becomes 0604.
  EXPECT_EQ(status.st_mode & 07777, 0604u);
  // Shows that the file really was replaced; an untouched one would pass the owner and mode checks
  // as well.
  EXPECT_EQ(fst({"strings", "out"}).out, "walk\n");
}

TEST_F(FstFaults, RefusesAnOutputFileThatCannotBeReplacedSafely) {
  std::string why = why_not_unprivileged(MORVANE_FST_BINARY);
  if (!why.empty()) GTEST_SKIP() << why;
  std::string lexicon = directory.write_file("lexicon", many_words(5000, "w"));
  std::string output = directory.write_file("out", OLD);
  for (const UnreplaceableFile& c : unreplaceable_files(directory.path())) {
    SCOPED_TRACE(c.what);
    arrange(c, directory.path(), output);
    // Run without privileges because root passes the permission checks that some of these
    // arrangements may depend on.
    ProgramRun run = run_program(as_unprivileged({MORVANE_FST_BINARY, "compile", lexicon, "-o", output}));
    EXPECT_EQ(run.err, "morvane-fst: " + output + ": " + c.reason + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(directory.read_file("out"), OLD);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
  // Standard output serves instead.
  ProgramRun run = run_program(as_unprivileged({MORVANE_FST_BINARY, "compile", lexicon}));
  EXPECT_EQ(run.out, fst({"compile", "lexicon"}).out);
  EXPECT_EQ(run.status, 0);
}

TEST_F(FstFaults, WritesNothingAfterAFailedWriteToStandardOutput) {
  if (!strace_usable()) GTEST_SKIP() << "strace is not installed or cannot trace here";
  compile("words.fst", "walk\n");
  directory.write_file("lexicon", many_words(20000, "w"));
  std::string words;
  for (int i = 0; i < 20000; ++i) words += "walk\n";
  directory.write_file("words", words);
  std::string out = directory.file("out");
  const struct {
    std::vector<std::string> command;
    std::string err;
  } cases[] = {
      {{"analyse", "words.fst", "words"}, "could not be written completely: Input/output error"},
      {{"compile", "lexicon"}, "Error encountered while writing alphabet to file: Input/output error"},
  };
  for (const auto& c : cases) {
    // The complete output of an undisturbed run, against which the cut one is measured.
    std::string full = fst(c.command).out;
    // The third write to standard output fails; the writes after it would succeed.
    std::vector<std::string> command = {"/bin/sh", "-c", "out=$1; shift; exec \"$@\" > \"$out\"", "sh", out};
    std::vector<std::string> program = {MORVANE_FST_BINARY};
    program.insert(program.end(), c.command.begin(), c.command.end());
    // The shell takes the output path as $1, shifts it away and runs the rest, so the tracer and
    // the program it traces inherit standard output already redirected to the file.
    for (const std::string& argument : with_write_error(out, 3, program)) command.push_back(argument);
    ProgramRun run = run_program(command, {}, directory.path());
    EXPECT_EQ(run.err, "morvane-fst: standard output: " + c.err + "\n") << c.command[0];
    EXPECT_EQ(run.status, 1);
    std::string written = directory.read_file("out");
    // Shorter proves that the fault struck. Being a prefix proves that nothing followed it: with
    // pieces 1, 2 and 4 written and 3 lost, the file would be shorter too, but its text would no
    // longer match.
    EXPECT_LT(written.size(), full.size());
    EXPECT_EQ(written, full.substr(0, written.size())) << c.command[0];
  }
}

TEST_F(FstFaults, LeavesOneCompleteOutputOfTwoWritersOfOneFile) {
  // Each writer writes all through its run, so the two runs overlap.
  compile("words.fst", "walk\ntalk\n");
  // The lengths differ on purpose: 40000 words give 400000 bytes of output and 20000 give 200000.
  // A short output written over a long one, or a mixture, then equals neither.
  std::string first, second;
  for (int i = 0; i < 40000; ++i) first += "walk\n";
  for (int i = 0; i < 20000; ++i) second += "talk\n";
  directory.write_file("first", first);
  directory.write_file("second", second);
  // From here on the two strings hold the expected outputs instead of the word lists, which are
  // already in their files.
  first = fst({"analyse", "words.fst", "first"}).out;
  second = fst({"analyse", "words.fst", "second"}).out;
  for (int round = 0; round < 3; ++round) {
    ProgramRun run = run_program(
        {"/bin/sh", "-c", "\"$1\" analyse words.fst first -o out & \"$1\" analyse words.fst second -o out & wait", "sh",
         MORVANE_FST_BINARY},
        {}, directory.path());
    EXPECT_EQ(run.err, "");
    std::string out = directory.read_file("out");
    EXPECT_TRUE(out == first || out == second) << "round " << round << ": " << out.size() << " bytes";
  }
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(FstFaults, StopsAtAClosedPipeWhenSigpipeIsIgnored) {
  compile("words.fst", "walk\n");
  // 2^30 strings of 30 letters: far more than the time limit lets be written.
  compile("letter.fst", "a\nb\n");
  // Joining 30 copies of a two-word transducer gives a small file with 2^30 strings, about 31 GiB
  // of text when printed.
  std::vector<std::string> concat = {"concat"};
  for (int i = 0; i < 30; ++i) concat.push_back("letter.fst");
  concat.insert(concat.end(), {"-o", "words30.fst"});
  ASSERT_EQ(fst(concat).status, 0);
  const struct {
    const char* feed;  // what comes before the command in the pipeline
    std::vector<std::string> command;
    std::string first_line;
  } cases[] = {
      {"yes walk |", {"analyse", "words.fst"}, "walk\twalk\n"},  // yes never ends by itself
      {"", {"strings", "words30.fst"}, std::string(30, 'a') + "\n"},
  };
  for (const auto& c : cases) {
    // The ignored signal is inherited by the command, so once head has left after one line, a
    // write fails with "Broken pipe" instead of ending the process. The status is echoed inside
    // the braces, to standard error, because the pipeline's own status would be that of head. A
    // command that went on writing would show the timeout's 124.
    std::vector<std::string> line = {
        "/bin/sh", "-c",
        "trap '' PIPE; " + std::string(c.feed) + " { timeout 10 \"$@\"; echo \"status $?\" >&2; } | head -n 1", "sh",
        MORVANE_FST_BINARY};
    line.insert(line.end(), c.command.begin(), c.command.end());
    ProgramRun run = run_program(line, {}, directory.path());
    EXPECT_EQ(run.out, c.first_line) << c.command[0];
    // Searched for rather than compared whole, because yes also runs with the signal ignored and
    // may add its own complaint about the pipe.
    EXPECT_NE(run.err.find("morvane-fst: standard output: could not be written completely: Broken pipe\nstatus 1\n"),
              std::string::npos)
        << run.err;
  }
}

TEST_F(FstFaults, NamesTheFileOfAFailedStore) {
  struct stat status;
  if (stat("/dev/full", &status) != 0 || !S_ISCHR(status.st_mode))
    GTEST_SKIP() << "/dev/full is not a character device here";
  ProgramRun run = fst({"compile", "-o", "/dev/full"}, many_words(5000, "w"));
  EXPECT_EQ(run.err,
            "morvane-fst: /dev/full: Error encountered while writing alphabet to file: No space left on device\n");
  EXPECT_EQ(run.status, 1);
  // A path written directly is never removed, least of all a device.
  ASSERT_EQ(stat("/dev/full", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// The helps and the version are output too: status 0 only when they arrived.
TEST_F(FstFaults, ReportsAFullDeviceForItsHelp) {
  struct stat status;
  if (stat("/dev/full", &status) != 0 || !S_ISCHR(status.st_mode))
    GTEST_SKIP() << "/dev/full is not a character device here";
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"--help"}, {"--version"}, {"strings", "--help"}}) {
    // Only the redirection differs from a normal call. Texts this short can sit in a buffer until
    // the end, so the failure may show no earlier than the last flush.
    std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$@\" > /dev/full", "sh", MORVANE_FST_BINARY};
    command.insert(command.end(), words.begin(), words.end());
    ProgramRun run = run_program(command);
    EXPECT_EQ(run.err, "morvane-fst: standard output: could not be written completely: No space left on device\n")
        << words[0];
    EXPECT_EQ(run.status, 1) << words[0];
  }
}

TEST_F(FstFaults, WritesAPathThatIsNoRegularFileDirectly) {
  compile("words.fst", "walk\n");
  // The text has to arrive on the captured standard output, so the path must be opened and written
  // as it is, with no finished temporary file moved into its place.
  ProgramRun run = fst({"strings", "words.fst", "-o", "/dev/stdout"});
  EXPECT_EQ(run.out, "walk\n");
  EXPECT_EQ(run.status, 0);
}

// The kibibytes of a field of /proc/meminfo, 0 where it is missing.
uint64_t meminfo_kib(const std::string& field) {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  uint64_t kib = 0;
  // Reads a line such as "MemTotal: 16384 kB" as a name with its colon and a number, then skips
  // the unit. If the file cannot be opened, the loop does not run and the result is 0.
  while (meminfo >> name >> kib) {
    if (name == field + ":") return kib;
    meminfo.ignore(64, '\n');
  }
  return 0;
}

// So that a command that needs more memory than there is fails an allocation and
// says "out of memory" rather than being killed, morvane-fst limits its data size
// to the memory that is available when it starts.
TEST_F(FstFaults, LimitsItsMemoryToWhatIsAvailable) {
  if (ADDRESS_SANITIZED) GTEST_SKIP() << "under AddressSanitizer no limit is set";
  // Waits for a transducer on standard input, which keeps the process alive while its limits are
  // read from /proc.
  StartedProgram command({MORVANE_FST_BINARY, "minimise", "-o", directory.file("out")});
  std::string limit = "unlimited";
  // The process may not have set its limit yet when first looked at, so this tries again for up to
  // about 5 seconds (500 times 10 ms).
  for (int i = 0; i < 500 && limit == "unlimited"; ++i) {
    // In this table the names are padded so that the soft limit starts at column 26; the text from
    // there to the next space is the value in bytes, or "unlimited".
    std::ifstream limits("/proc/" + std::to_string(command.pid()) + "/limits");
    for (std::string line; std::getline(limits, line);)
      if (line.starts_with("Max data size")) limit = line.substr(26, line.find(' ', 26) - 26);
    if (limit == "unlimited") std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(limit, "unlimited");
  uint64_t bytes = std::stoull(limit);
  EXPECT_GT(bytes, 64u << 20);
  // Physical memory and swap together are the upper bound, converted from kibibytes to bytes.
  EXPECT_LE(bytes, (meminfo_kib("MemTotal") + meminfo_kib("SwapTotal")) * 1024);
  // However full the machine is at the start, a command may take an eighth of it.
  std::optional<tools::MemoryRoom> room = tools::memory_room();
  ASSERT_TRUE(room.has_value());
  EXPECT_GE(bytes, room->capacity / 8);
}

}  // namespace
}  // namespace morvane::test

// The generator under faults, end to end: a transducer file or an input that cannot
// be read to its end, an output that is one of the inputs, an output file that
// cannot be completed, cannot be replaced safely or whose writer is ended by a
// signal, a failed write to standard output, and a closed pipe while SIGPIPE is
// ignored. No fault ends a run
// with status 0, and a failed run leaves an existing output file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "support/fault_injection.h"
#include "support/lexicon_files.h"
#include "support/limited_run.h"
#include "support/run_program.h"
#include "support/started_program.h"
#include "support/temporary_directory.h"
#include "support/unprivileged.h"

namespace morvane::test {
namespace {

// One entry is 31 bytes, 15 for the singular line and 16 for the plural, so the size of an output
// divided by CAT.size() gives the number of input lines it answers.
const std::string CAT = "cat\tcat<N><Sg>\ncats\tcat<N><Pl>\n";
// No run in these tests writes this text, so finding it again shows that the output file was
// neither replaced, emptied nor partly overwritten.
const std::string OLD = "the output of an earlier run\n";

// Lines of "cat", and what the generator writes for them.
std::string cats(size_t lines) {
  // Each line is four bytes: 20000 lines make 80000 bytes of input, and the generator answers them
  // with 620000 bytes.
  std::string text;
  for (size_t i = 0; i < lines; ++i) text += "cat\n";
  return text;
}
std::string forms_of_cats(size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i) text += CAT;
  return text;
}

// GoogleTest builds a new object of this class for each test, so each has its own directory and
// its own transducer files, which it may link to or name as an output without disturbing another
// test.
class GeneratorFaults : public testing::Test {
 protected:
  void SetUp() override {
    // The left side of each line holds the word with its tags, the right side the form, and <> is
    // the empty symbol. In cat<N>:<><Pl>:s the tag <N> becomes nothing and <Pl> becomes s, so
    // cat<N><Pl> gives cats.
    write_lexicon_file(morphology, {"<N>", "<Sg>", "<Pl>"}, "cat<N>:<><Sg>:<>\ncat<N>:<><Pl>:s\n");
    // These are the tag strings tried on a word. There are two of them, which is why one input
    // line "cat" yields the two lines of CAT.
    write_lexicon_file(suffix, {"<N>", "<Sg>", "<Pl>"}, "<N><Sg>\n<N><Pl>\n");
  }

  // The program and the two transducer files go in front, so a caller passes just what follows
  // them: the words file, the output file and options, which may stand before or after the files.
  ProgramRun run(std::vector<std::string> files, std::string_view input = {}) const {
    files.insert(files.begin(), {MORVANE_BINARY, morphology, suffix});
    return run_program(files, input);
  }

  // A run collects its output in a hidden file in the output file's directory before it replaces
  // that file. An empty list after a run therefore shows that the temporary file is gone.
  std::vector<std::string> leftovers() const { return hidden_files(directory.path()); }

  // This must stay declared above the two paths: members are initialised in order of declaration,
  // and both initialisers call directory.file.
  TemporaryDirectory directory;
  std::string morphology = directory.file("morphology.fst");
  std::string suffix = directory.file("suffix.fst");
};

// One worker, and several: they meet every fault the same way.
const std::vector<std::string> WORKERS[] = {{}, {"-j", "4"}};

TEST_F(GeneratorFaults, ReportsADirectoryAsInput) {
  for (const auto& workers : WORKERS) {
    std::vector<std::string> arguments = workers;
    // A directory can be opened for reading, but reading from it fails with EISDIR, so the fault
    // shows up after a successful open.
    arguments.push_back(directory.path());
    ProgramRun result = run(arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "\nError: Cannot read input file " + directory.path() + ": Is a directory\n\n");
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(GeneratorFaults, ReportsAReadErrorAfterTheOutputOfTheLinesBefore) {
  if (!strace_usable()) GTEST_SKIP() << "strace is not installed or cannot trace here";
  std::string words = directory.write_file("words", cats(20000));
  for (const auto& workers : WORKERS) {
    SCOPED_TRACE(testing::PrintToString(workers));
    // The fifth read of the words fails; the four before it hold whole lines.
    std::vector<std::string> command = {MORVANE_BINARY, morphology, suffix, words};
    command.insert(command.end(), workers.begin(), workers.end());
    ProgramRun result = run_program(with_read_error(words, 5, command));
    EXPECT_EQ(result.err, "\nError: Cannot read input file " + words + ": Input/output error\n\n");
    EXPECT_EQ(result.status, 1);
    // The output must stop short of the full 620000 bytes; otherwise the injected error came too
    // late to cut anything off.
    EXPECT_LT(result.out.size(), forms_of_cats(20000).size());
    // The division rounds down, so an entry cut in the middle fails the comparison: 100 bytes
    // would give 100 / 31 = 3 entries, or 93 bytes, which do not equal the 100 written.
    EXPECT_EQ(result.out, forms_of_cats(result.out.size() / CAT.size()));
  }
}

TEST_F(GeneratorFaults, NamesATransducerFileThatCannotBeReadWithTheReason) {
  std::string unreadable = directory.file("unreadable");
  // A directory fails to be read for every user, root included, whereas a file without read
  // permission would still open for root.
  ASSERT_EQ(mkdir(unreadable.c_str(), 0755), 0);
  const std::string READ_ERROR = ": Error encountered while reading automaton from file: ";
  const struct {
    std::vector<std::string> command;
    std::string err;
  } cases[] = {
      {{MORVANE_BINARY, unreadable, suffix}, unreadable + READ_ERROR + "Is a directory\n"},
      {{MORVANE_BINARY, morphology, unreadable}, unreadable + READ_ERROR + "Is a directory\n"},
      {with_read_error(morphology, 1, {MORVANE_BINARY, morphology, suffix}),
       morphology + READ_ERROR + "Input/output error\n"},
      {with_read_error(suffix, 1, {MORVANE_BINARY, morphology, suffix}), suffix + READ_ERROR + "Input/output error\n"},
  };
  for (const auto& c : cases) {
    // Commands that inject an error start with strace. They are passed over one by one, so the two
    // directory cases still run where strace cannot be used.
    if (c.command[0] == "strace" && !strace_usable()) continue;
    for (const char* workers : {"1", "8"}) {
      std::vector<std::string> command = c.command;
      // The options go at the very end, where they reach the generator even when strace stands in
      // front of it.
      command.insert(command.end(), {"-j", workers});
      ProgramRun result = run_program(command, "cat\n");
      EXPECT_EQ(result.err, c.err) << testing::PrintToString(command);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.status, 1);
    }
  }
}

TEST_F(GeneratorFaults, ReportsALineTooLongForTheMemoryLimit) {
  if (ADDRESS_SANITIZED) GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
  // The middle line is 20 << 20 = 20971520 bytes long and stands between two ordinary ones. The
  // first "cat" must still be answered and the last must not, so the expected output is a single
  // CAT.
  std::string words = directory.write_file("words", "cat\n" + std::string(20 << 20, 'x') + "\ncat\n");
  for (const auto& workers : WORKERS) {
    std::vector<std::string> arguments = {MORVANE_BINARY, morphology, suffix, words};
    arguments.insert(arguments.end(), workers.begin(), workers.end());
    ProgramRun result = run_limited(arguments, "", Limits{8192, 16 * 1024});
    EXPECT_EQ(result.out, CAT);
    EXPECT_EQ(result.err, "\nError: Cannot read input file " + words + ": Cannot allocate memory\n\n");
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(GeneratorFaults, RefusesAnOutputThatIsOneOfTheInputs) {
  std::string words = directory.write_file("words", "cat\n");
  std::string link = directory.file("link");
  ASSERT_EQ(symlink(words.c_str(), link.c_str()), 0);
  std::string hard_link = directory.file("hard");
  // The leading :: is needed because the local string named link hides the function of the same
  // name.
  ASSERT_EQ(::link(morphology.c_str(), hard_link.c_str()), 0);
  // The bytes are kept before the first run, because a refused run must not even truncate the
  // transducer file that it was given as output.
  std::string morphology_bytes = directory.read_file("morphology.fst");
  const struct {
    // The first, third and fifth cases repeat the input's own path. The second reaches it through
    // a symbolic link and the fourth through a hard link, so a comparison of path names would miss
    // both; the files themselves have to be compared.
    std::string output, input;
  } cases[] = {{words, words}, {link, words}, {morphology, morphology}, {hard_link, morphology}, {suffix, suffix}};
  for (const auto& c : cases) {
    ProgramRun result = run({words, c.output});
    // The message gives the output as it was typed and the input by its own path, so for the hard
    // link two different names appear.
    EXPECT_EQ(result.err, "\nError: Output file " + c.output + " is the same file as the input " + c.input + "\n\n");
    EXPECT_EQ(result.status, 1);
  }
  EXPECT_EQ(directory.read_file("words"), "cat\n");
  EXPECT_EQ(directory.read_file("morphology.fst"), morphology_bytes);
  EXPECT_EQ(run({words, directory.file("forms")}).status, 0);  // the inputs still work
  EXPECT_EQ(directory.read_file("forms"), CAT);
}

TEST_F(GeneratorFaults, RefusesToAppendItsOutputToItsInput) {
  std::string words = directory.write_file("words", "cat\n");
  const struct {
    // The shell opens the file with >>, which does not truncate it, so the words are still there
    // when the generator starts. In the second case the input has no name of its own and is
    // reported as "standard input".
    std::string script, err;
  } cases[] = {
      {"\"$@\" words >> words", "\nError: Standard output is the same file as the input words\n\n"},
      {"\"$@\" < words >> words", "\nError: Standard output is the same file as the input standard input\n\n"},
  };
  for (const auto& c : cases) {
    // The sh after the script becomes $0, so "$@" is the generator with its two files. Without the
    // refusal a run could go on reading what it appends; timeout would end it after 20 seconds
    // with status 124, which fails the check for status 1. The run starts in the test's directory
    // because the scripts name words by a relative path.
    ProgramRun result = run_program(
        {"/bin/sh", "-c", "timeout 20 " + c.script, "sh", MORVANE_BINARY, morphology, suffix}, {}, directory.path());
    EXPECT_EQ(result.err, c.err) << c.script;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(directory.read_file("words"), "cat\n");
  }
}

TEST_F(GeneratorFaults, ReplacesAnOutputFileOnlyWithACompleteOutput) {
  std::string words = directory.write_file("words", cats(3));
  std::string output = directory.write_file("forms", OLD);
  // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so a
  // replacement that did not copy the permissions would show.
  ASSERT_EQ(chmod(output.c_str(), 0640), 0);
  // The fault is in the second line: "cat" is read first, and its forms must not reach the output
  // file although they were complete.
  ProgramRun failed = run({directory.write_file("bad", "cat\na:\n"), output});
  EXPECT_EQ(failed.err, directory.file("bad") + ":2: Error: incomplete symbol in input file\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(directory.read_file("forms"), OLD);
  ProgramRun done = run({words, output});
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(directory.read_file("forms"), forms_of_cats(3));
  struct stat status;
  ASSERT_EQ(stat(output.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);  // the replaced file's permissions
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// A symbolic link, even a chain of them, is followed: a failed run leaves the file
// it names as it was, a complete one replaces that file and keeps the link.
TEST_F(GeneratorFaults, ReplacesTheFileThatASymbolicLinkNames) {
  directory.write_file("forms", OLD);
  ASSERT_EQ(mkdir(directory.file("links").c_str(), 0755), 0);
  // A relative target counts from the directory of the link that holds it. Here link leads to
  // links/forms, and ../forms from inside links leads back to forms beside link. Resolving it from
  // the first link's directory would end outside the test's directory.
  ASSERT_EQ(symlink("../forms", directory.file("links/forms").c_str()), 0);
  std::string link = directory.file("link");
  ASSERT_EQ(symlink("links/forms", link.c_str()), 0);
  ProgramRun failed = run({directory.write_file("bad", cats(3000) + "a:\n"), link});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(directory.read_file("forms"), OLD);
  EXPECT_EQ(run({directory.write_file("words", "cat\n"), link}).status, 0);
  EXPECT_EQ(directory.read_file("forms"), CAT);
  struct stat status;
  // lstat describes the link itself; stat would follow it and report a regular file even if the
  // link were still in place.
  ASSERT_EQ(lstat(link.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(GeneratorFaults, KeepsTheOwnerOfTheFileItReplaces) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  std::string output = directory.write_file("forms", OLD);
  give_to_unprivileged(output);
  // The mode is set after the change of owner because chown may clear mode bits. 0604 gives others
  // a right that the group lacks, a combination that no ordinary umask produces for a new file.
  ASSERT_EQ(chmod(output.c_str(), 0604), 0);
  EXPECT_EQ(run({directory.write_file("words", "cat\n"), output}).status, 0);
  EXPECT_EQ(directory.read_file("forms"), CAT);
  struct stat status;
  ASSERT_EQ(stat(output.c_str(), &status), 0);
  // The run belongs to root, so a file that it creates is root's until it is handed over; both ids
  // must be those of the replaced file.
  EXPECT_EQ(status.st_uid, UNPRIVILEGED_ID);
  EXPECT_EQ(status.st_gid, UNPRIVILEGED_ID);
  // The mask 07777 takes in the set-user-ID, set-group-ID and sticky bits too, none of which may
  // appear on the new file.
  EXPECT_EQ(status.st_mode & 07777, 0604u);
}

TEST_F(GeneratorFaults, RefusesAnOutputFileThatCannotBeReplacedSafely) {
  // An empty string means that the program can be run as the unprivileged user; otherwise the text
  // is the reason shown for skipping.
  std::string why = why_not_unprivileged(MORVANE_BINARY);
  if (!why.empty()) GTEST_SKIP() << why;
  std::string words = directory.write_file("words", cats(3000));
  std::string output = directory.write_file("forms", OLD);
  for (const UnreplaceableFile& c : unreplaceable_files(directory.path())) {
    SCOPED_TRACE(c.what);
    // Each case is arranged once and then met by both worker settings, so the first refused run
    // must leave the arrangement and the old file intact for the second.
    arrange(c, directory.path(), output);
    for (const auto& workers : WORKERS) {
      std::vector<std::string> command = {MORVANE_BINARY, morphology, suffix, words, output};
      command.insert(command.end(), workers.begin(), workers.end());
      ProgramRun result = run_program(as_unprivileged(command));
      EXPECT_EQ(result.err, "Error: Cannot open output file " + output + ": " + c.reason + "\n\n");
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(directory.read_file("forms"), OLD);
      EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
  }
  // Standard output serves instead.
  ProgramRun result = run_program(as_unprivileged({MORVANE_BINARY, morphology, suffix, words}));
  EXPECT_EQ(result.out, forms_of_cats(3000));
  EXPECT_EQ(result.status, 0);
}

TEST_F(GeneratorFaults, WritesAPathThatIsNoRegularFileDirectly) {
  // The words go to a path that is a device or pipe, not a regular file. Putting a finished file
  // in its place would need a new file in /dev, and the text would miss the captured output.
  ProgramRun result = run({directory.write_file("words", "cat\n"), "/dev/stdout"});
  EXPECT_EQ(result.out, CAT);
  EXPECT_EQ(result.status, 0);
}

TEST_F(GeneratorFaults, LeavesTheOutputFileAsItWasUnderAFileSizeLimit) {
  std::string words = directory.write_file("words", cats(5000));
  std::string output = directory.write_file("forms", OLD);
  const struct {
    const char* signal_action;
    std::string err;
    int status;
  } cases[] = {
      {"trap '' XFSZ;", "\nError: Cannot write output " + output + ": File too large\n\n", 1},  // the write fails
      {"", "", 128 + SIGXFSZ},  // the signal ends the run
  };
  for (const auto& c : cases) {
    // An ignored signal stays ignored across exec, which is how the trap reaches the generator.
    // The exec also removes the shell, so the status is the generator's own.
    std::string script = std::string(c.signal_action) + " ulimit -f 16 && exec \"$@\"";
    ProgramRun result = run_program({"/bin/sh", "-c", script, "sh", MORVANE_BINARY, morphology, suffix, words, output});
    EXPECT_EQ(result.err, c.err) << c.signal_action;
    EXPECT_EQ(result.status, c.status) << c.signal_action;
    EXPECT_EQ(directory.read_file("forms"), OLD);
    // This holds for the run that the signal ends as well: the temporary file must be gone
    // although the run could not finish normally.
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

TEST_F(GeneratorFaults, LeavesTheOutputFileAsItWasWhenTheRunIsInterrupted) {
  std::string output = directory.write_file("forms", OLD);
  for (int signal : ending_signals()) {
    SCOPED_TRACE(strsignal(signal));
    // The output file has to follow a words file on the command line, so standard input is named
    // as /dev/stdin. It stays open while the test writes, which keeps the generator running and
    // waiting for more.
    StartedProgram generator({MORVANE_BINARY, morphology, suffix, "/dev/stdin", output});
    // Enough lines for the output to reach the temporary file, then wait until it has.
    generator.write(cats(2000));
    // A signal sent earlier could arrive before there is any temporary file to clean up. The check
    // does not abort the test, so the program still gets its signal and is waited for.
    EXPECT_TRUE(wait_for_hidden_data(directory.path())) << "no temporary output appeared";
    generator.send(signal);
    // A status of 128 plus the signal number stands for a run that the signal ended, for instance
    // 128 + 15 = 143 for SIGTERM.
    EXPECT_EQ(generator.wait(), 128 + signal);
    EXPECT_EQ(directory.read_file("forms"), OLD);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

TEST_F(GeneratorFaults, KeepsAnIgnoredSignalIgnored) {
  std::string output = directory.write_file("forms", OLD);
  // By default SIGUSR1 ends a process. The shell ignores it and then becomes the generator, which
  // inherits that setting and must not replace it with a handler of its own.
  StartedProgram generator(
      {"/bin/sh", "-c", "trap '' USR1; exec \"$@\"", "sh", MORVANE_BINARY, morphology, suffix, "/dev/stdin", output});
  generator.write(cats(2000));
  EXPECT_TRUE(wait_for_hidden_data(directory.path())) << "no temporary output appeared";
  generator.send(SIGUSR1);
  // These lines come after the signal. The 2000 before it and these 1000 must all be answered,
  // hence the 3000 entries expected below.
  generator.write(cats(1000));
  EXPECT_EQ(generator.wait(), 0);
  EXPECT_EQ(directory.read_file("forms"), forms_of_cats(3000));
}

TEST_F(GeneratorFaults, WritesNothingAfterAFailedWriteToStandardOutput) {
  if (!strace_usable()) GTEST_SKIP() << "strace is not installed or cannot trace here";
  std::string words = directory.write_file("words", cats(20000));
  std::string out = directory.file("out");
  for (const char* workers : {"1", "8"}) {
    SCOPED_TRACE(workers);
    // The third write to standard output fails; the writes after it would succeed.
    std::vector<std::string> command = {"/bin/sh", "-c", "out=$1; shift; exec \"$@\" > \"$out\"", "sh", out};
    // The shell takes its first argument as the path to redirect to and shifts it away, so the
    // traced command has to follow it. The redirection empties the file again for each round.
    for (const std::string& argument :
         with_write_error(out, 3, {MORVANE_BINARY, morphology, suffix, words, "-j", workers}))
      command.push_back(argument);
    ProgramRun result = run_program(command);
    EXPECT_EQ(result.err, "\nError: Cannot write output to standard output: Input/output error\n\n");
    EXPECT_EQ(result.status, 1);
    std::string written = directory.read_file("out");
    EXPECT_LT(written.size(), forms_of_cats(20000).size());
    // A write may end in the middle of an entry, so the file is compared by bytes with the
    // beginning of the full output, not by whole entries as after a read error.
    EXPECT_EQ(written, forms_of_cats(20000).substr(0, written.size()));
  }
}

TEST_F(GeneratorFaults, StopsAtAClosedPipeWhenSigpipeIsIgnored) {
  for (const auto& workers : WORKERS) {
    // yes never ends by itself: the generator must stop at its first failed write.
    std::vector<std::string> arguments = {
        "/bin/sh", "-c",           "trap '' PIPE; yes cat | { timeout 20 \"$@\"; echo \"status $?\" >&2; } | head -n 1",
        "sh",      MORVANE_BINARY, morphology,
        suffix};
    // The options become the last positional parameters and so the last arguments of the generator
    // inside the pipeline.
    arguments.insert(arguments.end(), workers.begin(), workers.end());
    ProgramRun result = run_program(arguments);
    // head prints one line and exits, which closes the pipe while the generator still has endless
    // input to answer.
    EXPECT_EQ(result.out, "cat\tcat<N><Sg>\n");
    // The message is searched for because yes also ignores SIGPIPE and may add its own complaint
    // to the same stream. The shell returns the status of head, so the script echoes the
    // generator's status; it uses standard error because the pipe is closed.
    EXPECT_NE(result.err.find("\nError: Cannot write output to standard output: Broken pipe\n\nstatus 1\n"),
              std::string::npos)
        << result.err;
  }
}

TEST_F(GeneratorFaults, ReportsAFullDevice) {
  struct stat status;
  // Writes to this device fail with ENOSPC. Where the path is missing or is an ordinary file, a
  // write could succeed and the test would prove nothing.
  if (stat("/dev/full", &status) != 0 || !S_ISCHR(status.st_mode))
    GTEST_SKIP() << "/dev/full is not a character device here";
  for (const auto& workers : WORKERS) {
    std::vector<std::string> arguments = workers;
    arguments.insert(arguments.end(), {directory.write_file("words", cats(3000)), "/dev/full"});
    ProgramRun result = run(arguments);
    EXPECT_EQ(result.out, "");
    // The device is named as the output file here, so the message carries its path and not
    // "standard output".
    EXPECT_EQ(result.err, "\nError: Cannot write output /dev/full: No space left on device\n\n");
    EXPECT_EQ(result.status, 1);
  }
}

// The help and the version are output too: status 0 only when they arrived.
TEST_F(GeneratorFaults, ReportsAFullDeviceForItsHelp) {
  struct stat status;
  if (stat("/dev/full", &status) != 0 || !S_ISCHR(status.st_mode))
    GTEST_SKIP() << "/dev/full is not a character device here";
  for (const char* option : {"--help", "--version"}) {
    // A text this short can wait in a buffer until it is flushed at the end, so the failure may
    // appear only then and must still decide the status.
    ProgramRun result = run_program({"/bin/sh", "-c", "exec \"$@\" > /dev/full", "sh", MORVANE_BINARY, option});
    EXPECT_EQ(result.err, "\nError: Cannot write output to standard output: No space left on device\n\n") << option;
    EXPECT_EQ(result.status, 1) << option;
  }
}

}  // namespace
}  // namespace morvane::test

// The manual pages describe every subcommand and option that the built programs'
// help texts name, so that an option added to a program and not to its page fails
// here.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/run_program.h"

namespace morvane::test {
namespace {

// The page's source with the roff escapes that the names carry taken out: "\-"
// is a hyphen, "\fB" and the like change the font.
std::string page_text(const std::string& name) {
  std::ifstream file(std::string(MORVANE_SOURCE_DIR) + "/doc/" + name + ".1");
  std::stringstream source;
  source << file.rdbuf();
  std::string text = std::regex_replace(source.str(), std::regex(R"(\\-)"), "-");
  return std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
}

// The part of the page from the section heading to the next one.
std::string section(const std::string& page, const std::string& heading) {
  size_t start = page.find("\n.SH " + heading + "\n");
  if (start == std::string::npos) return "";
  size_t end = page.find("\n.SH ", start + 1);
  return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every option that a text names: a word that begins with one or two hyphens and
// a letter.
std::set<std::string> options_named(const std::string& text) {
  std::set<std::string> options;
  std::regex option(R"((^|[\s(\[|,])(--?[a-z][a-z-]*))");
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) options.insert((*it)[2]);
  return options;
}

// Whether `word` stands in `text` on its own, not as part of a longer name.
bool mentions(const std::string& text, const std::string& word) {
  std::regex whole("(^|[^a-z0-9-])" + std::regex_replace(word, std::regex("-"), "\\-") + "($|[^a-z0-9-])");
  return std::regex_search(text, whole);
}

TEST(ManPages, MorvaneDescribesEveryOptionOfItsHelp) {
  ProgramRun usage = run_program({MORVANE_BINARY, "-h"});
  std::set<std::string> options = options_named(usage.err);
  // The options of the full help, which the usage text, kept as it was, does not list.
  options.merge(options_named(run_program({MORVANE_BINARY, "--help"}).out));
  ASSERT_TRUE(options.count("-q"));
  ASSERT_TRUE(options.count("--format"));
  std::string described = section(page_text("morvane"), "OPTIONS");
  for (const std::string& option : options) EXPECT_TRUE(mentions(described, option)) << option;
  for (const char* heading : {"SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "EXAMPLES"})
    EXPECT_NE(section(page_text("morvane"), heading), "") << heading;
}

TEST(ManPages, MorvaneFstDescribesEveryCommandAndOption) {
  std::string overview = run_program({MORVANE_FST_BINARY, "--help"}).out;
  std::string page = page_text("morvane-fst");
  std::string commands = section(page, "COMMANDS");
  std::string described = section(page, "OPTIONS");
  std::set<std::string> options = options_named(overview);
  std::regex command_line(R"(\n  ([a-z][a-z-]*) )");
  int count = 0;
  for (std::sregex_iterator it(overview.begin(), overview.end(), command_line), end; it != end; ++it, ++count) {
    std::string name = (*it)[1];
    EXPECT_TRUE(std::regex_search(commands, std::regex("\n\\.TP\n\\.B " + name + "( |\n)"))) << name;
    std::string help = run_program({MORVANE_FST_BINARY, name, "--help"}).out;
    size_t listed = help.find("\nOptions:\n");
    if (listed != std::string::npos) options.merge(options_named(help.substr(listed)));
  }
  EXPECT_GE(count, 20);
  ASSERT_TRUE(options.count("--symbols"));
  for (const std::string& option : options) EXPECT_TRUE(mentions(described, option)) << option;
  for (const char* heading : {"SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "EXAMPLES"})
    EXPECT_NE(section(page, heading), "") << heading;
}

}  // namespace
}  // namespace morvane::test

// The warnings and progress texts of the library go to the handler installed, and
// without one to the standard error stream.
#include "core/notices.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/string_generation.h"
#include "core/transducer.h"
#include "support/algebra_fixtures.h"
#include "support/captured_output.h"
#include "support/thrown_message.h"

namespace morvane::test {
namespace {

using Notices = std::vector<std::pair<NoticeKind, std::string>>;

void collect(NoticeKind kind, std::string_view text, void* context) {
  static_cast<Notices*>(context)->emplace_back(kind, text);
}

// A final root with an arc a:a back to itself: listing it cuts the cycle once.
void loop(Transducer& t) {
  t.root.final = true;
  arc(t, &t.root, "a", &t.root);
}

TEST(Notices, GoToTheHandlerInstalledInsteadOfStandardError) {
  Transducer looping;
  loop(looping);
  std::istringstream words(std::string(10000, '\n'));
  Notices notices;
  NoticeHandler before = set_notice_handler({collect, &notices});
  Written written = run([&](FILE* out) {
    print_strings(looping, out);
    Transducer list(words, nullptr, true);
  });
  EXPECT_EQ(set_notice_handler(before).context, &notices);
  EXPECT_EQ(written.out, "\na\n");
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(notices, (Notices{{NoticeKind::WARNING, "Warning: cyclic analyses (cycle aborted)\n"},
                              {NoticeKind::PROGRESS, "\n\r10000 words"},
                              {NoticeKind::PROGRESS, "\n"}}));
  // Back on the standard error stream.
  EXPECT_EQ(run([&](FILE* out) { print_strings(looping, out); }).err, "Warning: cyclic analyses (cycle aborted)\n");
}

TEST(Notices, AHandlerThatThrowsEndsTheOperation) {
  Transducer looping;
  loop(looping);
  NoticeHandler before = set_notice_handler({[](NoticeKind, std::string_view, void*) { throw "stop"; }, nullptr});
  EXPECT_EQ(thrown_message([&] { print_strings(looping, [](std::string_view) {}); }), "stop");
  set_notice_handler(before);
}

}  // namespace
}  // namespace morvane::test

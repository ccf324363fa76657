#pragma once
// Named cases of test tables. A case type derives from NamedCase, so that its name
// (a word in mixed case) names the test through case_name and is what GoogleTest
// prints of the case, in place of a dump of its bytes:
//
//   struct ShapeCase : NamedCase { ... };
//   INSTANTIATE_TEST_SUITE_P(Shapes, Print, testing::Values(...), case_name);
#include <ostream>
#include <string>

namespace morvane::test {

struct NamedCase {
  const char* name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedCase& c) { return out << c.name; }

// The test name of a case: its name.
inline constexpr auto case_name = [](const auto& info) { return std::string(info.param.name); };

}  // namespace morvane::test

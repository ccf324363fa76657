#pragma once
// Plain decimal output on a stream for the text dumps, whatever format the caller
// left the stream in: a dump set to hex, to a field width or to a locale that
// groups digits would otherwise write numbers another program cannot read back.
#include <ios>
#include <locale>

namespace morvane {

// While it lives, the stream writes numbers in decimal without sign, base, grouping
// or padding; the stream's flags, width and locale are restored when it goes.
class PlainFormat {
 public:
  explicit PlainFormat(std::ios_base& stream)
      : stream_(stream),
        flags_(stream.flags(std::ios_base::dec)),
        width_(stream.width(0)),
        locale_(stream.imbue(std::locale::classic())) {}
  ~PlainFormat() {
    stream_.imbue(locale_);
    stream_.width(width_);
    stream_.flags(flags_);
  }
  PlainFormat(const PlainFormat&) = delete;
  PlainFormat& operator=(const PlainFormat&) = delete;

 private:
  std::ios_base& stream_;
  std::ios_base::fmtflags flags_;
  std::streamsize width_;
  std::locale locale_;
};

}  // namespace morvane

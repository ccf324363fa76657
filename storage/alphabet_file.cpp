// The alphabet section of a transducer file: the symbol count, the symbol entries
// (code, then the name and a 0 byte), the Label count and the Labels.
#include <cstdint>
#include <memory>

#include "core/alphabet.h"
#include "core/mem_pool.h"
#include "storage/alphabet_file.h"
#include "storage/binary_io.h"

namespace morvane {

namespace {

constexpr size_t MAX_ENTRIES = UINT16_MAX;
// Room for the longest name a file may hold (99999 bytes) and its 0 byte.
constexpr int32_t NAME_BUFFER_SIZE = 100000;

const char* const SYMBOL_ERROR = "Error1 occurred while reading alphabet!\n";
const char* const LABEL_COUNT_ERROR = "Error2 occurred while reading alphabet!\n";
const char* const LABEL_ERROR = "Error3 occurred while reading alphabet!\n";

}  // namespace

void check_storable(const Alphabet& alphabet) {
  if (alphabet.symbol_count() > MAX_ENTRIES) throw "Error: too many symbols to store in a transducer file\n";
  if (alphabet.label_set.size() > MAX_ENTRIES) throw "Error: too many Labels to store in a transducer file\n";
  bool too_long = false;
  alphabet.for_each_symbol([&too_long](Character, std::string_view name) {
    if (name.size() >= static_cast<size_t>(NAME_BUFFER_SIZE)) too_long = true;
  });
  if (too_long) throw "Error: symbol name too long to store in a transducer file (99999 bytes at most)\n";
}

void Alphabet::store(FILE* file) const {
  check_storable(*this);
  write_u16(file, static_cast<uint16_t>(symbol_count()));
  for_each_symbol([file](Character code, std::string_view name) {
    write_u16(file, code);
    std::fwrite(name.data(), 1, name.size(), file);
    write_u8(file, 0);
  });
  write_u16(file, static_cast<uint16_t>(label_set.size()));
  for (Label l : label_set) {
    write_u16(file, left_of(l));
    write_u16(file, right_of(l));
  }
  if (std::ferror(file)) throw "Error encountered while writing alphabet to file\n";
}

void Alphabet::read(FILE* file) {
  unsigned char count[2];
  size_t got = std::fread(count, 1, sizeof count, file);
  // A file that ends right after its node records has no symbols and no Labels.
  if (got == 0 && !std::ferror(file)) return;
  if (got != sizeof count) throw SYMBOL_ERROR;
  uint16_t symbols = get_u16(count);
  if (symbols > 0) {
    auto name = std::make_unique<char[]>(NAME_BUFFER_SIZE);
    for (uint16_t i = 0; i < symbols; ++i) {
      uint16_t code;
      if (!read_u16(file, code) || !read_string(name.get(), NAME_BUFFER_SIZE, file)) throw SYMBOL_ERROR;
      define_symbol(name.get(), code);
    }
  }
  uint16_t labels;
  if (!read_u16(file, labels)) throw LABEL_COUNT_ERROR;
  for (uint16_t i = 0; i < labels; ++i) {
    unsigned char entry[4];
    if (!read_bytes(file, entry, sizeof entry)) throw LABEL_ERROR;
    label_set.insert(make_label(get_u16(entry), get_u16(entry + 2)));
  }
}

}  // namespace morvane

#pragma once
// Helpers of the storage tests: transducer files spelt out field by field, and the
// writer and reader run on temporary files.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/transducer.h"
#include "storage/transducer_file.h"
#include "support/algebra_fixtures.h"
#include "support/thrown_message.h"

namespace morvane::test {

// The bytes of a file, appended field by field in little-endian order.
struct Bytes {
  std::string data;
  Bytes& u8(uint8_t v) {
    data.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& u16(uint16_t v) { return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8)); }
  Bytes& u32(uint32_t v) { return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16)); }
  Bytes& header(uint32_t nodes) { return u8('a').u32(nodes); }
  Bytes& node(bool final, uint16_t arcs) { return u8(final ? 1 : 0).u16(arcs); }
  Bytes& arc(Character left, Character right, uint32_t target) { return u16(left).u16(right).u32(target); }
  Bytes& symbol(Character code, const std::string& name) {
    u16(code);
    data += name;
    return u8(0);
  }
  Bytes& raw(const std::string& bytes) {
    data += bytes;
    return *this;
  }
};

// A temporary file holding `bytes`, positioned at its start.
inline FILE* file_with(const std::string& bytes) {
  FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  return file;
}

// Everything from the file's current position to its end.
inline std::string rest_of(FILE* file) {
  std::string bytes;
  char chunk[65536];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
  return bytes;
}

// The file that store writes for t.
inline std::string stored_bytes(Transducer& t) {
  FILE* file = std::tmpfile();
  t.store(file);
  std::rewind(file);
  std::string bytes = rest_of(file);
  std::fclose(file);
  return bytes;
}

// The transducer read from bytes; a thrown message passes through.
inline std::unique_ptr<Transducer> read_transducer(const std::string& bytes) {
  FILE* file = file_with(bytes);
  try {
    auto t = std::make_unique<Transducer>(file);
    std::fclose(file);
    return t;
  } catch (...) {
    std::fclose(file);
    throw;
  }
}

// The message that reading bytes throws, or test::NOTHING_THROWN when they are read.
inline std::string read_error(const std::string& bytes) {
  return test::thrown_message([&] { read_transducer(bytes); });
}

// The same for reading the bytes as records (read_node_records).
inline std::string records_read_error(const std::string& bytes) {
  FILE* file = file_with(bytes);
  NodeRecords records;
  Alphabet alphabet;
  std::string message = test::thrown_message([&] { read_node_records(file, records, alphabet); });
  std::fclose(file);
  return message;
}

// The single arc a from the root to a final node.
inline std::unique_ptr<Transducer> single_arc() {
  auto t = std::make_unique<Transducer>();
  test::add_path(*t, "a");
  return t;
}

// Root: arcs labels[0] to A, labels[1] to C, labels[2] to B and labels[3] back to
// itself, added in this order; A: labels[4] to C; B: labels[5] to C; A and C are
// final. The nodes are made in the order C, B, A.
inline std::unique_ptr<Transducer> branching(const std::array<const char*, 6>& labels) {
  auto t = std::make_unique<Transducer>();
  Node* root = &t->root;
  Node* c = test::final_node(*t);
  Node* b = t->new_node();
  Node* a = test::final_node(*t);
  test::arc(*t, root, labels[0], a);
  test::arc(*t, root, labels[1], c);
  test::arc(*t, root, labels[2], b);
  test::arc(*t, root, labels[3], root);
  test::arc(*t, a, labels[4], c);
  test::arc(*t, b, labels[5], c);
  return t;
}

}  // namespace morvane::test

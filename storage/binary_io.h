#pragma once
// Fixed-size unsigned fields of transducer files. Files are little-endian on every
// host, so fields are put together byte by byte, never dumped from memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace morvane {

// Encode v at p[0..2) or p[0..4), least significant byte first.
inline void put_u16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void put_u32(unsigned char* p, uint32_t v) {
  put_u16(p, static_cast<uint16_t>(v));
  put_u16(p + 2, static_cast<uint16_t>(v >> 16));
}

// Decode the field at p[0..2) or p[0..4).
inline uint16_t get_u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t get_u32(const unsigned char* p) { return get_u16(p) | static_cast<uint32_t>(get_u16(p + 2)) << 16; }

// Writes one field. Write errors are left to the stream's error indicator.
inline void write_u8(FILE* file, uint8_t v) { std::fputc(v, file); }
inline void write_u16(FILE* file, uint16_t v) {
  unsigned char bytes[2];
  put_u16(bytes, v);
  std::fwrite(bytes, 1, sizeof bytes, file);
}
inline void write_u32(FILE* file, uint32_t v) {
  unsigned char bytes[4];
  put_u32(bytes, v);
  std::fwrite(bytes, 1, sizeof bytes, file);
}

// Reads exactly n bytes into p with one fread; false when the stream ended or
// failed first (the bytes that did come are consumed).
inline bool read_bytes(FILE* file, unsigned char* p, size_t n) { return std::fread(p, 1, n, file) == n; }

// Read one field; false, with v unchanged, unless all of its bytes were read.
inline bool read_u16(FILE* file, uint16_t& v) {
  unsigned char bytes[2];
  if (!read_bytes(file, bytes, sizeof bytes)) return false;
  v = get_u16(bytes);
  return true;
}
inline bool read_u32(FILE* file, uint32_t& v) {
  unsigned char bytes[4];
  if (!read_bytes(file, bytes, sizeof bytes)) return false;
  v = get_u32(bytes);
  return true;
}

}  // namespace morvane

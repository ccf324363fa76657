#pragma once
// Transducer files held in memory, for the fuzz targets.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/transducer.h"

namespace morvane::fuzz {

// Stops the target with a report: libFuzzer treats the abort as a finding.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// A stream that reads the `size` bytes at `bytes`; the caller closes it.
inline FILE* open_bytes(const uint8_t* bytes, size_t size) {
  FILE* file = fmemopen(const_cast<uint8_t*>(bytes), size, "rb");
  require(file != nullptr, "fmemopen");
  return file;
}

// The transducer file held in `bytes`, or null when the reader refuses it with a
// message.
inline std::unique_ptr<Transducer> transducer_from_bytes(const uint8_t* bytes, size_t size) {
  FILE* file = open_bytes(bytes, size);
  std::unique_ptr<Transducer> result;
  try {
    result = std::make_unique<Transducer>(file);
  } catch (const char*) {
  }
  std::fclose(file);
  return result;
}

// The bytes that `store` writes for t.
inline std::string stored(Transducer& t) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&buffer, &size);
  require(file != nullptr, "open_memstream");
  t.store(file);
  std::fclose(file);
  std::string bytes(buffer, size);
  std::free(buffer);
  return bytes;
}

}  // namespace morvane::fuzz

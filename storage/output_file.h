#pragma once
// Output files that never leave a half-written file at their path. A regular file,
// or a path that does not exist yet, is written to a temporary file in the same
// directory, which replaces the path in one rename once everything is written and
// synced to the disk. A failure, or SIGINT, SIGTERM, SIGHUP or SIGXFSZ meanwhile,
// removes only the temporary file, so the path keeps what it held. Any other path
// (a device, a FIFO, a symbolic link such as /dev/stdout) is written directly.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>

namespace morvane {

namespace internal {

// A temporary file that the signal handler removes, in a list of them.
struct PendingFile {
  const char* path = nullptr;
  PendingFile* next = nullptr;
};

}  // namespace internal

// The device and inode of a file: two paths with the same identity name one file.
struct FileIdentity {
  dev_t device;
  ino_t inode;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at path (after symbolic links), or nothing when
// path names no regular file.
std::optional<FileIdentity> regular_file_identity(const std::string& path);

// The identity of the regular file that an open stream reads or writes, or nothing
// when it is none (a pipe, a terminal).
std::optional<FileIdentity> regular_file_identity(FILE* stream);

// Where a program writes its output: standard output until open() names a file.
// Open and commit it from one thread; the signal handler that removes the
// temporary file is installed while a temporary file exists and the signal's
// action is the default one (an ignored signal stays ignored).
class OutputFile {
 public:
  OutputFile() = default;
  // Removes the temporary file of an output that was not committed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens path for writing, as described at the top. False, with errno set, when
  // it cannot be created. Where the directory does not let a file be created but
  // the file itself may be written, the file is written directly.
  bool open(const std::string& path);

  FILE* stream() const { return stream_; }

  // True once a write has failed (a closed pipe, a full disk): the stream's error
  // indicator, which stays set. Cheap enough to ask after every line.
  bool failed() const { return std::ferror(stream_) != 0; }

  // Flushes the stream; a file is then synced, closed and renamed over its path.
  // False when anything could not be written (errno tells why where a call
  // failed); the temporary file is then removed and the path keeps what it held.
  bool commit();

 private:
  // Creates the temporary file for path in path's directory, with the permission
  // bits of the file it will replace (null: a new file's); false with errno set.
  bool open_temporary(const std::string& path, const struct stat* replaced);
  // Closes the stream (standard output stays open); false when that fails.
  bool close_stream();
  void remove_temporary();

  FILE* stream_ = stdout;
  std::string path_;
  // The temporary file while it exists (empty otherwise), listed for the signal
  // handler.
  std::string temporary_;
  internal::PendingFile pending_;
};

}  // namespace morvane

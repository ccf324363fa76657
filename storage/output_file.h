#pragma once
// Output files that never leave a half-written file at their path. A regular file,
// or a path that does not exist yet, is written to a temporary file in the same
// directory, which replaces the path in one rename once everything is written and
// synced to the disk; it keeps the permission bits of the file it replaces and,
// where the program may give it away, its owner and group. A failure, or a signal
// that ends the program meanwhile (see pending_files.h), removes only the temporary
// file, so the path keeps what it held. A directory in which no temporary file can
// be made is refused before anything is written. A symbolic link is followed to
// the file it names, which is replaced so, the link kept. Any other path (a
// device, a FIFO, a link to an open file such as /dev/stdout) is written directly,
// and so is standard output: there nothing is written after the first write that
// failed, so what arrived is a prefix of the output.
//
// Replacing a file gives its path a new file: another hard link to the old one
// keeps the old contents.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>

#include "storage/pending_files.h"

namespace morvane {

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

namespace internal {

// The file descriptor under an output stream, and the reason of its first failed
// write, after which the stream writes nothing more.
struct WrittenFile {
  int descriptor = -1;
  bool owned = false;  // closed with the stream (standard output is not)
  int error = 0;
};

}  // namespace internal

// Where a program writes its output: standard output until open() names a file.
// Open and commit it from one thread.
class OutputFile {
 public:
  OutputFile();
  // Removes the temporary file of an output that was not committed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens path for writing, as described at the top. False when it cannot be
  // opened, or when it is a file that its directory would only let be overwritten
  // in place (failure() says why).
  bool open(const std::string& path);

  FILE* stream() const { return stream_; }

  // True once a write has failed (a closed pipe, a full disk), and after a failed
  // open() or commit(). Cheap enough to ask after every line.
  bool failed() const {
    return written_.error != 0 || error_ != 0 || (stream_ != nullptr && std::ferror(stream_) != 0);
  }

  // Flushes the stream; a file is then synced, closed and renamed over its path.
  // False when anything could not be written (failure() says why); the temporary
  // file is then removed and the path keeps what it held.
  bool commit();

  // Why open(), a write or commit() failed, to follow the path in a message: the
  // system's reason ("No space left on device"), or for a file whose directory lets
  // no temporary file be made, that and what to do instead.
  std::string failure() const;

 private:
  // Makes stream_ write to descriptor (closed with it when owned); false with
  // errno set.
  bool open_stream(int descriptor, bool owned);
  // Creates the temporary file for path in path's directory, with the permission
  // bits and owner of the file it will replace (null: a new file's); false with
  // errno set.
  bool open_temporary(const std::string& path, const struct stat* replaced);
  // Closes the stream; false when that fails.
  bool close_stream();
  void remove_temporary();
  // Notes errno as the reason of a failure, unless a write failed first.
  void note_failure();

  FILE* stream_ = nullptr;
  internal::WrittenFile written_;
  std::string path_;
  int error_ = 0;
  // Set when open() refused a file because no temporary file can be made beside it.
  bool in_place_only_ = false;
  // The temporary file while it exists (empty otherwise), listed for the signal
  // handler.
  std::string temporary_;
  internal::PendingFile pending_;
};

}  // namespace morvane

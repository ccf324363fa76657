#include "storage/output_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace morvane {

namespace {

using internal::EndingSignalsBlocked;
using internal::WrittenFile;

// Writes every byte to the file, unless a write has failed before: then nothing,
// so that no byte after a lost one reaches the file. The first failure's errno is
// kept as the reason.
ssize_t write_all(void* cookie, const char* bytes, size_t size) {
  auto* file = static_cast<WrittenFile*>(cookie);
  size_t done = 0;
  while (done < size && file->error == 0) {
    ssize_t written = ::write(file->descriptor, bytes + done, size - done);
    if (written > 0) {
      done += static_cast<size_t>(written);
    } else if (written < 0 && errno != EINTR) {
      file->error = errno;
    } else if (written == 0) {
      file->error = EIO;
    }
  }
  if (done == size) return static_cast<ssize_t>(size);
  errno = file->error;
  return done > 0 ? static_cast<ssize_t>(done) : -1;
}

int close_descriptor(void* cookie) {
  auto* file = static_cast<WrittenFile*>(cookie);
  return file->owned ? ::close(file->descriptor) : 0;
}

// The permission bits that a new file gets: those of the file it replaces, else
// what the umask leaves of rw-rw-rw-.
mode_t new_file_mode(const struct stat* replaced) {
  if (replaced != nullptr) return replaced->st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Gives the new file the owner and group of the file it replaces, as far as the
// program may: only a privileged one gives a file away, an owner may give it any
// of its own groups. False when it keeps the program's owner or group.
bool keep_owner(int descriptor, const struct stat& replaced) {
  return fchown(descriptor, replaced.st_uid, replaced.st_gid) == 0 ||
         fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid) == 0;
}

// The directory part of path ("." when it has none), and the name after it.
std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
std::string name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The path that a chain of symbolic links from path ends at (path itself when it
// is none), or nothing when a link of the chain is one of the kernel's links to an
// open file (/proc/self/fd/1, which /dev/stdout names): such a path is written
// directly, since what it leads to may be a file opened for appending, or a pipe.
std::optional<std::string> linked_path(std::string path) {
  for (int links = 0; links < 40; ++links) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    struct statfs system;
    if (statfs(directory_of(path).c_str(), &system) != 0 || system.f_type == PROC_SUPER_MAGIC) return std::nullopt;
    std::string target(static_cast<size_t>(status.st_size) + 1, '\0');
    ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<size_t>(length) >= target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    path = target.front() == '/' ? target : directory_of(path) + "/" + target;
  }
  return std::nullopt;  // a loop, which opening reports
}

// Makes a completed rename last through a crash; a failure only loses that.
void sync_directory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::optional<FileIdentity> regular_file_identity(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<FileIdentity> regular_file_identity(FILE* stream) {
  struct stat status;
  if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

OutputFile::OutputFile() {
  if (!open_stream(STDOUT_FILENO, false)) throw std::bad_alloc();
}

OutputFile::~OutputFile() {
  close_stream();
  remove_temporary();
}

bool OutputFile::open(const std::string& given) {
  close_stream();  // standard output's, with nothing written yet
  // A symbolic link to a file is kept, and the file it names replaced.
  std::optional<std::string> linked = linked_path(given);
  const std::string& path = linked ? *linked : given;
  path_ = path;
  struct stat status;
  bool exists = lstat(path.c_str(), &status) == 0;
  bool replaceable = exists ? S_ISREG(status.st_mode) : errno == ENOENT;
  if (replaceable) {
    // A file that may not be written is not replaced either.
    if (exists && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
      note_failure();
      return false;
    }
    if (open_temporary(path, exists ? &status : nullptr)) return true;
    note_failure();
    // Overwritten in place, the file would be lost on a failure.
    in_place_only_ = exists && (errno == EACCES || errno == EPERM);
    return false;
  }
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor >= 0 && open_stream(descriptor, true)) return true;
  note_failure();
  if (descriptor >= 0) close(descriptor);
  return false;
}

bool OutputFile::open_stream(int descriptor, bool owned) {
  written_ = {descriptor, owned, 0};
  stream_ = fopencookie(&written_, "w", cookie_io_functions_t{nullptr, write_all, nullptr, close_descriptor});
  if (stream_ == nullptr) return false;
  // A terminal shows each line at once, as for words typed at it.
  if (isatty(descriptor)) setvbuf(stream_, nullptr, _IOLBF, 0);
  return true;
}

bool OutputFile::open_temporary(const std::string& path, const struct stat* replaced) {
  std::string name = directory_of(path) + "/." + name_of(path) + ".XXXXXX";
  EndingSignalsBlocked blocked;
  int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
  if (replaced != nullptr) keep_owner(descriptor, *replaced);
  if (fchmod(descriptor, new_file_mode(replaced)) != 0 || !open_stream(descriptor, true)) {
    int error = errno;
    close(descriptor);
    unlink(name.c_str());
    errno = error;
    return false;
  }
  temporary_ = std::move(name);
  pending_.path = temporary_.c_str();
  add_pending(pending_);
  return true;
}

bool OutputFile::commit() {
  bool written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
  if (written && !temporary_.empty()) written = fsync(written_.descriptor) == 0;
  if (!written) note_failure();
  if (!close_stream() && written) {
    written = false;
    note_failure();
  }
  if (written && !temporary_.empty() && std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    written = false;
    note_failure();
  }
  if (!written) {
    remove_temporary();
    return false;
  }
  if (!temporary_.empty()) {
    EndingSignalsBlocked blocked;
    drop_pending(pending_);
    temporary_.clear();
    sync_directory(directory_of(path_));
  }
  return true;
}

std::string OutputFile::failure() const {
  int error = written_.error != 0 ? written_.error : error_;
  std::string reason = std::strerror(error != 0 ? error : EIO);
  if (!in_place_only_) return reason;
  return "cannot be replaced safely, as no temporary file can be made in " + directory_of(path_) + " (" + reason +
         "); write to standard output instead";
}

bool OutputFile::close_stream() {
  if (stream_ == nullptr) return true;
  bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  return closed;
}

void OutputFile::remove_temporary() {
  if (temporary_.empty()) return;
  EndingSignalsBlocked blocked;
  unlink(temporary_.c_str());
  drop_pending(pending_);
  temporary_.clear();
}

void OutputFile::note_failure() {
  if (error_ == 0) error_ = errno;
}

}  // namespace morvane

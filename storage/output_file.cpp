#include "storage/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace morvane {

namespace {

using internal::PendingFile;

// The signals that end a program while it writes, and the actions they had before
// the handler was installed.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};
constexpr size_t ENDING_SIGNAL_COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];
struct sigaction previous_actions[ENDING_SIGNAL_COUNT];
bool handler_installed[ENDING_SIGNAL_COUNT];

// The temporary files being written. Changed only with the ending signals blocked.
PendingFile* pending_files = nullptr;

// Removes every temporary file, then ends the program with the signal: the action
// was reset to the default on entry, and the signal, blocked in here, arrives again
// as soon as the handler returns.
extern "C" void remove_pending_files(int signal) {
  for (PendingFile* file = pending_files; file != nullptr; file = file->next) unlink(file->path);
  raise(signal);
}

// Blocks the ending signals for the life of the object.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : ENDING_SIGNALS) sigaddset(&blocked, signal);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

// Installs the handler for every ending signal whose action is the default one.
void install_handler() {
  struct sigaction action {};
  action.sa_handler = remove_pending_files;
  action.sa_flags = SA_RESETHAND;
  sigfillset(&action.sa_mask);
  for (size_t i = 0; i < ENDING_SIGNAL_COUNT; ++i) {
    sigaction(ENDING_SIGNALS[i], nullptr, &previous_actions[i]);
    handler_installed[i] = previous_actions[i].sa_handler == SIG_DFL;
    if (handler_installed[i]) sigaction(ENDING_SIGNALS[i], &action, nullptr);
  }
}

void restore_actions() {
  for (size_t i = 0; i < ENDING_SIGNAL_COUNT; ++i)
    if (handler_installed[i]) sigaction(ENDING_SIGNALS[i], &previous_actions[i], nullptr);
}

// Lists a temporary file for the handler (the first one installs it).
void add_pending(PendingFile& file) {
  if (pending_files == nullptr) install_handler();
  file.next = pending_files;
  pending_files = &file;
}

// Takes a temporary file off the list (the last one restores the actions).
void drop_pending(PendingFile& file) {
  for (PendingFile** link = &pending_files; *link != nullptr; link = &(*link)->next) {
    if (*link == &file) {
      *link = file.next;
      break;
    }
  }
  if (pending_files == nullptr) restore_actions();
}

// The permission bits that a new file gets: those of the file it replaces, else
// what the umask leaves of rw-rw-rw-.
mode_t new_file_mode(const struct stat* replaced) {
  if (replaced != nullptr) return replaced->st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The directory part of path ("." when it has none), and the name after it.
std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
std::string name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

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

OutputFile::~OutputFile() {
  close_stream();
  remove_temporary();
}

bool OutputFile::open(const std::string& path) {
  path_ = path;
  struct stat status;
  bool exists = lstat(path.c_str(), &status) == 0;
  bool replaceable = exists ? S_ISREG(status.st_mode) : errno == ENOENT;
  if (replaceable) {
    // A file that may not be written is not replaced either.
    if (exists && access(path.c_str(), W_OK) != 0) return false;
    if (open_temporary(path, exists ? &status : nullptr)) return true;
    // A directory that lets no file be created may hold a file that may be written.
    if (!exists || (errno != EACCES && errno != EPERM)) return false;
  }
  stream_ = std::fopen(path.c_str(), "w");
  return stream_ != nullptr;
}

bool OutputFile::open_temporary(const std::string& path, const struct stat* replaced) {
  stream_ = nullptr;
  std::string name = directory_of(path) + "/." + name_of(path) + ".XXXXXX";
  SignalsBlocked blocked;
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  FILE* stream = fchmod(fd, new_file_mode(replaced)) == 0 ? fdopen(fd, "w") : nullptr;
  if (stream == nullptr) {
    int error = errno;
    close(fd);
    unlink(name.c_str());
    errno = error;
    return false;
  }
  stream_ = stream;
  temporary_ = std::move(name);
  pending_.path = temporary_.c_str();
  add_pending(pending_);
  return true;
}

bool OutputFile::commit() {
  bool written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
  if (stream_ == stdout) return written;
  if (written && !temporary_.empty()) written = fsync(fileno(stream_)) == 0;
  int error = errno;
  if (!close_stream() && written) {
    written = false;
    error = errno;
  }
  if (written && !temporary_.empty()) {
    written = std::rename(temporary_.c_str(), path_.c_str()) == 0;
    error = errno;
  }
  if (!written) {
    remove_temporary();
    errno = error;
    return false;
  }
  if (!temporary_.empty()) {
    SignalsBlocked blocked;
    drop_pending(pending_);
    temporary_.clear();
    sync_directory(directory_of(path_));
  }
  return true;
}

bool OutputFile::close_stream() {
  if (stream_ == nullptr || stream_ == stdout) return true;
  bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  return closed;
}

void OutputFile::remove_temporary() {
  if (temporary_.empty()) return;
  SignalsBlocked blocked;
  unlink(temporary_.c_str());
  drop_pending(pending_);
  temporary_.clear();
}

}  // namespace morvane

#include "core/notices.h"

#include <iostream>
#include <mutex>

namespace morvane {

namespace {

// The handler, read and replaced under the lock; it is called outside it, so that a
// handler may wait for a lock of its own (the Python interpreter's) while another
// thread, holding that lock, installs a handler.
std::mutex handler_lock;
NoticeHandler installed;

}  // namespace

NoticeHandler set_notice_handler(NoticeHandler handler) {
  std::lock_guard<std::mutex> hold(handler_lock);
  NoticeHandler previous = installed;
  installed = handler;
  return previous;
}

void notify(NoticeKind kind, std::string_view text) {
  NoticeHandler handler;
  {
    std::lock_guard<std::mutex> hold(handler_lock);
    handler = installed;
  }
  if (handler.take != nullptr)
    handler.take(kind, text, handler.context);
  else
    std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace morvane

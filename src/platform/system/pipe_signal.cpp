/*
 * Blocks SIGPIPE for the lifetime of a scoped object. When the object ends, it discards a SIGPIPE
 * raised meanwhile and restores the previous thread mask and errno.
 */
#include "platform/system/pipe_signal.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace tintaro {

PipeSignalHeldBack::PipeSignalHeldBack() {
  ::sigemptyset(&m_pipe);
  ::sigaddset(&m_pipe, SIGPIPE);
  sigset_t pending;
  ::sigpending(&pending);
  m_wasPending = ::sigismember(&pending, SIGPIPE) == 1;
  ::pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
}

PipeSignalHeldBack::~PipeSignalHeldBack() {
  const int error = errno;
  sigset_t pending;
  ::sigpending(&pending);
  // Only a SIGPIPE that was not pending before is taken. One that was already pending stays
  // pending.
  if (!m_wasPending && ::sigismember(&pending, SIGPIPE) == 1) {
    const timespec noWait{};
    // The zero timeout takes the pending signal without ever waiting.
    while (::sigtimedwait(&m_pipe, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
  errno = error;
}

}  // namespace tintaro

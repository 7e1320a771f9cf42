#pragma once

#include <signal.h>

namespace tintaro {

// A FIFO or pipe whose reader has gone raises SIGPIPE at the write, which would end the
// process with no word. Held back for the write, it leaves the write to fail with EPIPE, and
// a SIGPIPE that the write raised is taken back before the signal mask is restored.
class PipeSignalHeldBack {
 public:
  PipeSignalHeldBack();
  PipeSignalHeldBack(const PipeSignalHeldBack&) = delete;
  PipeSignalHeldBack& operator=(const PipeSignalHeldBack&) = delete;
  ~PipeSignalHeldBack();

 private:
  sigset_t m_pipe;
  sigset_t m_previous;
  bool m_wasPending = false;
};

}  // namespace tintaro

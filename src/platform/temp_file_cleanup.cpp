#include "platform/temp_file_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/file_backup.h"
#include "platform/safe_file.h"

namespace tintaro {
namespace {

enum SlotState : int { kFree, kFilling, kArmed };

struct Slot {
  std::atomic<int> state{kFree};
  int folderFd = -1;  // remove `name` from this folder...
  char name[NAME_MAX + 1] = {};
  int targetFd = -1;  // ...or copy the backup back into this file
  int backupFd = -1;
};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the states");

// A signal handler may neither allocate nor lock, so the undos live in a fixed table with
// static storage: the only place that both the writers and the handler can reach. A slot's
// fields are filled while it is kFilling and read by the handler only once it is kArmed.
constexpr int kSlotCount = 16;
Slot g_slots[kSlotCount];
// Room to copy an old file back; the process ends only once, so one buffer serves all slots.
char g_restoreBuffer[1 << 16];
std::atomic_flag g_undoing = ATOMIC_FLAG_INIT;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void undoAll() {
  for (Slot& slot : g_slots) {
    if (slot.state.load() != kArmed) {
      continue;
    }
    if (slot.folderFd >= 0) {
      ::unlinkat(slot.folderFd, slot.name, 0);
    } else {
      copyBack(slot.backupFd, slot.targetFd, g_restoreBuffer, sizeof g_restoreBuffer);
    }
  }
}

// Ends the process as the signal would have, so that whoever started it sees the signal.
void onEndingSignal(int signal) {
  if (!g_undoing.test_and_set()) {
    undoAll();
  }
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  // Blocked while this handler runs; delivered, and fatal, as soon as it returns.
  ::raise(signal);
}

int claimSlot() {
  for (int i = 0; i < kSlotCount; ++i) {
    int expected = kFree;
    if (g_slots[i].state.compare_exchange_strong(expected, kFilling)) {
      return i;
    }
  }
  return -1;
}

std::string temporaryName() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6];
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto seed =
        static_cast<unsigned long>(now.tv_nsec) ^ static_cast<unsigned long>(::getpid());
    for (std::size_t i = 0; i < sizeof random; ++i) {
      random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
  }
  std::string name = ".tintaro-";
  for (const unsigned char byte : random) {
    name += kLetters[byte % (sizeof kLetters - 1)];
  }
  return name;
}

}  // namespace

int createTemporaryFile(int folderFd, UndoOnSignal& undo, std::string& name) {
  // Held back while the file is made and its removal armed, so that a signal finds either
  // no file or an armed one, and never a file of the same name that someone else made.
  sigset_t ending;
  sigset_t previous;
  ::sigemptyset(&ending);
  for (const int signal : kEndingSignals) {
    ::sigaddset(&ending, signal);
  }
  ::pthread_sigmask(SIG_BLOCK, &ending, &previous);
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    name = temporaryName();
    fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      break;
    }
  }
  const int error = errno;
  if (fd >= 0) {
    undo.removeOnSignal(folderFd, name);
  } else {
    name.clear();
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return fd;
}

void UndoOnSignal::removeOnSignal(int folderFd, std::string_view name) {
  disarm();
  if (name.size() > NAME_MAX || (m_slot = claimSlot()) < 0) {
    return;
  }
  Slot& slot = g_slots[m_slot];
  slot.folderFd = folderFd;
  std::memcpy(slot.name, name.data(), name.size());
  slot.name[name.size()] = '\0';
  slot.state.store(kArmed);
}

void UndoOnSignal::restoreOnSignal(int targetFd, int backupFd) {
  disarm();
  if ((m_slot = claimSlot()) < 0) {
    return;
  }
  Slot& slot = g_slots[m_slot];
  slot.folderFd = -1;
  slot.targetFd = targetFd;
  slot.backupFd = backupFd;
  slot.state.store(kArmed);
}

void UndoOnSignal::disarm() {
  if (m_slot >= 0) {
    g_slots[m_slot].state.store(kFree);
    m_slot = -1;
  }
}

void removeTemporaryFilesOnSignals() {
  struct sigaction handler {};
  handler.sa_handler = onEndingSignal;
  ::sigemptyset(&handler.sa_mask);
  for (const int signal : kEndingSignals) {
    ::sigaddset(&handler.sa_mask, signal);
  }
  for (const int signal : kEndingSignals) {
    // A job started with the signal ignored (nohup, a background job) keeps ignoring it.
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 &&
        ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_IGN)) {
      ::sigaction(signal, &handler, nullptr);
    }
  }
}

}  // namespace tintaro

#include "platform/system/temp_file_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/system/file_backup.h"
#include "platform/system/file_system.h"

namespace tintaro {
namespace {

enum SlotState : int { kFree, kFilling, kArmed };

struct Slot {
  std::atomic<int> state{kFree};
  int targetFd = -1;  // copy the backup back into this file, when set...
  int backupFd = -1;
  int folderFd = -1;  // ...then remove `name` from this folder
  char name[NAME_MAX + 1] = {};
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

// SIGQUIT asks for a core dump, but a core is no reason to leave files behind.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

constexpr char kTemporaryPrefix[] = ".tintaro-";
constexpr std::size_t kTemporaryNameLength = sizeof kTemporaryPrefix - 1 + 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void undoAll() {
  for (Slot& slot : g_slots) {
    if (slot.state.load() != kArmed) {
      continue;
    }
    // A copy that could not be put back is all that is left of the old contents.
    const bool restored = slot.targetFd < 0 || copyBack(slot.backupFd, slot.targetFd,
                                                        g_restoreBuffer, sizeof g_restoreBuffer);
    if (slot.folderFd >= 0 && restored && ::unlinkat(slot.folderFd, slot.name, 0) == 0 &&
        slot.targetFd >= 0) {
      // The removed copy must not come back after a crash to be put back over the file.
      static_cast<void>(syncFolder(slot.folderFd));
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

bool isTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryNameLength || !name.starts_with(kTemporaryPrefix)) {
    return false;
  }
  for (const char c : name.substr(sizeof kTemporaryPrefix - 1)) {
    if (std::strchr(kLetters, c) == nullptr || c == '\0') {
      return false;
    }
  }
  return true;
}

bool namesFile(int folderFd, const std::string& name, int fd) {
  struct stat named {};
  struct stat opened {};
  return ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &opened) == 0 && sameFile(named, opened);
}

// Whether `fd` could be locked; false where the file system has no locks, which then protect
// nothing, so that nobody takes such a file for abandoned.
bool lockNow(int fd) {
  int result = 0;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  return result == 0;
}

// Whether the file just made as `name` is ours, now locked where the file system has locks.
bool ownsNewFile(int folderFd, const std::string& name, int fd) {
  if (!lockNow(fd) && errno == EWOULDBLOCK) {
    return false;
  }
  return namesFile(folderFd, name, fd);
}

}  // namespace

std::string randomTemporaryName() {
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
  std::string name = kTemporaryPrefix;
  for (const unsigned char byte : random) {
    name += kLetters[byte % (sizeof kLetters - 1)];
  }
  return name;
}

// A writer locks its file right after creating it; should we lock a file in that moment, its
// writer sees the lock or the name gone and takes another name (createTemporaryFile).
void removeAbandonedTemporaryFiles(int folderFd) {
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) {
    return;
  }
  DIR* folder = ::fdopendir(listFd);
  if (folder == nullptr) {
    ::close(listFd);
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (!isTemporaryName(name)) {
      continue;
    }
    const int fd =
        ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && lockNow(fd) &&
        namesFile(folderFd, name, fd)) {
      ::unlinkat(folderFd, name.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(folder);
}

int createTemporaryFile(int folderFd, UndoOnSignal& undo, std::string& name,
                        const TemporaryNameSource& names) {
  removeAbandonedTemporaryFiles(folderFd);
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
    name = names();
    fd = ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      break;
    }
    // Someone who took it for abandoned in the moment before our lock removes it: not ours.
    if (fd >= 0 && !ownsNewFile(folderFd, name, fd)) {
      ::close(fd);
      fd = -1;
      errno = EEXIST;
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
  restoreOnSignal(-1, -1, folderFd, name);
}

void UndoOnSignal::restoreOnSignal(int targetFd, int backupFd, int folderFd,
                                   std::string_view name) {
  disarm();
  if (name.size() > NAME_MAX || (m_slot = claimSlot()) < 0) {
    return;
  }
  Slot& slot = g_slots[m_slot];
  slot.targetFd = targetFd;
  slot.backupFd = backupFd;
  slot.folderFd = folderFd;
  std::memcpy(slot.name, name.data(), name.size());
  slot.name[name.size()] = '\0';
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

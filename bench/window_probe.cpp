// Times programs from their start to the first paint of their window on the X server.
//
// The probe watches the display itself instead of polling it: it hears of every new top-level
// window (SubstructureNotify on the root), puts a Damage watch on it before it can be mapped,
// and stops the clock at the first drawing into a window whose title is the one expected. Qt
// creates its windows with no background, so that first drawing is the program's own paint.
// Nothing but the programs runs while they are timed, and the runs of the programs alternate,
// so a change in the machine's load hits them alike.
//
// Usage: window_probe RUNS WARMUP NAME TITLE PROGRAM [ARGS...] [-- NAME TITLE PROGRAM ...]
// Prints one line per program: NAME median min max (milliseconds) over RUNS runs.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Subject {
  std::string name;
  std::string title;
  std::vector<char*> argv;
  std::vector<double> times;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "window_probe: %s\n", message.c_str());
  std::exit(1);
}

using Clock = std::chrono::steady_clock;

class Display {
 public:
  Display() : m_connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(m_connection)) {
      fail("cannot connect to the X display");
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const xcb_query_extension_reply_t* damage =
        xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
      fail("the X server has no DAMAGE extension");
    }
    m_damageEvent = damage->first_event;
    free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1),
                                        nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_netWmName = atom("_NET_WM_NAME");
    m_utf8 = atom("UTF8_STRING");
    xcb_flush(m_connection);
  }
  ~Display() { xcb_disconnect(m_connection); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Starts the program and returns the milliseconds until its window with the title is painted.
  double time(const Subject& subject) {
    std::map<xcb_window_t, xcb_damage_damage_t> watched;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, subject.argv[0], &actions, nullptr, subject.argv.data(), environ) != 0) {
      fail("cannot start " + std::string(subject.argv[0]));
    }
    posix_spawn_file_actions_destroy(&actions);

    double elapsed = -1;
    while (elapsed < 0) {
      std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(waitForEvent(pid, subject),
                                                                  &free);
      const auto type = static_cast<uint8_t>(event->response_type & 0x7f);
      if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
        if (created->parent == m_root) {
          const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
          xcb_damage_create(m_connection, damage, created->window,
                            XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          xcb_flush(m_connection);
          watched[created->window] = damage;
        }
      } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
        const Clock::time_point painted = Clock::now();
        const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
        if (watched.count(notify->drawable) != 0 && titleOf(notify->drawable) == subject.title) {
          elapsed = std::chrono::duration<double, std::milli>(painted - start).count();
        }
      }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // The windows went with the program; their watches may already be gone too.
    for (const auto& entry : watched) {
      xcb_discard_reply(m_connection,
                        xcb_damage_destroy_checked(m_connection, entry.second).sequence);
    }
    xcb_flush(m_connection);
    return elapsed;
  }

 private:
  xcb_generic_event_t* waitForEvent(pid_t pid, const Subject& subject) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    for (;;) {
      if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        return event;
      }
      if (xcb_connection_has_error(m_connection)) {
        fail("lost the X display");
      }
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        fail(subject.name + " ended without painting a window titled \"" + subject.title + "\"");
      }
      if (Clock::now() > deadline) {
        kill(pid, SIGKILL);
        fail(subject.name + " painted no window within 20 s");
      }
      pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
      poll(&descriptor, 1, 50);
    }
  }

  std::string titleOf(xcb_window_t window) {
    for (const auto& [property, type] :
         {std::pair{m_netWmName, m_utf8},
          std::pair<xcb_atom_t, xcb_atom_t>{XCB_ATOM_WM_NAME, XCB_ATOM_ANY}}) {
      std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
          xcb_get_property_reply(m_connection,
                                 xcb_get_property(m_connection, 0, window, property, type, 0, 1024),
                                 nullptr),
          &free);
      if (reply && xcb_get_property_value_length(reply.get()) > 0) {
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
      }
    }
    return {};
  }

  xcb_atom_t atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &free);
    if (!reply) {
      fail(std::string("cannot look up the atom ") + name);
    }
    return reply->atom;
  }

  xcb_connection_t* m_connection;
  xcb_window_t m_root = 0;
  uint8_t m_damageEvent = 0;
  xcb_atom_t m_netWmName = 0;
  xcb_atom_t m_utf8 = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    fail(
        "usage: window_probe RUNS WARMUP NAME TITLE PROGRAM [ARGS...] [-- NAME TITLE PROGRAM ...]");
  }
  const int runs = std::atoi(argv[1]);
  const int warmup = std::atoi(argv[2]);
  if (runs < 1 || warmup < 0) {
    fail("RUNS must be at least 1 and WARMUP at least 0");
  }
  std::vector<Subject> subjects;
  for (int i = 3; i < argc;) {
    if (argc - i < 3) {
      fail("each program needs NAME TITLE PROGRAM");
    }
    Subject subject{argv[i], argv[i + 1], {}, {}};
    for (i += 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
      subject.argv.push_back(argv[i]);
    }
    subject.argv.push_back(nullptr);
    subjects.push_back(std::move(subject));
    ++i;
  }

  signal(SIGPIPE, SIG_IGN);
  Display display;
  for (int run = 0; run < warmup + runs; ++run) {
    for (Subject& subject : subjects) {
      const double elapsed = display.time(subject);
      if (run >= warmup) {
        subject.times.push_back(elapsed);
      }
    }
  }
  for (const Subject& subject : subjects) {
    const auto [low, high] = std::minmax_element(subject.times.begin(), subject.times.end());
    std::printf("%s %.1f %.1f %.1f\n", subject.name.c_str(), median(subject.times), *low, *high);
  }
  return 0;
}

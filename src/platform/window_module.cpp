/*
 * Finds and loads the window module. It first checks the display variables, and for X it opens a
 * libxcb connection that stays open for the whole load. It then searches the given folders for the
 * module file, opens it with dlopen, checks the interface version it reports and asks it to create
 * a window system. Each failure throws a WindowModuleError whose message names what failed.
 */
#include "platform/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace tintaro {
namespace {

#ifndef TINTARO_MODULE_DIR_FROM_BINDIR
// The path is relative to the executable's folder, so an installed tree finds its module without
// an absolute path; a build can define another.
#define TINTARO_MODULE_DIR_FROM_BINDIR "../lib/tintaro"
#endif

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string executableFolder() {
  std::string path(4096, '\0');
  // readlink adds no terminating null, and a result that fills the whole buffer may be cut short,
  // so it counts as a failure and gives an empty folder.
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    return {};
  }
  path.resize(static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  // A binary directly in the root, such as "/tintaro", has its slash at index 0 and yields "/"
  // rather than an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// An open connection to the X display, kept until the toolkit has made its own: an X server
// with no client left resets itself, and a toolkit that connects during that reset ends the
// process.
class XConnection {
 public:
  XConnection() = default;
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  ~XConnection() { close(); }

  // libxcb is what the toolkit opens the display with; it is loaded only for this look, so
  // the program carries no link to it. Returns what failed, or nothing.
  std::string open(const std::string& display) {
    m_library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (m_library == nullptr) {
      return "Die X-Anzeige " + display + " kann nicht geöffnet werden: libxcb.so.1 fehlt (" +
             std::string(::dlerror()) + ")";
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    auto connect = reinterpret_cast<Connect>(::dlsym(m_library, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(::dlsym(m_library, "xcb_connection_has_error"));
    m_disconnect = reinterpret_cast<Disconnect>(::dlsym(m_library, "xcb_disconnect"));
    if (connect == nullptr || hasError == nullptr || m_disconnect == nullptr) {
      return "Die X-Anzeige " + display +
             " kann nicht geöffnet werden: libxcb.so.1 ist unvollständig";
    }
    m_connection = connect(display.c_str(), nullptr);
    // xcb_connect reports a refused display through the error state of the connection it returns,
    // so this check is what detects the refusal; such a connection is still released by close().
    if (m_connection == nullptr || hasError(m_connection) != 0) {
      return "Die X-Anzeige " + display + " kann nicht geöffnet werden";
    }
    return {};
  }

  void close() {
    // m_disconnect is null when open() stopped at the symbol lookup, and no connection exists then
    // either.
    if (m_connection != nullptr && m_disconnect != nullptr) {
      m_disconnect(m_connection);
    }
    m_connection = nullptr;
    if (m_library != nullptr) {
      ::dlclose(m_library);
      m_library = nullptr;
    }
  }

 private:
  using Disconnect = void (*)(void*);
  void* m_library = nullptr;
  void* m_connection = nullptr;
  Disconnect m_disconnect = nullptr;
};

// What the display variables say; an X display is opened into `x` and left open.
std::string displayProblem(XConnection& x) {
  const std::string platform = environmentValue("QT_QPA_PLATFORM");
  const std::string display = environmentValue("DISPLAY");
  const std::string wayland = environmentValue("WAYLAND_DISPLAY");
  if (platform.empty() && display.empty() && wayland.empty()) {
    return "Keine Anzeige für das Fenster: weder DISPLAY noch WAYLAND_DISPLAY noch "
           "QT_QPA_PLATFORM ist gesetzt";
  }
  // X is the toolkit's default platform here, and the only one probed: a platform named
  // explicitly is the user's choice and fails with a message of the toolkit's own.
  const bool usesX = platform.empty() || std::string_view(platform).substr(0, 3) == "xcb";
  // Example: QT_QPA_PLATFORM=wayland makes usesX false, so nothing is probed and no problem is
  // returned.
  if (!usesX) {
    return {};
  }
  if (display.empty()) {
    return platform.empty()
               ? "Keine X-Anzeige für das Fenster: DISPLAY ist nicht gesetzt (für Wayland "
                 "QT_QPA_PLATFORM=wayland setzen)"
               : "Keine X-Anzeige für das Fenster: DISPLAY ist nicht gesetzt";
  }
  // An empty result means the display opened, and the connection then stays in `x` for as long as
  // the caller keeps it.
  return x.open(display);
}

}  // namespace

std::string displayProblem() {
  // The connection closes when this returns, so this check alone does not keep the display open.
  XConnection x;
  return displayProblem(x);
}

std::vector<std::string> windowModuleFolders() {
  const std::string folder = executableFolder();
  if (folder.empty()) {
    return {};
  }
  // The executable's own folder comes first, so a module next to the binary wins. Example:
  // /usr/bin gives /usr/bin and /usr/bin/../lib/tintaro.
  return {folder, folder + "/" + TINTARO_MODULE_DIR_FROM_BINDIR};
}

std::unique_ptr<WindowModule> loadWindowModule(const std::vector<std::string>& folders) {
  // `x` is declared before anything is loaded, so the probe connection stays open until this
  // function returns, after create() has run.
  XConnection x;
  if (const std::string problem = displayProblem(x); !problem.empty()) {
    throw WindowModuleError(problem);
  }
  std::string path;
  for (const std::string& folder : folders) {
    const std::string candidate = folder + "/" + kWindowModuleFile;
    // Only existence is checked, so a file that exists but does not load stops the search instead
    // of falling through to later folders.
    if (::access(candidate.c_str(), F_OK) == 0) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    std::string searched;
    for (const std::string& folder : folders) {
      if (!searched.empty()) {
        searched += ", ";
      }
      searched += folder;
    }
    throw WindowModuleError(std::string("Das Fenstermodul ") + kWindowModuleFile +
                            " wurde nicht gefunden (gesucht in: " + searched + ")");
  }
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    throw WindowModuleError("Das Fenstermodul " + path +
                            " kann nicht geladen werden: " + std::string(::dlerror()));
  }
  using Version = int (*)();
  using Create = WindowSystem* (*)();
  auto version = reinterpret_cast<Version>(::dlsym(library, kWindowApiVersionSymbol));
  auto create = reinterpret_cast<Create>(::dlsym(library, kCreateWindowSystemSymbol));
  // Both symbols must be present before either one is called; a library lacking one is closed and
  // refused.
  if (version == nullptr || create == nullptr) {
    ::dlclose(library);
    throw WindowModuleError("Das Fenstermodul " + path + " ist kein Tintaro-Fenstermodul");
  }
  if (const int found = version(); found != kWindowApiVersion) {
    ::dlclose(library);
    throw WindowModuleError("Das Fenstermodul " + path + " hat die Version " +
                            std::to_string(found) + ", erwartet wird " +
                            std::to_string(kWindowApiVersion));
  }
  WindowSystem* windowSystem = create();
  if (windowSystem == nullptr) {
    throw WindowModuleError("Das Fenstermodul " + path + " kann kein Fenstersystem anlegen");
  }
  return std::make_unique<WindowModule>(library, windowSystem);
}

}  // namespace tintaro

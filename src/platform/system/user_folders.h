#pragma once

#include <string>

namespace tintaro {

// The user's folders as the XDG Base Directory rules name them. Each argument is the
// variable's value, or null when it is unset. A relative value, which the rules say to ignore,
// counts as unset. Every result is an absolute path without a trailing slash (or "/"), or ""
// when there is no home to fall back on.

// $HOME when it is absolute, else the home folder of the user's passwd entry.
std::string homeFolder(const char* home);

// $XDG_CONFIG_HOME, else <home>/.config.
std::string configFolder(const char* xdgConfigHome, const char* home);

// $XDG_STATE_HOME, else <home>/.local/state.
std::string stateFolder(const char* xdgStateHome, const char* home);

}  // namespace tintaro

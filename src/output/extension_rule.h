#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tintaro {

// The name with `extension` appended unless its lower-case form holds one of `known` anywhere
// (also in a folder name), as the save dialogs' names are completed.
std::string withExtension(std::string_view name, std::initializer_list<std::string_view> known,
                          std::string_view extension);

}  // namespace tintaro

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintaro::qt {

// A save dialog's filter "Description|pattern;pattern|Description|pattern" as the toolkit's
// name filters "Description (pattern pattern)", one per pair, in the same order, so that the
// filter index carries over. A description that already ends in its own "(...)" keeps it; the
// dialog hides the appended patterns.
std::vector<std::string> nameFilters(std::string_view filter);

}  // namespace tintaro::qt

#pragma once

#include <string>

#include "platform/base/message_service.h"

namespace tintaro {

// Asks whether an existing file may be replaced; true when no file of that name exists or the
// user answers "&Ja". A folder of that name does not count as an existing file.
bool mayReplace(MessageService& messages, const std::string& fileName);

}  // namespace tintaro

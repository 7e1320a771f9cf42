#pragma once

#include <string>

namespace tintaro {

// The system's reason for an error number, in German whatever the environment's locale is:
// a job's error line must read the same under LANG=C as in a German session. The common
// reasons of file work have their own text; any other number reads "Systemfehler <n>".
std::string systemErrorText(int systemError);

}  // namespace tintaro

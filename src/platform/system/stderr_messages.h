#pragma once

#include <cstdio>
#include <string>

#include "platform/base/message_service.h"

namespace tintaro {

// Message boxes for a run without a window: each message becomes lines on standard error,
// an error report as one line that names the program (and the system's reason, if any), with
// control characters in it written as \n, \r, \t or \xNN; a question is answered "no", since nobody
// is there to say yes.
class StderrMessages : public MessageService {
 public:
  explicit StderrMessages(std::string programName, std::FILE* stream = stderr);

  void showErrorReport(std::string_view caption, std::string_view text) override;
  // The report's line with the reason after it: "tintaro: <text> (<reason>)".
  void showSystemErrorReport(std::string_view caption, std::string_view text,
                             std::string_view systemReason) override;
  void showErrorBox(std::string_view text) override;
  bool confirm(std::string_view text, Answer defaultAnswer) override;

 private:
  void writeLines(std::string_view text);

  std::string m_programName;
  std::FILE* m_stream;
};

}  // namespace tintaro

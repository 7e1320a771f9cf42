#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/message_service.h"

namespace tintaro {

// A failure names the default button rather than showing the bytes of the value.
inline void PrintTo(Answer answer, std::ostream* out) {
  *out << (answer == Answer::Yes ? "&Ja" : "&Nein");
}

}  // namespace tintaro

namespace tintaro::test {

// Message boxes for tests: records every box and answers questions from a script (Yes when
// the script has run out unless told otherwise).
class ScriptedMessages : public MessageService {
 public:
  struct Report {
    std::string caption;
    std::string text;
    std::string systemReason = {};  // what a line on standard error would add
  };

  void showErrorReport(std::string_view caption, std::string_view text) override {
    reports.push_back({std::string(caption), std::string(text), {}});
  }
  void showSystemErrorReport(std::string_view caption, std::string_view text,
                             std::string_view systemReason) override {
    reports.push_back({std::string(caption), std::string(text), std::string(systemReason)});
  }
  void showErrorBox(std::string_view text) override { errorBoxes.emplace_back(text); }
  bool confirm(std::string_view text, Answer defaultButton) override {
    questions.emplace_back(text);
    questionDefaults.push_back(defaultButton);
    if (answers.empty()) {
      return defaultAnswer;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<Report> reports;
  std::vector<std::string> errorBoxes;
  std::vector<std::string> questions;
  std::vector<Answer> questionDefaults;
  std::deque<bool> answers;
  bool defaultAnswer = true;
};

}  // namespace tintaro::test

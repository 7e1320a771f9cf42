#pragma once

#include <string_view>

namespace tintaro {

inline constexpr std::string_view kErrorBoxCaption = "Fehler";
inline constexpr std::string_view kConfirmBoxCaption = "Bestätigung";

// Which button of a confirmation box Enter presses.
enum class Answer { Yes, No };

// The modal message boxes of the program. The window shows real boxes; an unattended job
// writes to standard error; tests answer from a script and record what was shown.
class MessageService {
 public:
  virtual ~MessageService() = default;

  // The application's report of an error that escaped a handler: caption, error icon, OK.
  virtual void showErrorReport(std::string_view caption, std::string_view text) = 0;

  // The same for an error the system gave a reason for. The window shows the report's text
  // alone, exactly as for any other error; a line on standard error adds the reason.
  virtual void showSystemErrorReport(std::string_view caption, std::string_view text,
                                     std::string_view systemReason) {
    static_cast<void>(systemReason);
    showErrorReport(caption, text);
  }

  // The program's own error box, caption "Fehler", one button "OK". Line breaks are single
  // carriage returns.
  virtual void showErrorBox(std::string_view text) = 0;

  // The confirmation box, caption "Bestätigung", buttons "&Ja" and "&Nein", the one that
  // `defaultAnswer` names as the default button; Escape answers "&Nein". True only for "&Ja".
  virtual bool confirm(std::string_view text, Answer defaultAnswer) = 0;
};

}  // namespace tintaro

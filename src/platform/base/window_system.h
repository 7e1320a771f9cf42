#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/message_service.h"

namespace tintaro {

class Form;
class SaveDialog;
class StopListDialog;

// The commands of the help viewer, with the values the help system gives them.
enum class HelpCommand { Quit = 2, Contents = 3, Macro = 258 };

// The platform's help viewer. `helpFile` is a name without a folder; finding the file is the
// viewer's business, and so is telling the user when it cannot: the caller shows nothing.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Returns whether the viewer took the command.
  virtual bool help(Form* owner, const std::string& helpFile, HelpCommand command,
                    std::string_view data) = 0;
};

// The platform's modal dialogs. The model decides what happens around them (when the
// can-close handler runs, when the close notification comes, what is kept after Cancel);
// a realisation only shows them.
class DialogService {
 public:
  virtual ~DialogService() = default;
  // Shows the save dialog with its file name (at most 260 characters) and filter index
  // preselected. Each time the user confirms a name, calls dialog.confirm(path, filterIndex)
  // while the dialog is still open, and closes the dialog when that returns true. Returns
  // whether it closed with a confirmed name.
  virtual bool runSaveDialog(Form& owner, SaveDialog& dialog, bool withPicturePreview) = 0;
  // Shows the colour dialog with `initial` preselected, modal to `owner`. Returns the chosen
  // colour after OK, nothing after Cancel.
  virtual std::optional<TColor> runColorDialog(Form& owner, TColor initial) = 0;
  // Shows the stop list dialog modal to `owner`. Each edit goes to the dialog's model at once;
  // OK calls dialog.confirm() and closes the dialog when that returns true. Returns whether it
  // closed with OK.
  virtual bool runStopListDialog(Form& owner, StopListDialog& dialog) = 0;
};

// The desktop's clipboard. Text put there is offered to other programs as plain text for as
// long as the program runs; whether it outlives the program is the desktop's business.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void setText(std::string_view text) = 0;
};

// What a window needs from the platform beyond the model: the views of a form, the event
// loop, and the services above. The Qt module realises it; the program loads that module
// only when it needs a window or a box.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual MessageService& messages() = 0;
  virtual DialogService& dialogs() = 0;
  virtual HelpViewer& helpViewer() = 0;
  virtual Clipboard& clipboard() = 0;
  // Builds the views of `form` and of every control it owns, bound both ways; showing the
  // form then shows its window.
  virtual void createViews(Form& form) = 0;
  // Runs the event loop until the application is told to terminate; returns at once when it
  // already has been.
  virtual void runEventLoop() = 0;
  // Ends the event loop (the application's terminate).
  virtual void quitEventLoop() = 0;
};

}  // namespace tintaro

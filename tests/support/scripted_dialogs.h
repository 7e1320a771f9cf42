#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/window_system.h"
#include "platform/controls/dialogs.h"
#include "platform/controls/stop_list_dialog.h"

namespace tintaro::test {

// Save, colour and stop list dialogs for tests: each opening is recorded with what the dialog
// showed, and answered from a queue (Cancel once the queue has run out). A confirmed save dialog
// calls confirm() while it is "open", as a real one does.
class ScriptedDialogs : public DialogService {
 public:
  struct SaveAnswer {
    // Nothing: the user cancels.
    std::optional<std::string> path;
    int filterIndex = 1;
  };
  static SaveAnswer confirmWith(std::string path, int filterIndex) {
    return {std::move(path), filterIndex};
  }
  static SaveAnswer cancel() { return {}; }

  struct SaveOpening {
    const SaveDialog* dialog;
    std::string fileName;
    int filterIndex;
    bool picturePreview;
  };

  bool runSaveDialog(Form& /*owner*/, SaveDialog& dialog, bool withPicturePreview) override {
    saveOpenings.push_back({&dialog, dialog.fileName(), dialog.filterIndex(), withPicturePreview});
    if (saveAnswers.empty() || !saveAnswers.front().path) {
      if (!saveAnswers.empty()) {
        saveAnswers.pop_front();
      }
      return false;
    }
    SaveAnswer answer = std::move(saveAnswers.front());
    saveAnswers.pop_front();
    const bool closes = dialog.confirm(*answer.path, answer.filterIndex);
    if (whileStillOpen) {
      whileStillOpen(dialog);
    }
    return closes;
  }

  std::optional<TColor> runColorDialog(Form& /*owner*/, TColor initial) override {
    colorOpenings.push_back(initial);
    if (colorAnswers.empty()) {
      return std::nullopt;
    }
    const auto answer = colorAnswers.front();
    colorAnswers.pop_front();
    return answer;
  }

  // What the user does in an open stop list dialog, through its model; returns whether the
  // dialog closed with OK.
  using StopListAnswer = std::function<bool(StopListDialog&)>;
  // Puts `entries` in the list and presses OK; where the check refuses them, the dialog stays
  // open and the user gives up with Cancel.
  static StopListAnswer okWith(std::vector<StopListEntry> entries) {
    return [entries = std::move(entries)](StopListDialog& dialog) {
      dialog.setEntries(entries);
      return dialog.confirm();
    };
  }

  bool runStopListDialog(Form& /*owner*/, StopListDialog& dialog) override {
    stopListOpenings.push_back(dialog.entries());
    if (stopListAnswers.empty()) {
      return false;
    }
    const StopListAnswer answer = std::move(stopListAnswers.front());
    stopListAnswers.pop_front();
    return answer(dialog);
  }

  std::deque<SaveAnswer> saveAnswers;
  std::vector<SaveOpening> saveOpenings;
  // Runs when confirm() has returned and the dialog has not closed yet.
  std::function<void(const SaveDialog&)> whileStillOpen;

  // Nothing: the user cancels.
  std::deque<std::optional<TColor>> colorAnswers;
  std::vector<TColor> colorOpenings;

  // Cancel once the queue has run out.
  std::deque<StopListAnswer> stopListAnswers;
  // The entries each opening showed.
  std::vector<std::vector<StopListEntry>> stopListOpenings;
};

// A clipboard that keeps what was put on it, in order.
class ScriptedClipboard : public Clipboard {
 public:
  void setText(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

}  // namespace tintaro::test

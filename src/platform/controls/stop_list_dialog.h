#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/errors.h"

namespace tintaro {

class Form;

// One row of the stop list dialog as the user typed it: a colour code and a position, both
// texts, so that what the user typed is kept until the check at OK names it.
struct StopListEntry {
  std::string code;
  std::string position;
  bool operator==(const StopListEntry&) const = default;
};

enum class StopField { Code, Position };

// An entry that does not pass the check at OK: the row (from 0), the field, and the message
// that names both and the value.
class StopEntryError : public PlatformError {
 public:
  StopEntryError(std::size_t row, StopField field, const std::string& message)
      : PlatformError(message), m_row(row), m_field(field) {}
  std::size_t row() const { return m_row; }
  StopField field() const { return m_field; }

 private:
  std::size_t m_row;
  StopField m_field;
};

// What the dialog shows, set by the form that owns it: the view builds the dialog from these.
struct StopListTexts {
  std::string caption;
  std::string listLabel;
  std::string codeLabel;
  std::string positionLabel;
  std::string emptyPosition;  // what the list shows for a position left empty
  std::string addCaption;
  std::string removeCaption;
  std::string okCaption;
  std::string cancelCaption;
  std::string fullMessage;  // the error when a further entry would be one too many
};

// A modal dialog that edits a list of colour stops. The model holds the list the dialog edits
// while it is open: the view only shows it and passes each edit on. Cancel brings back the
// list from before the dialog opened; OK runs the check and keeps the dialog open on an error.
class StopListDialog {
 public:
  StopListDialog(Form& owner, std::size_t maxEntries) : m_owner(owner), m_maxEntries(maxEntries) {}

  StopListTexts texts;
  // The entry that "add" appends.
  StopListEntry newEntry;
  // Checks the entries; throws a StopEntryError for the first one that is wrong.
  std::function<void(const std::vector<StopListEntry>&)> onCheck;

  std::size_t maxEntries() const { return m_maxEntries; }
  const std::vector<StopListEntry>& entries() const { return m_entries; }
  void setEntries(std::vector<StopListEntry> entries) { m_entries = std::move(entries); }

  // Shows the dialog modal to its form through the application's dialog service. Returns
  // whether it closed with OK; without a dialog service nothing opens and the result is false.
  bool execute();

  // The edits of the open dialog. Adding to a full list reports that and adds nothing; the
  // row of the new entry, or nothing.
  std::optional<std::size_t> addEntry();
  void removeEntry(std::size_t row);
  void setEntry(std::size_t row, StopListEntry entry);
  // OK: the check runs; an error is reported, and the dialog stays open. Returns whether it
  // closes.
  bool confirm();
  // Where the last check that failed found its fault, for the view to put the user there.
  const std::optional<StopEntryError>& fault() const { return m_fault; }

 private:
  Form& m_owner;
  std::size_t m_maxEntries;
  std::vector<StopListEntry> m_entries;
  std::optional<StopEntryError> m_fault;
};

}  // namespace tintaro

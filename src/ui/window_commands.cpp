#include <algorithm>
#include <string>

#include "ui/unit1.h"

namespace tintaro {
namespace {

constexpr std::string_view kHelpTopic = "hlp_index";
// The help viewer takes macros of at most this many characters.
constexpr std::size_t kMaxMacroLength = 255;

// Jumps to `topic` in the help file already open (the empty first argument).
std::string jumpMacro(std::string_view topic) {
  std::string macro = "JumpID(\"\",\"" + std::string(topic) + "\")";
  macro.resize(std::min(macro.size(), kMaxMacroLength));
  return macro;
}

}  // namespace

// Each write runs its change handler; once the window is on screen a failing one is
// reported and the swap goes on, so both edits always end up exchanged.
void TCalc::BitBtn6Click() {
  const std::string first = Edit1.text();
  const std::string second = Edit2.text();
  Edit1.setText(second);
  Edit2.setText(first);
}

// The file is written from the dialog's can-close handler, so the result is of no interest.
void TCalc::BitBtn2Click() {
  SavePictureDialog1.execute();
}

void TCalc::BitBtn3Click() {
  SaveDialog1.execute();
}

// Closing runs the close handler, which stores the settings, and ends the application.
void TCalc::BitBtn4Click() {
  close();
}

// The jump to the index topic makes sense only once the contents have opened the file.
void TCalc::Hilfe1Click() {
  if (application().helpCommand(HelpCommand::Contents, "", this)) {
    application().helpCommand(HelpCommand::Macro, jumpMacro(kHelpTopic), this);
  }
}

}  // namespace tintaro

#include "output/extension_rule.h"
#include "platform/system/safe_file.h"
#include "ui/overwrite_question.h"
#include "ui/unit1.h"

namespace tintaro {

// The extended name serves this one write only: the dialog keeps the name as chosen.
void TCalc::SaveDialog1Run() {
  const std::string fileName = withExtension(SaveDialog1.fileName(), {".js"}, ".js");
  if (BatchMode != BatchJob::Script && !mayReplace(application().messages(), fileName)) {
    return;
  }
  replaceFile(fileName, Memo1.text());
}

// The dialog closes whatever happened; an error goes to the error report.
void TCalc::SaveDialog1CanClose() {
  application().dispatch([this] { SaveDialog1Run(); });
}

}  // namespace tintaro

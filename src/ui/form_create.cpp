#include "ui/batch_jobs.h"
#include "ui/unit1.h"

namespace tintaro {

void TCalc::FormCreate() {
  Memo1.clear();
  BatchMode = 0;
  if (examineCommandLine(*this) == CommandLineOutcome::JobPerformed) {
    application().terminate();
    return;
  }
  show();
}

}  // namespace tintaro

#include <exception>

#include "ui/batch_jobs.h"
#include "ui/unit1.h"

namespace tintaro {

void TCalc::FormCreate() {
  Memo1.clear();
  // A settings file that fails to load must not cost the user the job or the window.
  std::exception_ptr loadError;
  try {
    loadSettings();
  } catch (...) {
    loadError = std::current_exception();
  }
  BatchMode = BatchJob::None;
  if (examineCommandLine(*this) == CommandLineOutcome::JobPerformed) {
    application().terminate();
  } else {
    show();
  }
  if (loadError) {
    std::rethrow_exception(loadError);
  }
}

}  // namespace tintaro

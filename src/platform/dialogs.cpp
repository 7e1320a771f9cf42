#include "platform/dialogs.h"

namespace tintaro {

bool SaveDialog::confirm(std::string path, int filterIndex) {
  m_fileName = std::move(path);
  m_filterIndex = filterIndex;
  if (onCanClose) {
    onCanClose();
  }
  return true;
}

}  // namespace tintaro

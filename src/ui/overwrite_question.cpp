/*
 * Lets a save replace a file: there is no question when none exists, otherwise a confirmation with
 * Yes as the default answer.
 */
#include "ui/overwrite_question.h"

#include "platform/system/file_system.h"

namespace tintaro {

bool mayReplace(MessageService& messages, const std::string& fileName) {
  if (!fileExists(fileName)) {
    return true;
  }
  return messages.confirm(fileName + " ist bereits vorhanden.\rVorhandene Datei ersetzen?",
                          Answer::Yes);
}

}  // namespace tintaro

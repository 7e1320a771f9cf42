/*
 * Puts UTF-8 text on the desktop's regular clipboard, not the selection.
 */
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tintaro::qt {

void QtClipboard::setText(std::string_view text) {
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QClipboard::Clipboard);
}

}  // namespace tintaro::qt

/*
 * Fits clipboard text to a single-line edit: fittedPaste keeps the text before the first line
 * break and cuts it to the room left under the limit, and pasteInto applies this to a QLineEdit.
 */
#include "platform/qt/edit_paste.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>

namespace tintaro::qt {

QString fittedPaste(const QString& clip, qsizetype kept, int maxLength) {
  QString text = clip;
  const qsizetype lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  if (lineEnd >= 0) {
    text.truncate(lineEnd);
  }
  if (maxLength > 0) {
    // When kept already reaches the limit, no room is left: with maxLength 10 and kept 12, the
    // text is cut to nothing.
    text.truncate(std::max<qsizetype>(0, maxLength - kept));
  }
  return text;
}

void pasteInto(QLineEdit& line, QClipboard::Mode mode, int maxLength) {
  if (line.isReadOnly()) {
    return;
  }
  const QString clip = QGuiApplication::clipboard()->text(mode);
  const qsizetype kept = line.text().size() - line.selectedText().size();
  const QString text = fittedPaste(clip, kept, maxLength);
  // Like the toolkit's own paste: nothing to insert and nothing selected leaves the edit alone.
  if (text.isEmpty() && !line.hasSelectedText()) {
    return;
  }
  line.insert(text);
}

}  // namespace tintaro::qt

#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

namespace tintaro::qt {

// What a paste inserts into a single-line edit, as the platform's edit takes it: the first
// line of `clip`, cut so that the edit, which keeps `kept` characters besides its selection,
// holds at most `maxLength` (0: no limit).
QString fittedPaste(const QString& clip, qsizetype kept, int maxLength);

// Pastes the clipboard (`Clipboard`) or the selection (`Selection`, the middle mouse button)
// into `line` by that rule, replacing its selection. The edit reports the change as typed.
void pasteInto(QLineEdit& line, QClipboard::Mode mode, int maxLength);

}  // namespace tintaro::qt

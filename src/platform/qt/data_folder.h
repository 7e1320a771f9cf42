#pragma once

#include <QPixmap>
#include <QString>

namespace tintaro::qt {

// The folder of the program's pictures: <datadir>/tintaro of an installation, found from the
// executable's folder, or the source tree's data/ for a program run from its build tree.
QString dataFolder();

// A button picture from data/glyphs/: `images` images side by side (1, or 2 for enabled and
// disabled), the lower-left pixel's colour transparent. Returns the image for the state, or a
// null pixmap when the file cannot be read.
QPixmap glyphImage(const QString& file, int images, bool enabled);

// The window icon from data/, with the same transparency rule.
QPixmap dataPicture(const QString& file);

}  // namespace tintaro::qt

#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace tintaro::qt {

// The folder of the program's pictures: <datadir>/tintaro of an installation, found from the
// executable's folder, or the source tree's data/ for a program run from its build tree.
QString dataFolder();

// An XPM picture file; a null image when it cannot be read or is not sound XPM.
QImage readXpm(const QString& path);

struct GlyphPictures {
  QPixmap enabled;
  QPixmap disabled;
};

// A button picture from data/glyphs/: `images` images side by side (1, or 2 for enabled and
// disabled), the lower-left pixel's colour transparent. A single image serves both states.
// Both pixmaps are null when the file cannot be read.
GlyphPictures glyphImages(const QString& file, int images);

// A picture (XPM) from data/, such as the window icon, with the same transparency rule.
QPixmap dataPicture(const QString& file);

}  // namespace tintaro::qt

#include "platform/qt/data_folder.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace tintaro::qt {
namespace {

QString executableFolder() {
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
}

QPixmap withTransparentCorner(const QImage& image) {
  if (image.isNull()) {
    return {};
  }
  // A picture that brings its own transparency keeps it.
  if (image.hasAlphaChannel()) {
    return QPixmap::fromImage(image);
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  const QRgb corner = image.pixel(0, image.height() - 1);
  pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(corner, Qt::MaskInColor)));
  return pixmap;
}

}  // namespace

QString dataFolder() {
  const QString installed =
      QDir::cleanPath(executableFolder() + QStringLiteral("/" TINTARO_DATA_DIR_FROM_BINDIR));
  if (QFileInfo(installed).isDir()) {
    return installed;
  }
  return QStringLiteral(TINTARO_SOURCE_DATA_DIR);
}

QPixmap glyphImage(const QString& file, int images, bool enabled) {
  if (images <= 0 || file.isEmpty()) {
    return {};
  }
  QImage image(dataFolder() + QStringLiteral("/glyphs/") + file);
  if (image.isNull()) {
    return {};
  }
  if (images > 1) {
    const int width = image.width() / images;
    image = image.copy(enabled ? 0 : width, 0, width, image.height());
  }
  return withTransparentCorner(image);
}

QPixmap dataPicture(const QString& file) {
  return withTransparentCorner(QImage(dataFolder() + QStringLiteral("/") + file));
}

}  // namespace tintaro::qt

#include "platform/qt/data_folder.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <vector>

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

// The toolkit's built-in reader for XPM data does the work. Going through QImage's file loading
// instead would first open every image format plug-in to ask whether it knows the file, which
// costs the window's start more than drawing all its pictures.
QImage readXpm(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  const QByteArray text = file.readAll();
  std::vector<QByteArray> strings;
  for (qsizetype at = text.indexOf('"'); at >= 0;) {
    const qsizetype end = text.indexOf('"', at + 1);
    if (end < 0) {
      return {};
    }
    strings.push_back(text.mid(at + 1, end - at - 1));
    at = text.indexOf('"', end + 1);
  }
  if (strings.empty()) {
    return {};
  }
  // The built-in reader trusts the header's counts, so they are checked against what is there.
  int width = 0;
  int height = 0;
  int colours = 0;
  int charsPerPixel = 0;
  QTextStream header(strings.front());
  header >> width >> height >> colours >> charsPerPixel;
  if (header.status() != QTextStream::Ok || width <= 0 || height <= 0 || colours <= 0 ||
      charsPerPixel <= 0 ||
      strings.size() < std::size_t(1) + std::size_t(colours) + std::size_t(height)) {
    return {};
  }
  for (std::size_t row = 1 + std::size_t(colours);
       row < 1 + std::size_t(colours) + std::size_t(height); ++row) {
    if (strings[row].size() < qsizetype(width) * charsPerPixel) {
      return {};
    }
  }
  std::vector<const char*> lines;
  lines.reserve(strings.size() + 1);
  for (const QByteArray& line : strings) {
    lines.push_back(line.constData());
  }
  lines.push_back(nullptr);
  return QImage(lines.data());
}

QString dataFolder() {
  // The program does not move while it runs; finding its folder takes a system call for each
  // part of its path, and the window asks once for each of its pictures.
  static const QString folder = [] {
    const QString installed =
        QDir::cleanPath(executableFolder() + QStringLiteral("/" TINTARO_DATA_DIR_FROM_BINDIR));
    return QFileInfo(installed).isDir() ? installed : QStringLiteral(TINTARO_SOURCE_DATA_DIR);
  }();
  return folder;
}

GlyphPictures glyphImages(const QString& file, int images) {
  if (images <= 0 || file.isEmpty()) {
    return {};
  }
  const QImage image = readXpm(dataFolder() + QStringLiteral("/glyphs/") + file);
  if (image.isNull()) {
    return {};
  }
  if (images == 1) {
    const QPixmap picture = withTransparentCorner(image);
    return {picture, picture};
  }
  const int width = image.width() / images;
  return {withTransparentCorner(image.copy(0, 0, width, image.height())),
          withTransparentCorner(image.copy(width, 0, width, image.height()))};
}

QPixmap dataPicture(const QString& file) {
  return withTransparentCorner(readXpm(dataFolder() + QStringLiteral("/") + file));
}

}  // namespace tintaro::qt

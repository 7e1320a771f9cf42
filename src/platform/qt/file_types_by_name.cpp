/*
 * Names files and picks their icons for a dialog from their file names only. Both icon and type
 * handle roots and folders first, then go by the extension. The type tries a fixed German table,
 * then the German comment from the shared MIME description files, then the MIME type's own
 * comment. Every germanName lookup, misses included, is cached in a map under a mutex.
 */
#include "platform/qt/file_types_by_name.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <utility>

namespace tintaro::qt {

QString ownFileType(const QString& fileName) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {"jpg", "JPEG-Bild"},   {"jpeg", "JPEG-Bild"},      {"png", "PNG-Bild"},
      {"bmp", "Bitmap-Bild"}, {"js", "JavaScript-Datei"}, {"css", "CSS-Stylesheet"},
  };
  // A name without a dot has no own type, and a dot at the end gives an empty extension that
  // matches no entry.
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) {
    return {};
  }
  const QString extension = fileName.mid(dot + 1).toLower();
  for (const auto& [suffix, name] : kTypes) {
    if (extension == QLatin1String(suffix)) {
      return QString::fromUtf8(name);
    }
  }
  return {};
}

QMimeType FileTypesByName::mimeTypeOf(const QFileInfo& info) const {
  // MatchExtension keeps the database from opening the file, and a name without a known extension
  // yields the default type.
  return m_types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

QIcon FileTypesByName::icon(const QFileInfo& info) const {
  if (info.isRoot()) {
    return icon(Drive);
  }
  if (info.isDir()) {
    return icon(Folder);
  }
  const QMimeType type = mimeTypeOf(info);
  QIcon shown = QIcon::fromTheme(type.iconName());
  if (shown.isNull()) {
    shown = QIcon::fromTheme(type.genericIconName());
  }
  return shown.isNull() ? icon(File) : shown;
}

QString FileTypesByName::type(const QFileInfo& info) const {
  if (info.isRoot()) {
    return QStringLiteral("Laufwerk");
  }
  if (info.isDir()) {
    return QStringLiteral("Ordner");
  }
  if (const QString own = ownFileType(info.fileName()); !own.isEmpty()) {
    return own;
  }
  const QMimeType type = mimeTypeOf(info);
  if (type.isDefault()) {
    return QStringLiteral("Datei");
  }
  const QString german = germanName(type);
  return german.isEmpty() ? type.comment() : german;
}

QString FileTypesByName::germanName(const QMimeType& type) const {
  const std::lock_guard lock(m_namesLock);
  // A cached empty name also counts, so a type without a German comment is searched for only once.
  if (const auto known = m_names.find(type.name()); known != m_names.end()) {
    return known->second;
  }
  QString name;
  const QStringList descriptions = QStandardPaths::locateAll(
      QStandardPaths::GenericDataLocation, QStringLiteral("mime/%1.xml").arg(type.name()));
  for (const QString& path : descriptions) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      continue;
    }
    QXmlStreamReader xml(&file);
    // Reading stops at the first German comment in a file, and later files are opened only while
    // no name has been found.
    while (name.isEmpty() && !xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement &&
          xml.name() == QLatin1String("comment") &&
          xml.attributes().value(QLatin1String("xml:lang")) == QLatin1String("de")) {
        name = xml.readElementText();
      }
    }
    if (!name.isEmpty()) {
      break;
    }
  }
  m_names.emplace(type.name(), name);
  return name;
}

}  // namespace tintaro::qt

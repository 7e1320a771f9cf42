#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QString>
#include <map>
#include <mutex>

namespace tintaro::qt {

// The types and icons of the files a save dialog lists, from their names alone, with the
// types in German. The toolkit's own provider looks into a file whose name says nothing about
// it, and a named pipe, or a file in /proc that blocks on reading, would stop the dialog there
// for good. The file list asks from a thread of its own.
class FileTypesByName : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;

 private:
  QMimeType mimeTypeOf(const QFileInfo& info) const;
  // The desktop's German name of a type, from its shared MIME-info description.
  QString germanName(const QMimeType& type) const;

  QMimeDatabase m_types;
  mutable std::mutex m_namesLock;
  mutable std::map<QString, QString> m_names;
};

// The type of a file named `fileName` that the save dialogs write, in German, or empty for
// another type.
QString ownFileType(const QString& fileName);

}  // namespace tintaro::qt

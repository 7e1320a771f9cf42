#include "platform/qt/german_file_details.h"

#include <QFileSystemModel>

namespace tintaro::qt {
namespace {

// The columns of the toolkit's file model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

}  // namespace

QVariant GermanFileDetails::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (files == nullptr || role != Qt::DisplayRole ||
      (index.column() != kSizeColumn && index.column() != kDateColumn)) {
    return QIdentityProxyModel::data(index, role);
  }
  const QModelIndex source = mapToSource(index);
  if (index.column() == kDateColumn) {
    return m_german.toString(files->lastModified(source), QLocale::ShortFormat);
  }
  // Folders show no size, as in the toolkit's own list.
  return files->isDir(source) ? QString() : m_german.formattedDataSize(files->size(source));
}

}  // namespace tintaro::qt

#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

namespace tintaro::qt {

// The save dialog's file list with its sizes and dates in German whatever the environment's
// locale is, as everything else the window shows. The toolkit's file model formats them in the
// system's locale, and that locale must stay as it is: the spin edits take its decimal
// separator.
class GermanFileDetails : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QLocale m_german{QLocale::German, QLocale::Germany};
};

}  // namespace tintaro::qt

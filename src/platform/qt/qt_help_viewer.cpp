#include "platform/qt/qt_help_viewer.h"

#include <QMessageBox>

namespace tintaro::qt {

QString QtHelpViewer::missingHelpText(const std::string& helpFile) {
  return QStringLiteral("Für „%1“ ist keine Hilfe installiert.")
      .arg(QString::fromStdString(helpFile));
}

bool QtHelpViewer::help(Form*, const std::string& helpFile, HelpCommand command, std::string_view) {
  // Only opening the file is answered: the topic jump never comes, since the open fails, and
  // a quit has nothing to release.
  if (command == HelpCommand::Contents) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Hilfe"), missingHelpText(helpFile),
                    QMessageBox::Ok, m_mainWindow());
    box.setObjectName(QStringLiteral("HelpViewerBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
  }
  return false;
}

}  // namespace tintaro::qt

#include "platform/qt/qt_window_system.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QSettings>

#include "platform/base/display_choice.h"

namespace tintaro::qt {

void keepToolkitSettingsAway() {
  // Qt's dialogs open QSettings(UserScope, "QtProject") in the native (INI) format. Below
  // /dev/null no folder can be made, so reading finds nothing and writing fails quietly.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

char** QtWindowSystem::arguments() {
  m_platform = chooseDisplay(currentDisplayVariables()).platform;
  if (!m_platform.empty()) {
    m_argv[1] = m_platformOption;
    m_argv[2] = m_platform.data();
    m_argc = 3;
  }
  return m_argv;
}

QtWindowSystem::QtWindowSystem(ToolkitFailure toolkitFailed)
    : m_application(QApplication::instance() == nullptr
                        ? startToolkit(m_argc, arguments(), std::move(toolkitFailed))
                        : nullptr),
      m_messages([this] { return mainWindow(); }),
      m_dialogs([this](Form& form) -> QWidget* {
        FormView* view = viewOf(form);
        return view != nullptr ? view->window() : nullptr;
      }),
      m_helpViewer([this] { return mainWindow(); }) {
  keepToolkitSettingsAway();
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("de.brakun.Tintaro"));
  // The window is German whatever the desktop's language, and so are the toolkit's dialogs.
  if (m_translator.load(QStringLiteral("qtbase_de"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&m_translator);
  }
}

QtWindowSystem::~QtWindowSystem() {
  m_views.clear();
  QCoreApplication::removeTranslator(&m_translator);
}

void QtWindowSystem::createViews(Form& form) {
  m_views.push_back(std::make_unique<FormView>(form));
}

void QtWindowSystem::runEventLoop() {
  if (m_quitRequested) {
    return;
  }
  QApplication::exec();
}

void QtWindowSystem::quitEventLoop() {
  m_quitRequested = true;
  QCoreApplication::quit();
}

FormView* QtWindowSystem::viewOf(const Form& form) const {
  for (const auto& view : m_views) {
    if (&view->form() == &form) {
      return view.get();
    }
  }
  return nullptr;
}

QWidget* QtWindowSystem::mainWindow() const {
  if (m_views.empty() || !m_views.front()->window()->isVisible()) {
    return nullptr;
  }
  return m_views.front()->window();
}

}  // namespace tintaro::qt

// plandock-gui: the desktop window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "ui/main_window.h"
#include "ui/screenshot.h"
#include "ui/settings_place.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Plandock");
  plandock::ui::MainWindow::Options options;
  // The settings path is built from the program's own path and the per-user config folder, then
  // given native separators.
  options.settings_path = QDir::toNativeSeparators(plandock::ui::SettingsFilePath(
      QCoreApplication::applicationFilePath(),
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
  options.arguments = QApplication::arguments().mid(1);
  // For the README's pictures: PLANDOCK_SCREENSHOTS=folder plandock-gui base overlay...
  // They start from first-start settings and leave the user's file alone.
  const QString pictures = qEnvironmentVariable("PLANDOCK_SCREENSHOTS");
  if (!pictures.isEmpty()) {
    // A fresh temporary file replaces the user's settings path; removing it first makes the run
    // start from defaults.
    options.settings_path = QDir::temp().filePath("plandock-screenshots.dat");
    QFile::remove(options.settings_path);
  }
  plandock::ui::MainWindow window(options);
  window.Start();
  window.show();
  // Screenshots need at least one argument: the first is the base and the rest are overlays. The
  // program then exits with 0 or 1 without entering the event loop.
  if (!pictures.isEmpty() && !options.arguments.isEmpty()) {
    const bool written = plandock::ui::TakeScreenshots(window, options.arguments.front(),
                                                       options.arguments.mid(1), pictures);
    window.close();
    QFile::remove(options.settings_path);
    return written ? 0 : 1;
  }
  return QApplication::exec();
}

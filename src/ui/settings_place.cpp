#include "ui/settings_place.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files.h"
#include "ui/qt_text.h"
#include "util/path.h"

namespace plandock::ui {

QString SettingsFilePath(const QString& program, const QString& user_folder) {
  const QString beside = Q(PathChangeExt(U(program), u".dat"));
  // Tried, not read from the folder's permissions: those say "writable" under
  // C:\Program Files, where every save would then fail unseen.
  if (platform::FolderTakesNewFiles(U(QFileInfo(program).absolutePath()))) return beside;
  QDir().mkpath(user_folder);
  return QDir(user_folder).filePath(QFileInfo(beside).fileName());
}

}  // namespace plandock::ui

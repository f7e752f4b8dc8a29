// Where the window keeps its own settings file.
#pragma once

#include <QString>

namespace plandock::ui {

// Beside the program `program` (its path with ".dat"), or in `user_folder`
// (made when missing) when no file can be made in the program's folder (an
// installed copy).
QString SettingsFilePath(const QString& program, const QString& user_folder);

}  // namespace plandock::ui

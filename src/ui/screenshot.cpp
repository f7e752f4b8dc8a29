/*
 * Drives the main window through a fixed scene and saves PNG images of it into a folder. It drops
 * the base drawing and up to eight overlays onto batch-tab targets found by object name, and fills
 * the batch fields. It then shows the progress window with made-up progress and grabs it, then
 * each tab, then the preview of the base drawing. Every helper finds controls by object name, so
 * renaming a control breaks them. The saves are chained with &&: the first one that fails skips
 * the rest and makes the result false.
 */
#include "ui/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include "ui/main_window.h"
#include "ui/preview_window.h"
#include "ui/progress_window.h"
#include "ui/qt_text.h"

namespace plandock::ui {
namespace {

// Needs a widget of that name to exist. Returns its centre mapped to screen coordinates, which is
// the point handed to HandleDrop.
QPoint CentreOf(const MainWindow& window, const QString& name) {
  const auto* w = window.findChild<QWidget*>(name);
  return w->mapToGlobal(w->rect().center());
}

bool Grab(MainWindow& window, int tab, const QString& path) {
  window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(tab);
  // Processing events lets the newly current page lay out and paint before it is grabbed.
  QApplication::processEvents();
  return window.grab().save(path);
}

// The base drawing in the preview window, once it has been read.
bool GrabPreview(MainWindow& window, const QString& path) {
  window.ShowPreview(PreviewSource::kBase);
  PreviewWindow* preview = window.preview();
  QElapsedTimer waited;
  waited.start();
  while (preview->Loading() && waited.elapsed() < 60000) QApplication::processEvents();
  QApplication::processEvents();
  const bool written = !preview->Loading() && preview->grab().save(path);
  preview->hide();
  return written;
}

}  // namespace

bool TakeScreenshots(MainWindow& window, const QString& base, const QStringList& overlays,
                     const QString& folder) {
  QDir().mkpath(folder);
  // Index 2 is the batch tab in the Tab order: files, targets, batch, settings.
  window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(2);
  QApplication::processEvents();
  window.HandleDrop({base}, CentreOf(window, "LabelB1"));
  // Overlays past the eighth are skipped. Overlay i goes to LabelB(i + 2), which covers LabelB2 to
  // LabelB9.
  for (int i = 0; i < overlays.size() && i < 8; ++i) {
    window.HandleDrop({overlays[i]}, CentreOf(window, QString("LabelB%1").arg(i + 2)));
  }
  window.HandleDrop({base}, CentreOf(window, "PanelBatchTop"));
  // Edit3 is read only after the drops, so the destination in Edit2 is built from whatever value
  // they leave there.
  const QString folder_of_base = window.findChild<QLineEdit*>("Edit3")->text();
  window.findChild<QLineEdit*>("Edit6")->setText(QStringLiteral("平面図_設備"));
  window.findChild<QLineEdit*>("Edit2")->setText(folder_of_base + "merged.jww");
  window.ShowStatus(u"完了");
  ProgressWindow* progress = window.progress();
  BatchProgress shown;
  shown.Names.output = u"出力\\平面図_設備00.JWW";
  shown.Names.base = u"【意匠図】" + U(base);
  for (int i = 0; i < overlays.size() && i < 8; ++i) {
    shown.Names.overlays[static_cast<size_t>(i)] = u"【合体】" + U(overlays[i]);
  }
  shown.Pair = 1;
  shown.Count = 2;
  // Begin also clears S_ESCF. The counts are fixed values, not taken from a running batch.
  progress->Begin(shown);
  QApplication::processEvents();
  const bool progress_written = progress->grab().save(folder + "/window-progress.png");
  progress->hide();
  // Tabs 1, 3, 2, 0 are targets, settings, batch and files. Files comes last, so the window is
  // left on it when the preview is grabbed.
  return progress_written && Grab(window, 1, folder + "/window-targets.png") &&
         Grab(window, 3, folder + "/window-settings.png") &&
         Grab(window, 2, folder + "/window-batch.png") &&
         Grab(window, 0, folder + "/window-files.png") &&
         GrabPreview(window, folder + "/window-preview.png");
}

}  // namespace plandock::ui

// Files dropped on the window: what they do depends on the tab on top and on
// where they land.
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QScrollArea>
#include <QTabWidget>
#include <QUrl>

#include "ui/drop_frame.h"
#include "ui/main_window.h"
#include "ui/main_window_internal.h"
#include "ui/qt_text.h"

namespace plandock::ui {
namespace {

// Longer names are cut, as the system's drop buffer holds no more.
constexpr int kMaxDroppedName = 511;

// Contains tests only whether the point is inside the widget's own visible rectangle; parents that
// cut the widget off are ignored.
bool Contains(const QWidget* w, QPoint global) {
  return w->isVisible() && w->rect().contains(w->mapFromGlobal(global));
}

// True when `global` is on `w` where `clip` shows it: a frame scrolled or cut
// off below its panel's edge is not hit.
bool ContainsShown(const QWidget* w, const QWidget* clip, QPoint global, int extra_width = 0) {
  if (!w->isVisible()) return false;
  // extra_width widens the hit area to the right. The batch tab passes the list's width + 2, so
  // the list beside a frame counts as the frame.
  QRect r = w->rect().adjusted(0, 0, extra_width, 0);
  r.moveTopLeft(w->mapTo(clip, QPoint(0, 0)));
  // The rectangle is moved into clip's coordinates and cut to clip's rectangle. A 54-pixel frame
  // at y = -20 in the viewport keeps only y 0..33.
  return r.intersected(clip->rect()).contains(clip->mapFromGlobal(global));
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Any URL drag is accepted on enter, so that move events follow and can decide per position.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// The frame under a dragged file lights up as under the mouse, and the drop
// cursor shows only where a drop does something.
void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  const QPoint global = mapToGlobal(event->position().toPoint());
  HoverFrame(FrameAt(global));
  // Ignoring the event shows the no-drop cursor.
  if (event->mimeData()->hasUrls() && TakesDropAt(global)) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent*) { HoverFrame(nullptr); }

void MainWindow::dropEvent(QDropEvent* event) {
  HoverFrame(nullptr);
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Only local files are kept, converted to native separators.
    if (url.isLocalFile()) files.push_back(QDir::toNativeSeparators(url.toLocalFile()));
  }
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  HandleDrop(files, mapToGlobal(event->position().toPoint()));
}

void MainWindow::HoverFrame(DropFrame* frame) {
  for (const TargetControls& target : c_.targets) {
    for (DropFrame* f : {target.files_frame, target.batch_frame}) {
      // Every frame other than the target is reset, except one that is under the real mouse, which
      // keeps the hover it got from its enterEvent.
      if (f != nullptr && f != frame && !f->underMouse()) f->SetHover(false);
    }
  }
  if (frame != nullptr) frame->SetHover(true);
}

int MainWindow::TargetAt(QPoint global) const {
  for (int n = 0; n < kDropTargetCount; ++n) {
    const TargetControls& target = c_.targets[n];
    // The files tab tests frames for n > 0 only, the targets tab tests each whole panel, and the
    // batch tab tests each frame together with its list.
    switch (static_cast<Tab>(tabs_->currentIndex())) {
      case Tab::kFiles:
        if (n > 0 && ContainsShown(target.files_frame, files_frames_, global)) return n;
        break;
      case Tab::kTargets:
        if (Contains(target.panel, global)) return n;
        break;
      case Tab::kBatch:
        if (ContainsShown(target.batch_frame, batch_scroll_->viewport(), global,
                          target.list->width() + 2)) {
          return n;
        }
        break;
      case Tab::kSettings:
        return -1;
    }
  }
  return -1;
}

DropFrame* MainWindow::FrameAt(QPoint global) const {
  const int n = TargetAt(global);
  if (n < 0) return nullptr;
  switch (static_cast<Tab>(tabs_->currentIndex())) {
    case Tab::kFiles:
      return c_.targets[n].files_frame;
    case Tab::kBatch:
      return c_.targets[n].batch_frame;
    default:
      return nullptr;
  }
}

bool MainWindow::TakesDropAt(QPoint global) const {
  switch (static_cast<Tab>(tabs_->currentIndex())) {
    case Tab::kTargets:
      return TargetAt(global) >= 0;
    case Tab::kBatch:
      return TargetAt(global) >= 0 || Contains(batch_top_, global);
    default:
      // The files and settings tabs take a drop anywhere.
      return true;
  }
}

void MainWindow::HandleDrop(const QStringList& dropped, QPoint global) {
  QStringList files;
  // Each name is cut to kMaxDroppedName characters.
  for (const QString& f : dropped) files.push_back(f.left(kMaxDroppedName));
  DropRefusals refused;
  switch (static_cast<Tab>(tabs_->currentIndex())) {
    case Tab::kFiles:
      DropOnFiles(files, global, refused);
      break;
    case Tab::kTargets:
      DropOnTargets(files, global, refused);
      break;
    case Tab::kBatch:
      DropOnBatch(files, global, refused);
      break;
    case Tab::kSettings:
      TakeExistingFiles(files, refused);
      break;
  }
  ReportRefusals(refused);
}

// Only the first refused file is named: the status line has one line.
void MainWindow::ReportRefusals(const DropRefusals& refused) {
  if (refused.empty()) return;
  const auto& [path, missing] = refused.front();
  QString text = missing ? QStringLiteral("ファイルが見つかりません：")
                         : QStringLiteral("JWW・DXF・JWFファイルではないため追加しません：");
  text += path;
  // With 4 refused files, the line names the first and adds " ほか3件".
  if (refused.size() > 1) text += QStringLiteral(" ほか%1件").arg(refused.size() - 1);
  ShowStatus(U(text));
}

// A base drawing is a JWW drawing; an overlay may be a DXF file too.
QStringList MainWindow::DrawingsOf(const QStringList& files, DropRefusals& refused, bool overlays) {
  QStringList drawings;
  for (const QString& f : files) {
    const QString ext = ExtLower(f);
    if (overlays ? IsOverlayExt(ext) : ext == ".jww") {
      drawings.push_back(f);
    } else {
      refused.push_back({f, false});
    }
  }
  return drawings;
}

void MainWindow::DropOnFiles(const QStringList& files, QPoint global, DropRefusals& refused) {
  const int n = TargetAt(global);
  // Dropping on an overlay frame adds each accepted drawing with that frame's three presets.
  if (n > 0) {
    const auto presets = TargetPresets(n);
    for (const QString& f : DrawingsOf(files, refused, true)) {
      AddMergeEntry(f, presets[0], presets[1], presets[2]);
    }
    return;
  }
  // Several files are handled by TakeExistingFiles wherever they land.
  if (files.size() != 1) {
    TakeExistingFiles(files, refused);
    return;
  }
  const QString& f = files.front();
  const QString ext = ExtLower(f);
  // The checks for a single file run in order. A missing file is refused. .jwf sets the
  // environment and .dxf is added. Any other non-.jww file is refused. A .jww goes to base over
  // the top panel, to destination over the bottom panel, and to the list anywhere else.
  if (!Exists(f)) {
    refused.push_back({f, true});
  } else if (ext == ".jwf") {
    c_.environment->setText(f);
  } else if (ext == ".dxf") {
    AddMergeEntry(f);
  } else if (ext != ".jww") {
    refused.push_back({f, false});
  } else if (Contains(files_top_, global)) {
    c_.base->setText(f);
  } else if (Contains(files_bottom_, global)) {
    c_.destination->setText(f);
  } else {
    AddMergeEntry(f);
  }
}

void MainWindow::TakeExistingFiles(const QStringList& files, DropRefusals& refused) {
  for (const QString& f : files) {
    const QString ext = ExtLower(f);
    if (!Exists(f)) {
      refused.push_back({f, true});
    } else if (IsOverlayExt(ext)) {
      AddMergeEntry(f);
    } else if (ext == ".jwf") {
      c_.environment->setText(f);
    } else {
      refused.push_back({f, false});
    }
  }
}

void MainWindow::DropOnTargets(const QStringList& files, QPoint global, DropRefusals& refused) {
  const int n = TargetAt(global);
  if (n < 0) return;
  // The base target has no presets.
  const auto presets = n == 0 ? std::array<QString, 3>{} : TargetPresets(n);
  for (const QString& f : DrawingsOf(files, refused, n > 0)) {
    // On the base target, each accepted drawing overwrites c_.base in turn, so the last one stays.
    if (n == 0) {
      c_.base->setText(f);
    } else {
      AddMergeEntry(f, presets[0], presets[1], presets[2]);
    }
  }
}

void MainWindow::DropOnBatch(const QStringList& files, QPoint global, DropRefusals& refused) {
  if (Contains(batch_top_, global)) {
    // A drop on the top panel sets only the folder, taken from the first file.
    c_.batch_folder->setText(FolderOf(files.front()));
    return;
  }
  const int n = TargetAt(global);
  if (n >= 0) AddBatchFiles(n, DrawingsOf(files, refused, n > 0));
}

}  // namespace plandock::ui

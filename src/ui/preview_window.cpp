/*
 * A dialog that previews one of three drawings chosen by radio buttons. It asks path_of_ for the
 * chosen source's file and reads that file on a worker thread. Each load bumps serial_ and gives
 * the worker a fresh stop flag. Supersede sets the old flag and bumps serial_, so an old read
 * quits early and its finished handler, seeing a newer serial, drops the result. Only the latest
 * load reaches the canvas, which shows the drawing or a message for an empty path, a read under
 * way or a failed read.
 */
#include "ui/preview_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

#include "render/display_list.h"
#include "render/drawing_file.h"
#include "ui/preview_canvas.h"
#include "ui/preview_paint.h"
#include "ui/qt_text.h"

namespace plandock::ui {
namespace {

struct Reading {
  render::DrawingRead read = render::DrawingRead::kCannotOpen;
  std::shared_ptr<const PreviewDrawing> drawing;
};

// Leaves the result empty once `stop` is set: a later request superseded it.
Reading ReadForPreview(const std::u16string& path, const std::atomic<bool>& stop) {
  // Starts as kCannotOpen with no drawing until the read reports otherwise.
  Reading out;
  TJwwData doc;
  out.read = render::ReadDrawingToDraw(path, doc);
  // A stopped read can come back kOk with no drawing. Stop is only set by Supersede, which also
  // bumps the serial, so the handler that sees such a result returns before using it.
  if (out.read != render::DrawingRead::kOk || stop) return out;
  auto list = std::make_shared<const render::DisplayList>(render::BuildDisplayList(doc));
  if (stop) return out;
  // The stop flag reaches the index build too, which then leaves the index empty.
  out.drawing = MakePreviewDrawing(std::move(list), [&stop] { return stop.load(); });
  return out;
}

QString NothingToShow(PreviewSource source) {
  switch (source) {
    case PreviewSource::kRow:
      return QStringLiteral("ファイル一覧で合体ファイルを選択して下さい");
    case PreviewSource::kBase:
      return QStringLiteral("ベース図面ファイルが指定されていません");
    case PreviewSource::kResult:
      return QStringLiteral("まだ合体していません");
  }
  // Reached only for a value outside the three enumerators.
  return {};
}

}  // namespace

PreviewWindow::PreviewWindow(std::function<QString(PreviewSource)> path_of, QWidget* parent)
    : QDialog(parent), path_of_(std::move(path_of)) {
  setObjectName("PreviewWindow");
  setWindowTitle(QStringLiteral("図面プレビュー"));
  resize(720, 560);

  auto* top = new QHBoxLayout;
  const QString captions[] = {QStringLiteral("合体ファイル"), QStringLiteral("ベース図面"),
                              QStringLiteral("合体結果")};
  // The index is cast to PreviewSource, so the captions must follow the enum's order: row, base,
  // result.
  for (int i = 0; i < 3; ++i) {
    choices_[i] = new QRadioButton(captions[i], this);
    choices_[i]->setObjectName(QString("PreviewSource%1").arg(i + 1));
    top->addWidget(choices_[i]);
    connect(choices_[i], &QRadioButton::clicked, this,
            [this, i] { Show(static_cast<PreviewSource>(i)); });
  }
  top->addStretch(1);
  auto* fit = new QPushButton(QStringLiteral("全体表示(&F)"), this);
  fit->setObjectName("PreviewFit");
  top->addWidget(fit);
  auto* close = new QPushButton(QStringLiteral("閉じる(&X)"), this);
  close->setObjectName("PreviewClose");
  top->addWidget(close);

  canvas_ = new PreviewCanvas(this);
  path_label_ = new QLabel(this);
  path_label_->setObjectName("PreviewPath");
  path_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(canvas_, 1);
  layout->addWidget(path_label_);

  connect(fit, &QPushButton::clicked, canvas_, &PreviewCanvas::FitToWindow);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

// Tells a running read to stop; the finished handler's connection dies with this object.
PreviewWindow::~PreviewWindow() { Supersede(); }

void PreviewWindow::Show(PreviewSource source) {
  source_ = source;
  // Keeps the radio buttons in step when Show is called from code.
  choices_[static_cast<int>(source)]->setChecked(true);
  // Forces a reread even of the path already shown.
  Refresh(true);
  show();
  raise();
  activateWindow();
}

void PreviewWindow::Refresh(bool again) {
  const QString path = path_of_(source_);
  // An empty path always falls through and shows its message again.
  if (!again && path == shown_ && !path.isEmpty()) return;
  shown_ = path;
  path_label_->setText(path);
  if (path.isEmpty()) {
    Supersede();
    canvas_->SetMessage(NothingToShow(source_));
    return;
  }
  Load(path);
}

void PreviewWindow::Supersede() {
  ++serial_;
  loading_ = 0;
  // The flag is shared with the worker; resetting only drops this side's reference.
  if (stop_) *stop_ = true;
  stop_.reset();
}

void PreviewWindow::Load(const QString& path) {
  Supersede();
  // Captured by the handler to tell whether it is still the latest load.
  const unsigned serial = serial_;
  loading_ = serial;
  stop_ = std::make_shared<std::atomic<bool>>(false);
  canvas_->SetMessage(QStringLiteral("読み込み中…"));
  auto result = std::make_shared<Reading>();
  // The thread owns itself: closing the window while it reads leaves it to finish alone.
  QThread* thread = QThread::create(
      [result, file = U(path), stop = stop_] { *result = ReadForPreview(file, *stop); });
  ++readings_;
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  // The handler runs on the window's thread because this window is the context object.
  connect(thread, &QThread::finished, this, [this, result, serial, path] {
    // Counted before the serial check, so every finished thread is counted off.
    --readings_;
    if (serial != serial_) return;  // another file was asked for meanwhile
    loading_ = 0;
    stop_.reset();
    switch (result->read) {
      case render::DrawingRead::kOk:
        canvas_->SetDrawing(result->drawing);
        break;
      case render::DrawingRead::kCannotOpen:
        canvas_->SetMessage(QStringLiteral("図面ファイルを開けません：\n") + path);
        break;
      case render::DrawingRead::kNotADrawing:
        canvas_->SetMessage(
            QStringLiteral("JWW図面として読み込めません（壊れているか別の形式です）：\n") + path);
        break;
    }
  });
  thread->start();
}

}  // namespace plandock::ui

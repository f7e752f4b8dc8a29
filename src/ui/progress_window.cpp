/*
 * Builds and fills the non-modal, always-on-top window shown while a batch of merges runs: nine
 * elided lines for the base and overlay drawings, an output line, a boxed pair counter, and Next
 * and Stop buttons. A caller uses Begin once per batch, which clears S_ESCF, shows the window and
 * writes its texts, then Display for each later pair. S_ESCF is the stop flag the caller reads:
 * the Stop button, the Escape key and reject (the close box) all set it. The Next button only
 * hides the window and leaves the flag as it is.
 */
#include "ui/progress_window.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/qt_text.h"

namespace plandock::ui {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent),
      output_(new ElidedLabel(this)),
      counter_(new QLabel(this)),
      next_(new QPushButton(QStringLiteral("次　へ (&N)"), this)) {
  setObjectName("Form5");
  setWindowTitle(QStringLiteral("一括指定による連続合体処理中"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < 9; ++i) {
    lines_[i] = new ElidedLabel(this);
    lines_[i]->setObjectName(QString("Line%1").arg(i + 1));
    layout->addWidget(lines_[i]);
  }
  output_->setObjectName("OutputLine");
  layout->addWidget(output_);
  counter_->setObjectName("Counter");
  counter_->setFrameShape(QFrame::Box);
  counter_->setAlignment(Qt::AlignCenter);
  counter_->setMinimumWidth(90);
  next_->setObjectName("NextButton");
  auto* stop = new QPushButton(QStringLiteral("中　断 (&A)"), this);
  stop->setObjectName("StopButton");
  auto* hint =
      new QLabel(QStringLiteral("※[Esc]キーでも中断可\n　しばらく押し続ける必要があります"), this);
  auto* bottom = new QGridLayout;
  bottom->addWidget(counter_, 0, 0);
  bottom->addWidget(hint, 0, 1);
  bottom->setColumnStretch(2, 1);
  bottom->addWidget(next_, 0, 3);
  bottom->addWidget(stop, 0, 4);
  layout->addLayout(bottom);
  // Hides the window without touching S_ESCF.
  connect(next_, &QPushButton::clicked, this, &QDialog::hide);
  connect(stop, &QPushButton::clicked, this, [this] {
    // The flag is set before hiding, so anything that reacts to the hide already sees the stop
    // request.
    S_ESCF = true;
    hide();
  });
  setMinimumWidth(560);
}

void ProgressWindow::Begin(const BatchProgress& progress) {
  // Cleared before showing, so a stop set during an earlier batch does not carry into this one.
  S_ESCF = false;
  show();
  Display(progress);
}

void ProgressWindow::Display(const BatchProgress& progress) {
  const BatchPair lines = ProgressLines(progress);
  lines_[0]->SetFullText(Q(lines.base));
  // Writes only as many overlay lines as lines.overlays holds, starting at label 1. The index n +
  // 1 must stay below nine, so at most eight overlays fit.
  for (size_t n = 0; n < lines.overlays.size(); ++n) {
    lines_[n + 1]->SetFullText(Q(lines.overlays[n]));
  }
  output_->SetFullText(Q(lines.output));
  counter_->setText(Q(ProgressCounter(progress)));
  // repaint paints synchronously, so the new texts appear even if no events are processed before
  // the next pair.
  repaint();
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
  // The flag is set on the press itself. The base handler then runs, and for Escape that reaches
  // reject as well.
  if (event->key() == Qt::Key_Escape) S_ESCF = true;
  QDialog::keyPressEvent(event);
}

// Escape and the close box stop the batch as "中　断 (&A)" does.
void ProgressWindow::reject() {
  S_ESCF = true;
  QDialog::reject();
}

}  // namespace plandock::ui

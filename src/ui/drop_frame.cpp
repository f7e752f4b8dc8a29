#include "ui/drop_frame.h"

namespace plandock::ui {

DropFrame::DropFrame(const QString& name, QColor color, QWidget* parent)
    : ClickLabel(parent), color_(color) {
  setObjectName(name);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  Paint(color_);
}

QColor DropFrame::CurrentColor() const { return palette().color(QPalette::Window); }

void DropFrame::Paint(QColor color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
}

void DropFrame::enterEvent(QEnterEvent* event) {
  Paint(kHoverColor);
  QLabel::enterEvent(event);
}

void DropFrame::leaveEvent(QEvent* event) {
  Paint(color_);
  QLabel::leaveEvent(event);
}

}  // namespace plandock::ui

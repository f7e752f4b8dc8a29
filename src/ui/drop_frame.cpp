/*
 * A DropFrame is painted through its palette's Window role: in the colour it was constructed with,
 * or in kHoverColor while the mouse is over it or SetHover(true) is in effect. CurrentColor reads
 * the painted colour back.
 */
#include "ui/drop_frame.h"

namespace plandock::ui {

DropFrame::DropFrame(const QString& name, QColor color, QWidget* parent)
    : ClickLabel(parent), color_(color) {
  setObjectName(name);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAlignment(Qt::AlignCenter);
  // Without auto-fill, the palette's Window colour would not be painted behind the label.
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

void DropFrame::SetHover(bool hover) { Paint(hover ? kHoverColor : color_); }

void DropFrame::enterEvent(QEnterEvent* event) {
  SetHover(true);
  QLabel::enterEvent(event);
}

void DropFrame::leaveEvent(QEvent* event) {
  SetHover(false);
  QLabel::leaveEvent(event);
}

}  // namespace plandock::ui

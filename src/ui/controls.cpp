/*
 * ClickLabel, CodeField and ElidedLabel are implemented here. ClickLabel turns a left press, or
 * Return, Enter or Space, into `clicked` and draws a focus rectangle while it has focus. CodeField
 * replaces the field's own double-click with its signal. ElidedLabel keeps the full text and cuts
 * it again on every resize.
 */
#include "ui/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace plandock::ui {

// Tab focus only, so a mouse click never moves the keyboard focus onto the label.
ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::TabFocus); }

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  // `clicked` is emitted on the press itself, not on release.
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      emit clicked();
      event->accept();
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

void ClickLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  // The focus rectangle is drawn one pixel inside the contents.
  option.rect = contentsRect().adjusted(1, 1, -1, -1);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

// The field's own double-click would select a word: the dialog replaces it.
void CodeField::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(); }

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setTextFormat(Qt::PlainText);  // a path is never markup, and markup cannot be cut
}

void ElidedLabel::SetFullText(const QString& text) {
  full_ = text;
  Elide();
}

QSize ElidedLabel::sizeHint() const { return minimumSizeHint(); }

QSize ElidedLabel::minimumSizeHint() const {
  // The minimum is four average characters wide, so a long path never widens the layout.
  return {fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::Elide() {
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideMiddle, contentsRect().width());
  setText(shown);
  // A tooltip is set only when the text was cut; otherwise it is cleared.
  setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace plandock::ui

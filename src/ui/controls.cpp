#include "ui/controls.h"

#include <QMouseEvent>

namespace plandock::ui {

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}

// The field's own double-click would select a word: the dialog replaces it.
void CodeField::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(); }

void FocusList::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  emit focusEntered();
}

void FocusList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  emit focusLeft();
}

}  // namespace plandock::ui

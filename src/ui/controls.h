// Small controls of the main window that report what the user did to them
// as signals, so the window connects actions where it builds them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace plandock::ui {

// A label acting as a button: a click reports `clicked`.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// A preset field whose double-click opens its choice dialog.
class CodeField : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A batch list that reports taking and losing the keyboard focus.
class FocusList : public QListWidget {
  Q_OBJECT

 public:
  using QListWidget::QListWidget;

 signals:
  void focusEntered();
  void focusLeft();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace plandock::ui

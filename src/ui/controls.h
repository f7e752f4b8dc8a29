// Small controls of the main window that report what the user did to them
// as signals, so the window connects actions where it builds them.
#pragma once

#include <QLabel>
#include <QLineEdit>

namespace plandock::ui {

// A label acting as a button: a click, or Enter or Space while it has the
// keyboard focus (reached with Tab; a click does not take it), reports `clicked`.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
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

// A one-line text that never asks for more width than it has: a longer text
// is cut in the middle, and the whole of it is the tooltip.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent);
  void SetFullText(const QString& text);
  QString FullText() const { return full_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString full_;
};

}  // namespace plandock::ui

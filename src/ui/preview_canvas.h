// Draws a drawing: fitted to the widget, wheel zoom about the cursor, drag to
// pan. The picture of the current view is kept: a drag moves it, and the view
// is drawn again when the drag ends. Without a drawing it shows a message in
// its middle.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>

#include "render/view.h"
#include "ui/preview_paint.h"

namespace plandock::ui {

class PreviewCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewCanvas(QWidget* parent);

  // Shows the drawing fitted to the widget.
  void SetDrawing(std::shared_ptr<const PreviewDrawing> drawing);
  // Shows `text` instead of a drawing.
  void SetMessage(const QString& text);
  void FitToWindow();

  bool HasDrawing() const { return drawing_ != nullptr; }
  const PreviewDrawing* Drawing() const { return drawing_.get(); }
  QString Message() const { return message_; }
  const render::ViewTransform& View() const { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Where the kept picture's top left is in the view now.
  QPoint PictureShift() const;
  void DrawPicture();

  std::shared_ptr<const PreviewDrawing> drawing_;
  QString message_;
  render::ViewTransform view_;
  bool fitted_ = true;  // follows the widget's size until zoomed or panned
  bool dragging_ = false;
  QPoint drag_from_;
  QImage picture_;  // the drawing through `picture_view_`; null when stale
  render::ViewTransform picture_view_;
  TextCache texts_;
};

}  // namespace plandock::ui

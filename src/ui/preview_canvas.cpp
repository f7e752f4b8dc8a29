/*
 * Shows one shared drawing through a view transform and keeps an image of it painted through the
 * view it was drawn with. SetDrawing and FitToWindow reset the view and drop that image. Wheel,
 * drag and double click change the view and ask for a repaint. paintEvent then either moves the
 * kept image or has DrawPicture paint it again. During a drag only the offset between the two
 * views changes, so the old image is shifted; after release any offset forces a full repaint.
 */
#include "ui/preview_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/preview_paint.h"

namespace plandock::ui {
namespace {

// Margin handed to FitBox around the drawing's bounds each time the view is fitted.
constexpr double kFitMargin = 12;

// QColor::fromRgb ignores the alpha byte of the QRgb, so every colour comes out opaque.
QColor Color(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

}  // namespace

PreviewCanvas::PreviewCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName("PreviewCanvas");
  setMinimumSize(160, 120);
  setCursor(Qt::OpenHandCursor);
}

void PreviewCanvas::SetDrawing(std::shared_ptr<const PreviewDrawing> drawing) {
  drawing_ = std::move(drawing);
  message_.clear();
  // The cache's widths are indexed by string of the old list, and Advance only resets them when
  // the string count differs, so a new list with as many strings would reuse stale widths without
  // this.
  texts_.Clear();
  FitToWindow();
}

void PreviewCanvas::SetMessage(const QString& text) {
  drawing_.reset();
  // A null image marks the picture as stale and frees its memory.
  picture_ = {};
  message_ = text;
  update();
}

void PreviewCanvas::FitToWindow() {
  fitted_ = true;
  // With no drawing the view is kept, but fitted_ stays set so a later resize still refits.
  if (drawing_) view_ = render::FitBox(drawing_->index.Bounds(), width(), height(), kFitMargin);
  picture_ = {};
  update();
}

QPoint PreviewCanvas::PictureShift() const {
  // Maps the picture's pixel origin back through the view it was painted with, then forward
  // through the current view, rounded to whole pixels.
  const render::Point2 at = view_.Px(picture_view_.FromPx({0, 0}));
  return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
}

void PreviewCanvas::DrawPicture() {
  const qreal ratio = devicePixelRatioF();
  // Sized in device pixels: an 800×600 widget at ratio 2 gives a 1600×1200 image, while painting
  // still uses logical coordinates.
  picture_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture_.setDevicePixelRatio(ratio);
  picture_.fill(Color(drawing_->list->background));
  // Recorded before painting, so PictureShift is zero right after a redraw.
  picture_view_ = view_;
  QPainter painter(&picture_);
  PaintDrawing(painter, *drawing_, view_, size(), texts_);
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!drawing_) {
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().windowText().color());
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, message_);
    return;
  }
  // A drag moves the picture; anything else that changed the view draws it again.
  const bool stale = picture_.isNull() || picture_.deviceIndependentSize() != QSizeF(size()) ||
                     picture_view_.scale != view_.scale;
  // A change of scale cannot be shown by moving the image. Outside a drag any leftover shift also
  // repaints, which is how the release shows the full view.
  if (stale || (!dragging_ && PictureShift() != QPoint(0, 0))) DrawPicture();
  const QPoint shift = PictureShift();
  // Fills the strip the shifted image leaves uncovered.
  if (shift != QPoint(0, 0)) painter.fillRect(rect(), Color(drawing_->list->background));
  painter.drawImage(shift, picture_);
}

void PreviewCanvas::resizeEvent(QResizeEvent*) {
  if (fitted_) FitToWindow();
}

void PreviewCanvas::wheelEvent(QWheelEvent* event) {
  if (!drawing_) return;
  const int steps = event->angleDelta().y();
  if (steps == 0) return;
  const QPointF at = event->position();
  // One standard notch is 120 units, so a delta of −240 gives 1.25^−2 = 0.64.
  view_.ZoomAbout({at.x(), at.y()}, std::pow(1.25, steps / 120.0));
  // From now on resizes keep the view instead of refitting.
  fitted_ = false;
  update();
  event->accept();
}

void PreviewCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) return;
  dragging_ = true;
  drag_from_ = event->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !drawing_) return;
  const QPoint at = event->position().toPoint();
  // Pans by the move since the last event only; updating drag_from_ stops these steps from piling
  // up.
  view_.Pan(at.x() - drag_from_.x(), at.y() - drag_from_.y());
  drag_from_ = at;
  fitted_ = false;
  update();
}

void PreviewCanvas::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
  update();  // the view the drag ended on, drawn whole
}

// Refits and sets fitted_ again.
void PreviewCanvas::mouseDoubleClickEvent(QMouseEvent*) { FitToWindow(); }

}  // namespace plandock::ui

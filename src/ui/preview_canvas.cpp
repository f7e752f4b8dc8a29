#include "ui/preview_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/preview_paint.h"

namespace plandock::ui {
namespace {

constexpr double kFitMargin = 12;

QColor Color(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

}  // namespace

PreviewCanvas::PreviewCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName("PreviewCanvas");
  setMinimumSize(160, 120);
  setCursor(Qt::OpenHandCursor);
}

void PreviewCanvas::SetDrawing(std::shared_ptr<const render::DisplayList> list) {
  list_ = std::move(list);
  message_.clear();
  FitToWindow();
}

void PreviewCanvas::SetMessage(const QString& text) {
  list_.reset();
  message_ = text;
  update();
}

void PreviewCanvas::FitToWindow() {
  fitted_ = true;
  if (list_) view_ = render::FitBox(render::Extents(*list_), width(), height(), kFitMargin);
  update();
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!list_) {
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().windowText().color());
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, message_);
    return;
  }
  painter.fillRect(rect(), Color(list_->background));
  PaintDrawing(painter, *list_, view_);
}

void PreviewCanvas::resizeEvent(QResizeEvent*) {
  if (fitted_) FitToWindow();
}

void PreviewCanvas::wheelEvent(QWheelEvent* event) {
  if (!list_) return;
  const int steps = event->angleDelta().y();
  if (steps == 0) return;
  const QPointF at = event->position();
  view_.ZoomAbout({at.x(), at.y()}, std::pow(1.25, steps / 120.0));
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
  if (!dragging_ || !list_) return;
  const QPoint at = event->position().toPoint();
  view_.Pan(at.x() - drag_from_.x(), at.y() - drag_from_.y());
  drag_from_ = at;
  fitted_ = false;
  update();
}

void PreviewCanvas::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
}

void PreviewCanvas::mouseDoubleClickEvent(QMouseEvent*) { FitToWindow(); }

}  // namespace plandock::ui

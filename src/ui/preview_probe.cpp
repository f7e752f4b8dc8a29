/*
 * Lets code without Qt of its own drive a PreviewCanvas. The constructor makes sure a QApplication
 * exists, then sizes, shows and loads the canvas off screen. Wheel, Press, DragBy and Release send
 * synthetic events at a tracked pointer through sendEvent, so each handler has run by the time the
 * call returns. A pan needs Press, then DragBy, then Release, because the canvas ignores moves
 * unless a button press started a drag. Repaint renders the canvas into a kept image.
 */
#include "ui/preview_probe.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "ui/preview_canvas.h"

namespace plandock::ui {
namespace {

std::unique_ptr<QApplication> OffscreenApplication() {
  // Returns null when an application already exists, so State owns only one it created itself.
  if (QApplication::instance() != nullptr) return nullptr;
  // Respects a platform the caller already chose.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv for its whole life, so they must outlive it.
  static int argc = 1;
  static char name[] = "preview_probe";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

struct PreviewProbe::State {
  // Declared before the canvas so the application is built first and destroyed last.
  std::unique_ptr<QApplication> app = OffscreenApplication();
  PreviewCanvas canvas{nullptr};
  QImage picture;
  QPoint at;  // the pointer
};

PreviewProbe::PreviewProbe(std::shared_ptr<const render::DisplayList> list, int width, int height)
    : state_(std::make_unique<State>()) {
  state_->canvas.resize(width, height);
  // show() then gives the widget its size and paint machinery without putting a window on screen.
  state_->canvas.setAttribute(Qt::WA_DontShowOnScreen);
  state_->canvas.show();
  state_->canvas.SetDrawing(MakePreviewDrawing(std::move(list)));
  // Logical size at ratio 1, matching the canvas's own pixels.
  state_->picture = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  // The pointer starts at the middle, so wheel zoom is about the centre.
  state_->at = QPoint(width / 2, height / 2);
}

PreviewProbe::~PreviewProbe() = default;

void PreviewProbe::Wheel(double notches) {
  const QPointF at(state_->at);
  QWheelEvent wheel(at, state_->canvas.mapToGlobal(at), {},
                    {0, static_cast<int>(std::lround(120 * notches))}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&state_->canvas, &wheel);
}

void PreviewProbe::Press() {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(state_->at),
                    state_->canvas.mapToGlobal(QPointF(state_->at)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&state_->canvas, &press);
}

void PreviewProbe::DragBy(int dx, int dy) {
  state_->at += QPoint(dx, dy);
  QMouseEvent move(QEvent::MouseMove, QPointF(state_->at),
                   state_->canvas.mapToGlobal(QPointF(state_->at)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&state_->canvas, &move);
}

void PreviewProbe::Release() {
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(state_->at),
                      state_->canvas.mapToGlobal(QPointF(state_->at)), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&state_->canvas, &release);
  // Back to the middle, so a later Wheel zooms about the centre again.
  state_->at = QPoint(state_->canvas.width() / 2, state_->canvas.height() / 2);
}

// render() goes through paintEvent, so the measured cost includes choosing between shifting and
// redrawing.
void PreviewProbe::Repaint() { state_->canvas.render(&state_->picture); }

const render::ViewTransform& PreviewProbe::View() const { return state_->canvas.View(); }

}  // namespace plandock::ui

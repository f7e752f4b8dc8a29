// Drives the preview canvas without a screen, as a user would with the wheel
// and the mouse, painting each repaint into a picture of the canvas's size:
// what the benchmarks measure, with no Qt in their own code.
#pragma once

#include <memory>

#include "render/display_list.h"
#include "render/view.h"

namespace plandock::ui {

class PreviewProbe {
 public:
  // Starts an offscreen application when the program has none.
  PreviewProbe(std::shared_ptr<const render::DisplayList> list, int width, int height);
  ~PreviewProbe();
  PreviewProbe(const PreviewProbe&) = delete;
  PreviewProbe& operator=(const PreviewProbe&) = delete;

  // Wheel notches about the canvas's middle (1.25 times each, fractions allowed).
  void Wheel(double notches);
  void Press();  // the left button, at the middle
  void DragBy(int dx, int dy);
  void Release();
  // What a repaint of the window costs: the canvas painted into the picture.
  void Repaint();
  const render::ViewTransform& View() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace plandock::ui

// Paints a display list through a view: the preview's picture.
#pragma once

#include "render/display_list.h"
#include "render/view.h"

class QPainter;

namespace plandock::ui {

void PaintDrawing(QPainter& painter, const render::DisplayList& list,
                  const render::ViewTransform& view);

}  // namespace plandock::ui

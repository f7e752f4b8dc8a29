// Paints a drawing through a view: the preview's picture. Only what meets the
// view is drawn, specks and unreadable texts are left out.
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/display_list.h"
#include "render/grid_index.h"
#include "render/view.h"

class QPainter;

namespace plandock::ui {

// A display list with its index, made together off the window's thread.
struct PreviewDrawing {
  std::shared_ptr<const render::DisplayList> list;
  render::GridIndex index;
};

// The index is empty when `stop` said so.
std::shared_ptr<const PreviewDrawing> MakePreviewDrawing(
    std::shared_ptr<const render::DisplayList> list, const render::GridIndex::StopFn& stop = {});

// The texts' font and their measured widths, kept from one repaint of a
// drawing to the next.
class TextCache {
 public:
  TextCache();
  // The natural width of the list's string `text` at the measuring size.
  double Advance(const render::DisplayList& list, uint32_t text);
  struct Glyph {
    QPainterPath outline;  // at the font's size, from the base line's start
    QRectF box;
  };
  const std::vector<Glyph>& Glyphs(const render::DisplayList& list, uint32_t text);
  void Clear() {
    advances_.clear();
    glyphs_.clear();
  }

  QFont font;

 private:
  std::vector<float> advances_;                              // by string, negative until measured
  std::unordered_map<uint32_t, std::vector<Glyph>> glyphs_;  // by string, once drawn large
};

// Paints into a picture of `size` pixels already filled with the background.
// `walk_all` tries every primitive instead of asking the index.
void PaintDrawing(QPainter& painter, const PreviewDrawing& drawing,
                  const render::ViewTransform& view, QSizeF size, TextCache& texts,
                  bool walk_all = false);

}  // namespace plandock::ui

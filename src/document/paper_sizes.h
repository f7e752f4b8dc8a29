// Sizes kept in paper millimetres (text characters, point markers) and the
// drawing units they take: what the picture and the DXF files agree on.
#pragma once

#include <array>
#include <string_view>

#include "document/document.h"

namespace plandock {

// The paper millimetres a run of characters takes: half of `char_width` for
// ASCII and half-width kana, all of it otherwise (a surrogate pair is one
// character), and `spacing` between neighbours.
double CharactersPaperRun(std::u16string_view s, double char_width, double spacing);
double TextPaperRun(const TEntJwwMoji& m);

// Drawing units per paper millimetre of one text, from the run its start and
// end points span; 0 for a text stored without a run.
double TextUnits(const TEntJwwMoji& m);

// Drawing units per paper millimetre in each layer group, as its texts show.
// Drawings store coordinates either at real size or at the paper's size; a
// group without texts takes its scale in the first case and the drawing's
// factor in the second.
std::array<double, 16> GroupUnits(const TJwwData& doc);

// The run a text is shown with, in drawing units before any block's map: the
// stored one, or for a text stored without a run the run its characters take
// at `units` (its layer group's, from GroupUnits).
double TextRun(const TEntJwwMoji& m, double units);

// The printed radius of a point in paper millimetres, from its pen colour's row.
double PointPaperRadius(const TJwwData& doc, const TEntJwwAttr& att);
// A point's marker radius in drawing units before any block's map, at `units`.
double PointRadius(const TJwwData& doc, const TEntJwwTen& t, double units);

}  // namespace plandock

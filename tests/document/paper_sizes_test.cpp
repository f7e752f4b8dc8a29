// The run a text's characters take, which the picture gives a text stored
// without one and the DXF reader gives every text it reads.
#include "document/paper_sizes.h"

#include <gtest/gtest.h>

#include <string>

namespace plandock {
namespace {

TEST(PaperSizes, CharactersTakeHalfOrWholeWidthsAndTheSpacingBetween) {
  struct Case {
    const char* what;
    std::u16string text;
    double spacing, run;
  };
  const Case cases[] = {
      {"ASCII is half width", u"AB", 0, 4},
      {"half-width kana too", u"ｱｲｳ", 0, 6},
      {"kanji and full-width letters whole", u"壁Ａ", 0, 8},
      {"a surrogate pair is one character", u"𠮷a", 0, 6},
      {"spacing between neighbours only", u"A壁B", 0.5, 2 + 4 + 2 + 1},
      {"one character has no spacing", u"壁", 3, 4},
      {"nothing takes nothing", u"", 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(CharactersPaperRun(c.text, 4, c.spacing), c.run) << c.what;
  }
}

TEST(PaperSizes, ATextWithoutARunTakesItsCharactersAtTheUnitsGiven) {
  TEntJwwMoji m;
  m.str = u"AB";
  m.dSizeX = 3;
  m.start_x = m.end_x = 7;
  m.start_y = m.end_y = -2;
  EXPECT_EQ(TextUnits(m), 0);
  EXPECT_DOUBLE_EQ(TextRun(m, 100), 300);
  m.end_x = 7 + 30;  // a stored run wins
  EXPECT_DOUBLE_EQ(TextUnits(m), 10);
  EXPECT_DOUBLE_EQ(TextRun(m, 100), 30);
}

}  // namespace
}  // namespace plandock

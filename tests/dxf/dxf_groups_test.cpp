/*
 * Checks DxfGroupReader, which walks a byte buffer as code and value line pairs, and ParseDouble.
 * A file is read by calling Next until it returns false, and error() and line() then tell whether
 * the reader stopped at the end or at a fault.
 */
#include "dxf/dxf_groups.h"

#include <gtest/gtest.h>

#include <string>

namespace plandock::dxf {
namespace {

DxfGroupReader Over(const std::string& s) {
  return DxfGroupReader(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

TEST(DxfGroups, ReadsPairsWithEitherLineEndingAndKeepsValuesWhole) {
  // The input mixes CRLF and LF endings, pads the codes with blanks, and leaves the last value
  // without a newline.
  const std::string s = "  0\r\nSECTION\r\n  2\nENTITIES\n 1\n  text with blanks  \n10\n1.5";
  DxfGroupReader r = Over(s);
  DxfGroup g;
  ASSERT_TRUE(r.Next(g));
  EXPECT_EQ(g.code, 0);
  EXPECT_EQ(g.value, "SECTION");
  ASSERT_TRUE(r.Next(g));
  EXPECT_EQ(g.value, "ENTITIES");
  ASSERT_TRUE(r.Next(g));
  EXPECT_EQ(g.code, 1);
  EXPECT_EQ(g.value, "  text with blanks  ");  // a text's blanks are its own
  ASSERT_TRUE(r.Next(g));
  double x = 0;
  EXPECT_TRUE(ParseDouble(g.value, &x));
  EXPECT_EQ(x, 1.5);
  // Running out of data ends the walk without an error.
  EXPECT_FALSE(r.Next(g));
  EXPECT_TRUE(r.error().empty());
}

TEST(DxfGroups, StopsWithAReasonAtABadCodeOrAMissingValue) {
  struct Case {
    std::string text, error;
    size_t line;
  } cases[] = {
      {"0\nSECTION\nabc\nx\n", "a group code was expected", 3},
      {"0\nSECTION\n10\n", "a group code has no value", 3},
      {"0\nSECTION\n99999\n1\n", "a group code was expected", 3},
  };
  for (const Case& c : cases) {
    DxfGroupReader r = Over(c.text);
    DxfGroup g;
    while (r.Next(g)) {
    }
    EXPECT_EQ(r.error(), c.error) << c.text;
    EXPECT_EQ(r.line(), c.line) << c.text;
  }
}

TEST(DxfGroups, NumbersTakeBlanksButNothingElse) {
  double x = 7;
  EXPECT_TRUE(ParseDouble("  -2.5e3 ", &x));
  EXPECT_EQ(x, -2500);
  EXPECT_FALSE(ParseDouble("1.5mm", &x));
  EXPECT_FALSE(ParseDouble("nan", &x));
  EXPECT_FALSE(ParseDouble("", &x));
  // Each failed parse leaves x as it was.
  EXPECT_EQ(x, -2500);
}

}  // namespace
}  // namespace plandock::dxf

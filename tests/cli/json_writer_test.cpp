#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/json.h"
#include "util/text.h"

namespace plandock {
namespace {

// A file name on POSIX may be any bytes, and a drawing's text any code units:
// the document stays one JSON value in UTF-8, with U+FFFD where the text breaks.
TEST(JsonWriterTest, TextThatIsNotUtf8BecomesReplacementCharacters) {
  struct Row {
    const char* name;
    std::string utf8;     // given to Utf8() and as a key
    std::u16string text;  // given to String()
    std::string expected;
  };
  const Row rows[] = {
      {"stray byte",
       "a\xff"
       "b",
       u"",
       "a\xEF\xBF\xBD"
       "b"},
      {"sequence cut at the end", "\xE5\xAD", u"", "\xEF\xBF\xBD"},
      {"encoded surrogate", "\xED\xA0\x80", u"", "\xEF\xBF\xBD"},
      {"lone surrogate", "", std::u16string(1, char16_t{0xD800}), "\xEF\xBF\xBD"},
      {"control characters and quotes", "\x01\"\n", u"", "\\u0001\\\"\\n"},
      {"valid text kept", "便器", u"便器", "便器"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    JsonWriter j;
    j.BeginObject().Key(row.utf8).Utf8(row.utf8).Key("t").String(row.text).EndObject();
    const std::string& out = j.text();
    test::Json json;
    EXPECT_TRUE(test::ParseJson(out, &json)) << out;
    EXPECT_EQ(TextToUtf8(Utf8ToText(out)), out) << "not UTF-8";
    const std::string quoted = "\"" + row.expected + "\"";
    EXPECT_NE(out.find(quoted), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace plandock

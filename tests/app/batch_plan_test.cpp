#include "app/batch_plan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/support.h"
#include "util/number.h"
#include "util/text.h"

namespace plandock {
namespace {

// `count` paths that already sort in the order they are numbered.
std::vector<std::u16string> Paths(const std::u16string& prefix, int count) {
  std::vector<std::u16string> out;
  for (int i = 0; i < count; ++i) {
    const std::u16string n = IntToText(i);
    // Pads the number to four digits. For example, i = 7 gives prefix + "0007.jww", so the text
    // order matches the numeric order below 10000.
    out.push_back(prefix + std::u16string(4 - n.size(), u'0') + n + u".jww");
  }
  return out;
}

BatchPlan PlanWithCounts(const std::vector<int>& counts) {
  BatchPlan plan;
  plan.OutputFolder = u"C:\\out\\";
  plan.FileName = u"plan";
  for (size_t n = 0; n < counts.size(); ++n) {
    // List n lives under its own folder C:\dn\, so the lists' entries differ. Lists beyond
    // counts.size() stay empty.
    plan.Lists[n] = Paths(u"C:\\d" + IntToText(static_cast<int>(n)) + u"\\f", counts[n]);
  }
  return plan;
}

TEST(BatchOutputNameTest, NumbersAndLettersArePaddedToThePairCount) {
  struct Case {
    BatchNumbering numbering;
    int count;
    int i;
    std::u16string name;
  };
  const BatchNumbering d = BatchNumbering::kDigits;
  const BatchNumbering l = BatchNumbering::kLetters;
  // Digits are padded to the digit count of N: with N = 10, i = 9 gives 09. Letters show i % 26 as
  // A to Z, after i / 26 padded to the digit count of N / 26, with no digits at all when N < 26.
  // Example: N = 30, i = 29 gives 29 % 26 = 3 (D) after 29 / 26 = 1, so "1D". N = 260 has two
  // prefix digits, so i = 259 gives "09Z".
  const Case cases[] = {
      {d, 1, 0, u"plan0.JWW"},     {d, 9, 0, u"plan0.JWW"},       {d, 9, 8, u"plan8.JWW"},
      {d, 10, 0, u"plan00.JWW"},   {d, 10, 9, u"plan09.JWW"},     {d, 12, 11, u"plan11.JWW"},
      {d, 100, 0, u"plan000.JWW"}, {d, 100, 99, u"plan099.JWW"},  {l, 25, 0, u"planA.JWW"},
      {l, 25, 24, u"planY.JWW"},   {l, 26, 0, u"plan0A.JWW"},     {l, 26, 25, u"plan0Z.JWW"},
      {l, 27, 26, u"plan1A.JWW"},  {l, 30, 25, u"plan0Z.JWW"},    {l, 30, 29, u"plan1D.JWW"},
      {l, 260, 0, u"plan00A.JWW"}, {l, 260, 259, u"plan09Z.JWW"},
  };
  for (const Case& c : cases) {
    // The second list holds one drawing, so the pair count is the first list's c.count.
    BatchPlan plan = PlanWithCounts({c.count, 1});
    plan.Numbering = c.numbering;
    EXPECT_EQ(BatchOutputName(plan, c.i), c.name)
        << "N=" << c.count << " i=" << c.i << " letters=" << (c.numbering == l);
  }
}

TEST(BatchOutputNameTest, SameNameChoicesBorrowOnlyFromListsOfSeveral) {
  // D0 and D1 hold three, D2 one, D3 none.
  BatchPlan plan = PlanWithCounts({3, 3, 1, 0});
  struct Case {
    int choice;
    std::u16string name;  // of pair 2
  };
  // Choice k >= 1 borrows the pair's entry from list k - 1, but only when that list holds more
  // than one drawing. Choice 0, and any choice past the targets such as 9, gives the generated
  // name.
  const Case cases[] = {
      {0, u"plan2.JWW"},  // generated
      {1, u"f0002.jww"},  // D0's drawing, extension as it stands
      {2, u"f0002.jww"},  // D1's entry at the same position
      {3, u"plan2.JWW"},  // D2 holds one: generated
      {4, u"plan2.JWW"},  // D3 holds none: generated
      {9, u"plan2.JWW"},
  };
  for (const Case& c : cases) {
    plan.NameChoice = c.choice;
    EXPECT_EQ(BatchOutputName(plan, 2), c.name) << "choice " << c.choice;
  }
  // The borrowed name is the path's last part after '/' as well, with the extension's case as it
  // stands.
  plan.Lists[1][2] = u"/mnt/other/粗い.Jww";
  plan.NameChoice = 2;
  EXPECT_EQ(BatchOutputName(plan, 2), u"粗い.Jww");
}

TEST(BatchPairTest, OutputFolderIsJoinedUnchanged) {
  BatchPlan plan = PlanWithCounts({2, 1});
  plan.OutputFolder = u"";
  // No separator is added, so "C:\out" gives "C:\outplan1.JWW".
  EXPECT_EQ(MakeBatchPair(plan, 1).output, u"plan1.JWW");
  plan.OutputFolder = u"C:\\out";
  EXPECT_EQ(MakeBatchPair(plan, 1).output, u"C:\\outplan1.JWW");
}

TEST(BatchPairTest, SingleEntriesJoinEveryPairAndEmptyListsLeaveTheirSlotEmpty) {
  // D0 3, D1 3, D2 1, the rest empty.
  const BatchPlan plan = PlanWithCounts({3, 3, 1});
  // The pair count follows the lists of several. D2's single entry joins every pair, and the empty
  // lists give "".
  ASSERT_EQ(BatchPairCount(plan), 3);
  for (int i = 0; i < 3; ++i) {
    const BatchPair pair = MakeBatchPair(plan, i);
    EXPECT_EQ(pair.output, u"C:\\out\\plan" + IntToText(i) + u".JWW");
    EXPECT_EQ(pair.base, plan.Lists[0][static_cast<size_t>(i)]);
    EXPECT_EQ(pair.overlays[0], plan.Lists[1][static_cast<size_t>(i)]);
    EXPECT_EQ(pair.overlays[1], plan.Lists[2][0]);
    for (size_t n = 2; n < kOverlayTargetCount; ++n) EXPECT_EQ(pair.overlays[n], u"") << n;
  }
}

// Plans whose output folder exists, so that only what a case changes is refused.
class BatchCheckTest : public ::testing::Test {
 protected:
  BatchPlan Plan(const std::vector<int>& counts) const {
    BatchPlan plan = PlanWithCounts(counts);
    plan.OutputFolder = Folder();
    return plan;
  }
  std::u16string Folder() const { return dir_.path().u16string() + u"/"; }

  test::ScopedTempDir dir_;
};

TEST_F(BatchCheckTest, EachRefusalNamesTheTargetsItConcerns) {
  struct Case {
    std::vector<int> counts;
    std::u16string message;
  };
  // A list of one drawing passes, and so does an empty overlay list. In {3, 1, 3, 0, 4, 2}, D4 is
  // the first to differ from the base count of 3, so it is named with its default caption. Having
  // no overlay at all is refused.
  const Case cases[] = {
      {{0, 3}, u"ベース図面【意匠図】にファイルが指定されていません。確認して下さい。"},
      {{3, 2},
       u"合体図面【衛生図】のファイル指定数と\r\nベース図面【意匠図】のファイル指定数が異なります。"
       u"確認して下さい。"},
      // The first differing list in target order is named; lists of one pass.
      {{3, 1, 3, 0, 4, 2},
       u"合体図面【設定4】のファイル指定数と\r\nベース図面【意匠図】のファイル指定数が異なります。"
       u"確認して下さい。"},
      {{3}, u"合体図面にファイルが指定されていません。確認して下さい。"},
      {{3, 3, 1}, u""},
      {{1, 0, 0, 0, 0, 0, 0, 0, 1}, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckBatchPlan(Plan(c.counts)), c.message) << c.counts.size();
  }
}

// Full-width characters count two columns, so the 22-column name is cut to its first six
// characters, while the ASCII name keeps twelve letters.
TEST_F(BatchCheckTest, CaptionsAreTheNamesCutToTwelveColumns) {
  BatchPlan plan = Plan({3, 2});
  plan.Targets[0].Name = u"ベース図面の名前が長い";  // 22 columns
  plan.Targets[1].Name = u"ABCDEFGHIJKLMN";
  EXPECT_EQ(CheckBatchPlan(plan),
            u"合体図面【ABCDEFGHIJKL】のファイル指定数と\r\nベース図面【ベース図面の】の"
            u"ファイル指定数が異なります。確認して下さい。");
}

TEST_F(BatchCheckTest, OutputFolderMustBeAnExistingFolder) {
  // A plain file inside the folder, for the "is a file" case.
  std::ofstream(dir_.path() / "file.txt") << "x";
  const std::u16string in = Folder();
  struct Case {
    std::u16string folder;
    std::u16string message;
  };
  // Only the part up to the last separator is checked as a folder. "gone/floor-" therefore reports
  // "gone/", and a backslash counts as a separator. An empty folder passes.
  const Case cases[] = {
      {in, u""},
      {in + u"gone/", u"保存先フォルダ「" + in + u"gone/」がありません。確認して下さい。"},
      {in + u"gone/deeper/",
       u"保存先フォルダ「" + in + u"gone/deeper/」がありません。確認して下さい。"},
      {in + u"gone\\", u"保存先フォルダ「" + in + u"gone\\」がありません。確認して下さい。"},
      {in + u"file.txt/",
       u"保存先フォルダ「" + in + u"file.txt/」はファイルです。確認して下さい。"},
      // Names are joined unchanged: the outputs go where the last separator leaves them.
      {in + u"floor-", u""},
      {in + u"gone/floor-", u"保存先フォルダ「" + in + u"gone/」がありません。確認して下さい。"},
      {u"", u""},  // the current folder
  };
  for (const Case& c : cases) {
    BatchPlan plan = Plan({2, 1});
    plan.OutputFolder = c.folder;
    EXPECT_EQ(CheckBatchPlan(plan), c.message) << TextToUtf8(c.folder);
  }
  // The lists are checked first.
  BatchPlan plan = Plan({0, 1});
  plan.OutputFolder = in + u"gone/";
  EXPECT_EQ(CheckBatchPlan(plan),
            u"ベース図面【意匠図】にファイルが指定されていません。確認して下さい。");
}

TEST_F(BatchCheckTest, GeneratedNamesHoldNoSeparatorNorCharacterWindowsRefuses) {
  struct Case {
    std::u16string name;
    bool refused;
  };
  const Case cases[] = {
      {u"../x", true}, {u"sub/x", true}, {u"sub\\x", true}, {u"C:x", true}, {u"a*", true},
      {u"a?", true},   {u"a\"", true},   {u"<a>", true},    {u"a|b", true}, {u"a\tb", true},
      {u"", false},    {u"..", false},   {u"a.b c", false}, {u"階", false}, {u"ａ／ｂ", false},
  };
  for (const Case& c : cases) {
    BatchPlan plan = Plan({2, 1});
    plan.FileName = c.name;
    const std::u16string message =
        c.refused ? u"ファイル名「" + c.name +
                        u"」には \\ / : * ? \" < > | と制御文字は使えません。確認して下さい。"
                  : u"";
    EXPECT_EQ(CheckBatchPlan(plan), message) << TextToUtf8(c.name);
  }
  // Only a name the outputs take is checked: not when they take the drawings'
  // names, and again when the chosen list holds one drawing (names are generated).
  BatchPlan plan = Plan({2, 1});
  plan.FileName = u"../x";
  // Choice 0 generates names, so the file name is checked. Choice 1 takes D0's names, so it is
  // not. Choice 2 points at D1, which holds one drawing, so names are generated again and checked.
  // Giving D1 two entries below makes choice 2 borrow, and the check passes.
  const std::pair<int, bool> choices[] = {{0, true}, {1, false}, {2, true}};
  for (const auto& [choice, refused] : choices) {
    plan.NameChoice = choice;
    EXPECT_EQ(CheckBatchPlan(plan).empty(), !refused) << "choice " << choice;
  }
  plan.Lists[1] = {u"C:\\d1\\a.jww", u"C:\\d1\\b.jww"};
  plan.NameChoice = 2;
  EXPECT_EQ(CheckBatchPlan(plan), u"");
}

TEST(BatchListTest, ListsIgnoreLetterCaseAndKeepDuplicates) {
  BatchPlan plan;
  // Each path is inserted into a list that is kept sorted. Entries that compare equal upper-cased
  // are both kept.
  for (const char16_t* p : {u"c:\\b.jww", u"C:\\a.jww", u"C:\\B.jww", u"c:\\b.jww", u"C:\\_.jww"}) {
    AddToBatchList(plan, 2, p);
  }
  // Compared upper-cased, '_' (U+005F) comes after every letter.
  const std::vector<std::u16string> expected = {u"C:\\a.jww", u"C:\\B.jww", u"c:\\b.jww",
                                                u"c:\\b.jww", u"C:\\_.jww"};
  EXPECT_EQ(plan.Lists[2], expected);
  for (size_t i = 1; i < expected.size(); ++i) {
    EXPECT_FALSE(BatchOrderLess(expected[i], expected[i - 1])) << i;
  }

  BatchPlan unsorted;
  unsorted.Lists[2] = {u"c:\\b.jww", u"C:\\a.jww", u"C:\\B.jww", u"c:\\b.jww", u"C:\\_.jww"};
  // Sorting a whole list gives the same order as inserting its entries one by one.
  SortBatchLists(unsorted);
  EXPECT_EQ(unsorted.Lists[2], expected);
}

TEST(BatchSettingsTest, NameChoiceItemsAndStoredFieldsFollowTheTargets) {
  AppSettings settings;
  // An empty name for target 2 shows as item 3, whose caption starts with U+3000. Item 0 is the
  // generated-name choice, and item k + 1 stands for target k.
  settings.DropTargets[2].Name = u"";
  settings.BatchOutputFolder = u"D:\\出力\\";
  settings.BatchFileName = u"階";
  settings.BatchNameChoice = 3;
  // Numbering 1 is read as kLetters.
  settings.BatchNumbering = 1;
  const BatchPlan plan = BatchPlanFromSettings(settings);
  EXPECT_EQ(plan.OutputFolder, u"D:\\出力\\");
  EXPECT_EQ(plan.FileName, u"階");
  EXPECT_EQ(plan.NameChoice, 3);
  EXPECT_EQ(plan.Numbering, BatchNumbering::kLetters);

  const auto items = NameChoiceItems(plan.Targets);
  EXPECT_EQ(items[0], u"任意ファイル名");
  EXPECT_EQ(items[1], u"意匠図と同一名");
  EXPECT_EQ(items[3], u"\u3000と同一名");
  EXPECT_EQ(items[9], u"設定8と同一名");

  AppSettings back;
  // StoreBatchFields writes the plan's batch fields back. Equal settings lines mean the round trip
  // keeps every field.
  StoreBatchFields(plan, back);
  EXPECT_EQ(SettingsLines(back), SettingsLines(settings));
}

}  // namespace
}  // namespace plandock

/*
 * Builds and checks a batch before any drawing is read: the nine lists stay in one
 * case-insensitive order, pair i is turned into its output name and paths, and whole plans or
 * single pairs are refused. CheckBatchPlan runs three checks in order and returns the first
 * message. MakeBatchPair and RefusedPairs expect lists already in BatchOrder, which is why
 * RunBatch sorts a copy before calling them. Output names come either from the file names of one
 * list or from FileName plus a number, in digits or letters, padded to the pair count.
 */
#include "app/batch_plan.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/files.h"
#include "platform/replacing_file.h"
#include "util/number.h"
#include "util/path.h"
#include "util/text.h"

namespace plandock {
namespace {

constexpr int kCaptionColumns = 12;

// Counts the characters IntToText gives, e.g. Digits(12) is 2 and Digits(3) is 1.
int Digits(int n) { return static_cast<int>(IntToText(n).size()); }

// "(数字).JWW": i zero-padded to the digits of N.
std::u16string DigitName(const std::u16string& base, int i, int count) {
  // With base "P", i 3 and count 12, one "0" pads 3 to the two digits of 12, giving "P03.JWW";
  // since i is 0-based, the first pair is "P00.JWW".
  return base + RepeatText(u"0", Digits(count) - Digits(i)) + IntToText(i) + u".JWW";
}

// "(英字).JWW": a letter per pair, and a padded round number before it once
// there are more pairs than letters.
std::u16string LetterName(const std::u16string& base, int i, int count) {
  // With count 30 and i 27, count / 26 is 1, so the round is "1" with no padding and the letter is
  // 'A' + 1, giving "P1B.JWW". A round appears whenever count is 26 or more, so with 26 pairs the
  // first is "P0A.JWW"; below 26 it is just "PA.JWW".
  std::u16string round;
  if (count / 26 != 0) {
    round = RepeatText(u"0", Digits(count / 26) - Digits(i / 26)) + IntToText(i / 26);
  }
  return base + round + static_cast<char16_t>(u'A' + i % 26) + u".JWW";
}

// The list whose drawings' file names the outputs take, or -1 when the
// outputs are named from plan.FileName.
int NameList(const BatchPlan& plan) {
  // Choice 1 always names from the base list. Choices 2..9 name from D1..D8 only when that list
  // holds more than one drawing: a single drawing is shared by every pair, so all outputs would
  // get one name.
  if (plan.NameChoice == 1) return 0;
  if (plan.NameChoice >= 2 && plan.NameChoice < kDropTargetCount + 1 &&
      plan.Lists[static_cast<size_t>(plan.NameChoice - 1)].size() > 1) {
    return plan.NameChoice - 1;
  }
  return -1;
}

// D0 must hold at least one drawing. Every other list must be empty, hold one drawing (shared by
// all pairs) or hold exactly as many as D0. At least one of them must be non-empty.
std::u16string CheckLists(const BatchPlan& plan) {
  const std::u16string base = TargetCaption(plan.Targets[0]);
  const size_t count = plan.Lists[0].size();
  if (count == 0) {
    return u"ベース図面【" + base + u"】にファイルが指定されていません。確認して下さい。";
  }
  bool any = false;
  for (int n = 1; n < kDropTargetCount; ++n) {
    const size_t size = plan.Lists[static_cast<size_t>(n)].size();
    if (size > 1 && size != count) {
      return u"合体図面【" + TargetCaption(plan.Targets[static_cast<size_t>(n)]) +
             u"】のファイル指定数と\r\nベース図面【" + base +
             u"】のファイル指定数が異なります。確認して下さい。";
    }
    any = any || size != 0;
  }
  if (!any) return u"合体図面にファイルが指定されていません。確認して下さい。";
  return u"";
}

// Checked before any drawing is read: otherwise every pair would run only to
// fail at its save.
std::u16string CheckOutputFolder(const BatchPlan& plan) {
  // Names are joined to the folder unchanged: they land after its last separator.
  const size_t last = plan.OutputFolder.find_last_of(u"\\/");
  if (last == std::u16string::npos) return u"";  // the current folder
  const std::u16string folder = plan.OutputFolder.substr(0, last + 1);
  if (platform::DirExists(folder)) return u"";
  // Dropping the trailing separator tells a file standing where the folder should be from a
  // missing folder; last > 0 keeps a lone leading separator out of this test.
  if (last > 0 && platform::FileExists(folder.substr(0, last))) {
    return u"保存先フォルダ「" + folder + u"」はファイルです。確認して下さい。";
  }
  return u"保存先フォルダ「" + folder + u"」がありません。確認して下さい。";
}

// A separator would put the outputs outside the output folder, and Windows
// takes none of these characters in a file name.
std::u16string CheckFileName(const BatchPlan& plan) {
  // FileName is not used when the outputs take a list's names, so it is not checked then.
  if (NameList(plan) >= 0) return u"";
  const bool refused = std::any_of(plan.FileName.begin(), plan.FileName.end(), [](char16_t c) {
    // Anything below a space counts as a control character.
    return c < u' ' || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
  });
  if (!refused) return u"";
  return u"ファイル名「" + plan.FileName +
         u"」には \\ / : * ? \" < > | と制御文字は使えません。確認して下さい。";
}

}  // namespace

bool BatchOrderLess(const std::u16string& a, const std::u16string& b) {
  // The upper-cased texts decide first; plain code units only break ties, so "a.jww" and "A.JWW"
  // still keep one fixed order.
  const std::u16string ua = UpperText(a);
  const std::u16string ub = UpperText(b);
  if (ua != ub) return ua < ub;
  return a < b;
}

void AddToBatchList(BatchPlan& plan, int target, const std::u16string& path) {
  std::vector<std::u16string>& list = plan.Lists[static_cast<size_t>(target)];
  // upper_bound puts the path after every equal entry, which matches the stable order
  // SortBatchLists gives.
  list.insert(std::upper_bound(list.begin(), list.end(), path, BatchOrderLess), path);
}

void SortBatchLists(BatchPlan& plan) {
  for (std::vector<std::u16string>& list : plan.Lists) {
    // One upper-casing per entry, not one per comparison.
    std::vector<std::pair<std::u16string, std::u16string>> keyed;
    keyed.reserve(list.size());
    // Each path is moved into its keyed pair and moved back below, so the list's entries are
    // moved-from until the loop after the sort.
    for (std::u16string& path : list) keyed.emplace_back(UpperText(path), std::move(path));
    // Pairs compare by upper-cased key, then by the path itself, which is the same order as
    // BatchOrderLess.
    std::stable_sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].second);
  }
}

std::u16string TargetCaption(const DropTarget& target) {
  return CutToWidth(target.Name, 0, kCaptionColumns).first;
}

std::array<std::u16string, kDropTargetCount + 1> NameChoiceItems(
    const std::array<DropTarget, kDropTargetCount>& targets) {
  std::array<std::u16string, kDropTargetCount + 1> items;
  items[0] = u"任意ファイル名";
  for (int n = 0; n < kDropTargetCount; ++n) {
    const std::u16string caption = TargetCaption(targets[static_cast<size_t>(n)]);
    items[static_cast<size_t>(n) + 1] = (IsBlank(caption) ? u"\u3000" : caption) + u"と同一名";
  }
  return items;
}

BatchPlan BatchPlanFromSettings(const AppSettings& settings) {
  BatchPlan plan;
  plan.Targets = settings.DropTargets;
  plan.OutputFolder = settings.BatchOutputFolder;
  plan.FileName = settings.BatchFileName;
  plan.NameChoice = settings.BatchNameChoice;
  // Any stored value other than 1 reads as digits.
  plan.Numbering =
      settings.BatchNumbering == 1 ? BatchNumbering::kLetters : BatchNumbering::kDigits;
  return plan;
}

void StoreBatchFields(const BatchPlan& plan, AppSettings& settings) {
  settings.DropTargets = plan.Targets;
  settings.BatchOutputFolder = plan.OutputFolder;
  settings.BatchFileName = plan.FileName;
  settings.BatchNameChoice = plan.NameChoice;
  settings.BatchNumbering = static_cast<int32_t>(plan.Numbering);
}

std::u16string CheckBatchPlan(const BatchPlan& plan) {
  // A failed check stops the rest, so the folder and file name are only checked on lists that
  // passed.
  for (const auto check : {CheckLists, CheckOutputFolder, CheckFileName}) {
    std::u16string refusal = check(plan);
    if (!refusal.empty()) return refusal;
  }
  return u"";
}

int BatchPairCount(const BatchPlan& plan) { return static_cast<int>(plan.Lists[0].size()); }

std::u16string BatchOutputName(const BatchPlan& plan, int i) {
  const size_t at = static_cast<size_t>(i);
  const int named_from = NameList(plan);
  if (named_from >= 0) {
    const std::vector<std::u16string>& list = plan.Lists[static_cast<size_t>(named_from)];
    // A name list shorter than pair i falls back to the generated name.
    if (at < list.size()) return PathFileName(list[at]);
  }
  const int count = BatchPairCount(plan);
  return plan.Numbering == BatchNumbering::kLetters ? LetterName(plan.FileName, i, count)
                                                    : DigitName(plan.FileName, i, count);
}

BatchPair MakeBatchPair(const BatchPlan& plan, int i) {
  const size_t at = static_cast<size_t>(i);
  BatchPair pair;
  // The folder and the name are concatenated with no separator added.
  pair.output = plan.OutputFolder + BatchOutputName(plan, i);
  // i must be below BatchPairCount.
  pair.base = plan.Lists[0][at];
  for (size_t n = 0; n < kOverlayTargetCount; ++n) {
    const std::vector<std::u16string>& list = plan.Lists[n + 1];
    // A one-drawing list goes into every pair, a longer list gives its entry i, and an empty list
    // leaves the overlay empty.
    if (list.size() == 1) {
      pair.overlays[n] = list[0];
    } else if (at < list.size()) {
      pair.overlays[n] = list[at];
    }
  }
  return pair;
}

std::vector<RefusedPair> RefusedPairs(const BatchPlan& plan, bool keep_backup) {
  // Every drawing the batch reads, by identity, with the first list naming it.
  std::unordered_map<std::u16string, std::pair<int, const std::u16string*>> inputs;
  for (size_t n = 0; n < kDropTargetCount; ++n) {
    for (const std::u16string& path : plan.Lists[n]) {
      std::u16string identity = platform::FileIdentity(path);
      if (!identity.empty()) inputs.try_emplace(std::move(identity), static_cast<int>(n), &path);
    }
  }
  auto input_at = [&inputs](const std::u16string& path) {
    const std::u16string identity = platform::FileIdentity(path);
    return identity.empty() ? inputs.end() : inputs.find(identity);
  };
  std::vector<RefusedPair> refused;
  const int count = BatchPairCount(plan);
  for (int i = 0; i < count; ++i) {
    std::u16string output = plan.OutputFolder + BatchOutputName(plan, i);
    auto found = input_at(output);
    // The backup copy the job makes of an existing output is written too.
    const bool backup = found == inputs.end() && keep_backup;
    if (backup) {
      output = PathChangeExt(output, u".BAK");
      found = input_at(output);
    }
    if (found == inputs.end()) continue;
    // Records the pair, the path that matched (the output or its ".BAK"), the pair's base, and the
    // list and spelling of the input it would replace.
    refused.push_back({i, output, plan.Lists[0][static_cast<size_t>(i)], found->second.first,
                       *found->second.second, backup});
  }
  return refused;
}

}  // namespace plandock

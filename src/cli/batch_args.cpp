// The flags of `plandock batch`; the merge options come from the merge command.
#include "cli/batch_args.h"

#include <string_view>
#include <utility>

#include "platform/files.h"
#include "util/text.h"

namespace plandock {
namespace {

using Values = std::vector<std::u16string>;

// A target number in first..last, in plain ASCII digits.
bool ReadNumber(std::string_view flag, const std::u16string& text, int first, int last, int* n,
                std::string* error) {
  int value = 0;
  // Accepts one or two digits only, so the value never passes 99 before the range check: '12'
  // reads as 12, while '1a', '' and '123' fail with the flag's name and the text echoed.
  bool ok = !text.empty() && text.size() <= 2;
  // Stops at the first unit that fails, so a long word cannot overflow `value`.
  for (size_t i = 0; ok && i < text.size(); ++i) {
    ok = text[i] >= u'0' && text[i] <= u'9';
    value = value * 10 + (text[i] - u'0');
  }
  if (!ok || value < first || value > last) {
    return Fail(error, std::string(flag) + " needs a number from " + std::to_string(first) +
                           " to " + std::to_string(last) + ", not '" + EchoArg(TextToUtf8(text)) +
                           "'");
  }
  *n = value;
  return true;
}

bool SetNameFrom(BatchRequest& r, const Values& v, std::string* error) {
  int n = 0;
  // The upper bound is one past --target-name's: per the help text, choice 0 is the typed name, 1
  // the base drawing and each higher choice one overlay list, so the choices run one ahead of the
  // targets.
  if (!ReadNumber("--name-from", v[0], 0, kDropTargetCount, &n, error)) return false;
  r.name_from = n;
  return true;
}
bool SetTargetName(BatchRequest& r, const Values& v, std::string* error) {
  int n = 0;
  if (!ReadNumber("--target-name", v[0], 0, kDropTargetCount - 1, &n, error)) return false;
  // Each use appends a (target, name) pair; ApplyBatchRequest applies them in order, so a later
  // name for the same target wins.
  r.target_names.emplace_back(n, v[1]);
  return true;
}
bool SetPreset(BatchRequest& r, const Values& v, std::string* error) {
  int n = 0;
  // Target 0 holds the base drawings and takes no presets, so only 1 and up are accepted; v holds
  // the number and the group, layer and colour texts, as the flag's shape asks for four words.
  if (!ReadNumber("--preset", v[0], 1, kDropTargetCount - 1, &n, error)) return false;
  r.presets.push_back({n, v[1], v[2], v[3]});
  return true;
}
bool AddList(BatchRequest& r, const Values& v, std::string* error) {
  int n = 0;
  if (!ReadNumber("--list", v[0], 0, kDropTargetCount - 1, &n, error)) return false;
  // n is below kDropTargetCount after ReadNumber, so the index stays inside lists; a repeated
  // --list N adds to the same list.
  std::vector<std::u16string>& list = r.lists[static_cast<size_t>(n)];
  // v[0] is the list number; every following word the flag gathered is a drawing path, kept in the
  // order given.
  list.insert(list.end(), v.begin() + 1, v.end());
  return true;
}

using R = BatchRequest;
// Each row gives a flag's name, its shape (the count of value words and, for --list, whether
// further words up to the next flag follow) and the setter that stores them in the request.
const FlagRow<R> kBatchFlags[] = {
    {"--out-dir", {1}, TakeValue<R, &R::out_dir>},
    {"--name", {1}, TakeValue<R, &R::name>},
    {"--letters", {0}, TakeSwitch<R, &R::letters>},
    {"--name-from", {1}, SetNameFrom},
    {"--target-name", {2}, SetTargetName},
    {"--preset", {4}, SetPreset},
    {"--list", {1, true}, AddList},
    {"--dry-run", {0}, TakeSwitch<R, &R::dry_run>},
    {"--settings", {1}, TakeValue<R, &R::settings_file>},
    {"--yes", {0}, TakeSwitch<R, &R::yes>},
    {"--help", {0}, TakeSwitch<R, &R::help>},
};

// Drawings after --list N are gathered as that flag's values, so a plain word reaches here only
// when no --list directly takes it; it always fails.
bool TakeWord(BatchRequest&, const std::u16string& word, std::string* error) {
  // Built by appending: GCC 12 warns (-Wrestrict, wrongly) about "'" + string.
  std::string text = "'";
  text += EchoArg(TextToUtf8(word));
  return Fail(error, text + "' belongs to no list (put --list N before drawings)");
}

// The batch's own flags, then the shared merge options.
class BatchWords : public FlagTableWords<BatchRequest> {
 public:
  explicit BatchWords(BatchRequest& request) : FlagTableWords(kBatchFlags, TakeWord, request) {}

  // Looks in the batch's own table first, so a batch flag shadows a shared merge option of the
  // same name; anything else is left to SharedOptionShape.
  std::optional<FlagShape> Shape(std::string_view name) const override {
    if (Find(name) != nullptr) return FlagTableWords::Shape(name);
    return SharedOptionShape(name);
  }

  bool Flag(std::string_view name, const Values& values, std::string* error) override {
    if (Find(name) != nullptr) return FlagTableWords::Flag(name, values, error);
    // Shared options that take no value receive an empty text; changes are collected in
    // request.changes and applied to the merge settings later by the command.
    return TakeSharedOption(name, values.empty() ? u"" : values[0], &request().changes, error);
  }
};

bool EndsWithSeparator(const std::u16string& folder) {
  return !folder.empty() && (folder.back() == u'/' || folder.back() == u'\\');
}

// The help text's head; BatchUsage follows it with the shared merge options' help and then
// kBatchTail.
constexpr char kBatchHead[] =
    R"usage(usage: plandock batch --out-dir DIR [--name TEXT] [--letters] [--name-from N]
                      [--target-name N NAME] [--preset N GROUP LAYER COLOUR]
                      [merge options] [--dry-run] --list N FILE... [--list N FILE...]...

Runs one merge per base drawing: the drawings of list 0 are the base drawings;
each is merged with the drawing at the same place in every other list (or
with the only drawing of a list that holds one), with that list's presets,
and saved in DIR. Lists are taken in an order that ignores letter case
(compared upper-cased, then as written). Progress goes to standard error:
one line per pair ("3／12 base → output") with the merge's own texts under it,
and a closing line with the pairs done and failed. A drawing a pair's merge
passed over is named with its reason, as plandock merge names it. A pair
whose output, or the ".BAK" backup copy of it, would replace a drawing the
batch reads (a base or merged drawing of any pair, however its path is
spelled) is refused before anything runs: it is named on standard error,
never runs and counts as failed; the other pairs run. The exit status is 0
when every pair ended with "完了" and merged all its drawings, 3 when every
pair ended with "完了" but one passed a drawing over, 2 for a usage error, 1
otherwise (a pair failed or was refused, the batch was stopped, or a check
refused it and nothing ran). "--opt=value", "--" and -h work as for plandock
merge.

Each flag stands for a control of the window's "一括指定(&M)" page:
  --out-dir DIR         Edit3 "保存先フォルダ："; a separator is added when DIR
                        has none at its end (a folder from --settings is taken
                        as it stands); without it and --settings, the current
                        folder; a DIR that is missing or a file refuses the batch
  --name TEXT           Edit6 "ファイル名：": the start of each output name;
                        one holding \ / : * ? " < > | or a control character
                        refuses the batch
  --letters             ComboBox2 "(英字).JWW": TEXT + A, B, ... (with a round
                        number before the letter past 26 pairs); without it
                        "(数字).JWW": TEXT + 0, 1, ... zero-padded to the width
                        of the pair count
  --name-from N         ComboBox1 "保存先図面ファイル名：": 0 "任意ファイル名" (the
                        name above); 1 the file name of the base drawing; 2..9
                        the file name of the drawing from list 1..8 (only when
                        that list holds more than one; otherwise the name above)
  --list N FILE...      List1..List9: the drawings up to the next flag go to
                        list N (0 base drawings "ベース図面", 1..8 "合体図面");
                        repeatable
  --target-name N NAME  EditA1..EditA9 of "ドロップ先指定(&D)": the name of drop
                        target N (0..8), shown in the progress and the checks
  --preset N GROUP LAYER COLOUR
                        EditAn1, EditAn2, EditAn3 of drop target N (1..8): the
                        "ﾚｲﾔｸﾞﾙｰﾌﾟ", "レイヤ" and "線色" cells of list N's rows, as
                        for plandock merge's --group, --layer, --color ("" keeps)
  --dry-run             prints every pair (the output path and the ten slots)
                        on standard output, marks the refused ones, and writes
                        nothing; exits 1 when a pair is refused
  --settings FILE       "設定を開く": starts from a settings file's options, drop
                        target names and presets, and batch fields; the other
                        flags, wherever they stand, override it
  --yes                 answers Yes to the questions of the reference check
  --help, -h            this text

Merge options, as for plandock merge (tab "設定(&S)"):
)usage";

constexpr char kBatchTail[] =
    R"usage(
Ctrl+C stands for the Escape key: the running merge stops at its next check and
writes nothing, and the batch stops before the next pair.
)usage";

}  // namespace

// Starts from a default request so a flag left out stays unset, which ApplyBatchRequest reads as
// keeping the plan's value from the settings.
bool ParseBatchArgs(const std::vector<std::string>& args, BatchRequest* request,
                    std::string* error) {
  *request = BatchRequest();
  BatchWords words(*request);
  return ReadCommandWords(args, words, error);
}

// Lays the parsed flags over a plan already filled from the settings: only flags that were given
// replace values, and drawings are added to the lists the settings held.
void ApplyBatchRequest(const BatchRequest& request, BatchPlan& plan) {
  if (request.out_dir) {
    plan.OutputFolder = *request.out_dir;
    // An empty DIR is kept empty rather than becoming a bare separator; for example 'out' gets the
    // platform's separator appended, while 'out/' stays as it is.
    if (!plan.OutputFolder.empty() && !EndsWithSeparator(plan.OutputFolder)) {
      plan.OutputFolder += platform::NativeSeparator();
    }
  }
  if (request.name) plan.FileName = *request.name;
  if (request.letters) plan.Numbering = BatchNumbering::kLetters;
  if (request.name_from) plan.NameChoice = *request.name_from;
  for (const auto& [n, name] : request.target_names)
    plan.Targets[static_cast<size_t>(n)].Name = name;
  // All three preset texts of the target are replaced together, empty ones included.
  for (const TargetPresets& p : request.presets) {
    DropTarget& target = plan.Targets[static_cast<size_t>(p.target)];
    target.LayerGroup = p.LayerGroup;
    target.Layer = p.Layer;
    target.PenColor = p.PenColor;
  }
  for (size_t n = 0; n < kDropTargetCount; ++n) {
    for (const std::u16string& path : request.lists[n]) plan.Lists[n].push_back(path);
  }
  // Sorting comes last, after the settings' drawings and the flags' drawings are joined, so each
  // whole list is put in the case-ignoring order.
  SortBatchLists(plan);
}

std::string BatchUsage() { return std::string(kBatchHead) + kMergeOptionsHelp + kBatchTail; }

}  // namespace plandock

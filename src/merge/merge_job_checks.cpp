// The checks of a job's inputs: base and destination paths, entry names and
// the layer-group, layer and colour cells of the file list.
#include <string>
#include <unordered_map>

#include "merge/layer_cell.h"
#include "merge/merge_job_internal.h"
#include "merge/merge_job_texts.h"
#include "platform/files.h"
#include "platform/replacing_file.h"
#include "util/number.h"
#include "util/path.h"
#include "util/text.h"

namespace plandock::job {
namespace {

// Shows the failure in every channel the host offers (beep, modal box, status line) and then sends
// focus to the matching browse button. It always returns false, so a check can return its result
// directly.
bool RejectInput(JobHost& host, const char16_t* text, BrowseButton focus) {
  host.Beep();
  host.Ask(MessageKind::kError, text, MessageButtons::kOk);
  host.ShowStatus(text);
  host.FocusBrowse(focus);
  return false;
}

// Both ends are inclusive, so 0 and negative values are never standard colours.
bool IsStandardColor(int v) { return v >= 1 && v <= kPenColorAuxiliary; }

// Why an entry path cannot take part, judged before the duplicate test; kMerged
// when it can.
EntryOutcome PathProblem(const std::u16string& path) {
  // The tests run in this order, and the first that fails gives the reason. A blank row therefore
  // reports kEmptyRow, not kNotJww.
  if (IsBlank(path)) return EntryOutcome::kEmptyRow;
  const std::u16string ext = PathExtLower(path);
  if (ext != u".jww" && ext != u".dxf") return EntryOutcome::kNotJww;
  if (!platform::FileExists(path)) return EntryOutcome::kNotFound;
  return EntryOutcome::kMerged;
}

}  // namespace

// The destination is written only on success. With OverwriteBase it is the base path itself, so an
// empty DestinationPath is accepted.
bool CheckInputs(const MergeSettings& settings, JobHost& host, std::u16string* destination) {
  if (settings.BasePath.empty()) {
    return RejectInput(host, job_text::kNoBase, BrowseButton::kBase);
  }
  if (!platform::FileExists(settings.BasePath)) {
    return RejectInput(host, job_text::kBaseMissing, BrowseButton::kBase);
  }
  if (settings.DestinationPath.empty() && !settings.OverwriteBase) {
    return RejectInput(host, job_text::kNoDestination, BrowseButton::kDestination);
  }
  *destination = settings.OverwriteBase ? settings.BasePath : settings.DestinationPath;
  return true;
}

void CleanEntryNames(std::vector<MergeEntry>& entries, const std::u16string& base_path,
                     const std::u16string& destination, std::vector<EntryOutcome>* outcomes) {
  // How many entries hold each upper-cased path, and each file however
  // spelled, right now: the duplicate test sees the list as earlier clearings
  // left it.
  std::unordered_map<std::u16string, int> holders;
  std::unordered_map<std::u16string, int> file_holders;
  std::vector<std::u16string> upper(entries.size());
  std::vector<std::u16string> file(entries.size());
  // File identities are only taken for paths that pass PathProblem. For every other row, file[i]
  // stays empty.
  for (size_t i = 0; i < entries.size(); ++i) {
    upper[i] = UpperText(entries[i].Path);
    ++holders[upper[i]];
    if (PathProblem(entries[i].Path) == EntryOutcome::kMerged) {
      file[i] = platform::FileIdentity(entries[i].Path);
      ++file_holders[file[i]];
    }
  }
  const std::u16string upper_base = UpperText(base_path);
  const std::u16string upper_destination = UpperText(destination);
  const std::u16string base_file = platform::FileIdentity(base_path);
  const std::u16string destination_file = platform::FileIdentity(destination);
  if (outcomes != nullptr) outcomes->assign(entries.size(), EntryOutcome::kMerged);
  for (size_t i = 0; i < entries.size(); ++i) {
    constexpr EntryOutcome kKeep = EntryOutcome::kMerged;
    const bool usable = !file[i].empty();
    EntryOutcome why = PathProblem(entries[i].Path);
    // Counts drop as rows are cleared, so only the last copy of a path survives. For example, with
    // the same path in rows 0, 1 and 2, row 0 sees a count of 3 and row 1 sees 2, so both are
    // cleared, while row 2 sees 1 and stays.
    if (why == kKeep && (holders[upper[i]] != 1 || file_holders[file[i]] != 1)) {
      why = EntryOutcome::kListedTwice;
    }
    if (why == kKeep && (upper[i] == upper_base || file[i] == base_file)) why = EntryOutcome::kBase;
    if (why == kKeep && (upper[i] == upper_destination || file[i] == destination_file)) {
      why = EntryOutcome::kDestination;
    }
    if (why == kKeep) continue;
    // The decrements keep the counts matching the list as it now stands, which the duplicate test
    // of later rows relies on. A row's file count is only lowered when it was counted in the first
    // pass.
    if (outcomes != nullptr) (*outcomes)[i] = why;
    --holders[upper[i]];
    if (usable) --file_holders[file[i]];
    entries[i].Path.clear();
  }
}

// Each cell loses its spaces and is upper-cased. A layer or group cell whose reading is negative
// or above 15 is emptied.
void CleanEntryCells(std::vector<MergeEntry>& entries) {
  for (MergeEntry& entry : entries) {
    for (std::u16string* cell : {&entry.LayerGroup, &entry.Layer}) {
      *cell = UpperText(RemoveSpaces(*cell));
      if (cell->empty()) continue;
      const int v = ReadLayerNumber(*cell);
      if (v < 0 || v > 15) cell->clear();
    }
    // A colour that passes is written back as plain integer text. Anything else becomes an empty
    // cell.
    const int color = TextToInt(RemoveSpaces(entry.PenColor));
    entry.PenColor =
        IsStandardColor(color) || IsSxfColor(color) ? IntToText(color) : std::u16string();
  }
}

}  // namespace plandock::job

namespace plandock {

// Cleans a one-row copy, so a single row gets exactly what the job's list pass would give it.
MergeEntry CleanedCells(const MergeEntry& entry) {
  std::vector<MergeEntry> one = {entry};
  job::CleanEntryCells(one);
  return one[0];
}

}  // namespace plandock

namespace plandock::job {

MergeTargets ReadTargets(const MergeEntry& entry) {
  MergeTargets targets;
  targets.layer_group = ReadLayerNumber(entry.LayerGroup);
  targets.layer = ReadLayerNumber(entry.Layer);
  // An empty colour cell becomes 0.
  targets.color = entry.PenColor.empty() ? 0 : TextToInt(entry.PenColor);
  return targets;
}

}  // namespace plandock::job

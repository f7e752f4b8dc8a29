// The merge job from its first check to its last status text.
#include "merge/merge_job.h"

#include <memory>

#include "document/block_tree.h"
#include "document/images.h"
#include "document/jww_file.h"
#include "environment/jwf.h"
#include "merge/merge_drawing_internal.h"
#include "merge/merge_job_internal.h"
#include "merge/merge_job_texts.h"
#include "merge/overlay_file.h"
#include "merge/placement_internal.h"
#include "merge/post_merge_internal.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/replacing_file.h"
#include "util/number.h"
#include "util/path.h"
#include "util/text.h"

namespace plandock {
namespace {

using job::EmptyDocument;

// Hands each stage to every observer of the run.
class Observers final : public MergeObserver {
 public:
  explicit Observers(const std::vector<MergeObserver*>& each) : each_(each) {}
  void JobStarting(const std::vector<MergeEntry>& entries) override {
    for (MergeObserver* o : each_) o->JobStarting(entries);
  }
  void EntryPassedOver(size_t row, EntryOutcome why) override {
    for (MergeObserver* o : each_) o->EntryPassedOver(row, why);
  }
  void OverlayLosses(size_t row, const std::vector<std::u16string>& losses) override {
    for (MergeObserver* o : each_) o->OverlayLosses(row, losses);
  }
  void BaseRead(const TJwwData& base, const MergeSettings& settings) override {
    for (MergeObserver* o : each_) o->BaseRead(base, settings);
  }
  void BeforeMerging(const MergeStep& step) override {
    for (MergeObserver* o : each_) o->BeforeMerging(step);
  }
  void AfterMerging(const MergeStep& step) override {
    for (MergeObserver* o : each_) o->AfterMerging(step);
  }
  void BeforeSave(const TJwwData& result) override {
    for (MergeObserver* o : each_) o->BeforeSave(result);
  }
  void Written(const TJwwData& result, const std::function<uint64_t()>& bytes) override {
    for (MergeObserver* o : each_) o->Written(result, bytes);
  }

 private:
  const std::vector<MergeObserver*>& each_;
};

// What one running job knows besides its inputs.
struct JobState {
  JobState(MergeObserver& o, bool dry) : dry_run(dry), observer(o) {}
  std::u16string destination;
  bool unicode = false;      // a drawing read used Unicode strings
  bool interrupted = false;  // Escape was seen
  bool dry_run = false;
  MergeObserver& observer;
};

std::u16string Progress(const char16_t* what, size_t k, size_t n, const std::u16string& path) {
  return what + IntToText(static_cast<int64_t>(k)) + u"/" + IntToText(static_cast<int64_t>(n)) +
         u")" + path;
}

// Reads the base drawing into JWW; false when it cannot be read.
bool ReadBase(const MergeSettings& settings, JobHost& host, MergeDocuments& docs, JobState& state) {
  EmptyDocument(docs.JWW, true);
  host.SetMergeEnabled(false);
  host.ShowStatus(job_text::kReadingBase);
  if (!FileIn(docs.JWW, settings.BasePath)) {
    EmptyDocument(docs.JWW, true);
    host.SetMergeEnabled(true);
    host.ShowStatus(job_text::kBaseUnreadable);
    return false;
  }
  if (docs.JWW.MojiEncode) state.unicode = true;
  state.observer.BaseRead(docs.JWW, settings);
  return true;
}

void MergeEntries(const MergeSettings& settings, std::vector<MergeEntry>& entries, JobHost& host,
                  MergeDocuments& docs, JobState& state) {
  const size_t n = entries.size();
  for (size_t k = 1; k <= n; ++k) {
    MergeEntry& entry = entries[k - 1];
    if (host.EscapePressed()) {
      state.interrupted = true;
      break;
    }
    if (entry.Path.empty()) continue;
    const std::u16string path = entry.Path;
    host.ShowStatus(Progress(job_text::kReadingMerged, k, n, path));
    EmptyDocument(docs.JWW1, true);
    const MergeTargets targets = job::ReadTargets(entry);
    std::vector<std::u16string> losses;
    const OverlayTarget where =
        OverlayTargetIn(docs.JWW, targets.layer_group, settings.ReferenceText);
    if (!ReadOverlay(docs.JWW1, path, where, &losses)) {
      entry.Path = job_text::kErrorFile + path;
      state.observer.EntryPassedOver(k - 1, EntryOutcome::kUnreadable);
      continue;
    }
    for (const std::u16string& loss : losses) {
      host.ShowWarning(job_text::kOverlayLoss + PathFileName(path) + u": " + loss);
    }
    if (!losses.empty()) state.observer.OverlayLosses(k - 1, losses);
    BindImageJoin(docs.JWW, docs.JWW1);
    if (docs.JWW1.MojiEncode) state.unicode = true;
    if (host.EscapePressed()) {
      state.interrupted = true;
      break;
    }
    host.ShowStatus(Progress(job_text::kMerging, k, n, path));
    PlacementSummary placed;
    const MergeStep step{k - 1, settings, docs.JWW, docs.JWW1, targets, placed};
    state.observer.BeforeMerging(step);
    MergeDrawing(docs.JWW, docs.JWW1, targets, settings, &placed);
    state.observer.AfterMerging(step);
  }
  EmptyDocument(docs.JWW1, true);
}

bool UsableJwf(const MergeSettings& settings) {
  const std::u16string& path = settings.EnvironmentFilePath;
  return settings.ApplyEnvironmentFile && !path.empty() && PathExtLower(path) == u".jwf" &&
         platform::FileExists(path);
}

// Escape here stops only the save: every operation still runs.
void AfterMerge(const MergeSettings& settings, const std::vector<MergeEntry>& entries,
                JobHost& host, TJwwData& doc, JobState& state) {
  if (host.EscapePressed()) state.interrupted = true;
  if (settings.ReleaseDimensionsAfterMerge) {
    host.ShowStatus(job_text::kReleasingDimensions);
    ReleaseDimensions(doc);
  }
  if (host.EscapePressed()) state.interrupted = true;
  if (UsableJwf(settings)) {
    host.ShowStatus(job_text::kApplyingJwf);
    ApplyJwf(doc, settings.EnvironmentFilePath);
  }
  if (host.EscapePressed()) state.interrupted = true;
  if (settings.LayerState == LayerStateAfterMerge::MergedLayersEditable) {
    MakeMergedLayersEditable(doc, entries);
  } else if (settings.LayerState == LayerStateAfterMerge::AllLayersEditable) {
    MakeAllLayersEditable(doc);
  }
}

// Whether the backup would overwrite a drawing of this job: the base, the
// destination itself or a merged drawing, however their paths are spelled.
bool BackupIsInput(const std::u16string& backup, const MergeSettings& settings,
                   const std::vector<MergeEntry>& entries, const std::u16string& destination) {
  if (platform::SameFile(backup, settings.BasePath) || platform::SameFile(backup, destination)) {
    return true;
  }
  for (const MergeEntry& entry : entries) {
    if (!entry.Path.empty() && platform::SameFile(backup, entry.Path)) return true;
  }
  return false;
}

// A copy of the previous destination in a temporary file beside its ".BAK"
// file, or nothing. It replaces the old backup only once the new drawing is in
// place, so a failed save leaves both as they were. A failed backup is not
// reported: the save matters more.
std::unique_ptr<platform::ReplacingFile> PrepareBackup(const MergeSettings& settings,
                                                       const std::vector<MergeEntry>& entries,
                                                       JobHost& host,
                                                       const std::u16string& destination) {
  if (!settings.KeepBackup || platform::KindOf(destination) == platform::PathKind::kMissing) {
    return nullptr;
  }
  const std::u16string backup = PathChangeExt(destination, u".BAK");
  if (BackupIsInput(backup, settings, entries, destination)) return nullptr;
  host.ShowStatus(job_text::kBackingUp);
  auto copy = std::make_unique<platform::ReplacingFile>(backup);
  if (!copy->CopyFrom(destination)) return nullptr;
  return copy;
}

// Writes the result; false (after telling the user why) when it could not be
// written. The backup is prepared once the new drawing is written in full and
// put in place after it.
// A dry run writes nothing, but measures the result it would have written.
bool Save(const MergeSettings& settings, const std::vector<MergeEntry>& entries, JobHost& host,
          TJwwData& doc, JobState& state) {
  if (!state.dry_run) {
    platform::RemoveStaleSaveFiles(state.destination);
    host.ShowStatus(job_text::kSaving);
  }
  MakeBlockTree(doc);
  if (doc.MojiEncode) state.unicode = true;
  SetFileOutOption(doc, state.unicode ? kFileOutUnicode : 0);
  if (state.dry_run) {
    state.observer.Written(doc, [&doc] {
      std::vector<uint8_t> bytes;
      FileOutToBuffer(doc, doc.Enthd.jwVer, bytes);
      return static_cast<uint64_t>(bytes.size());
    });
    return true;
  }
  platform::ReplacingFile file(state.destination);
  if (FileOutTo(doc, file, doc.Enthd.jwVer)) {
    const auto backup = PrepareBackup(settings, entries, host, state.destination);
    if (file.Commit()) {
      if (backup != nullptr) (void)backup->Commit();
      state.observer.Written(doc, [&state] {
        const int64_t size = platform::FileSizeOf(state.destination);
        return size < 0 ? uint64_t{0} : static_cast<uint64_t>(size);
      });
      return true;
    }
  }
  const std::u16string text = job_text::kSaveFailed + state.destination + u": " + file.error();
  host.ShowStatus(text);
  host.Ask(MessageKind::kError, text, MessageButtons::kOk);
  return false;
}

// Reads, merges and saves once the inputs have been checked.
MergeJobResult MergeAndSave(const MergeSettings& settings, std::vector<MergeEntry>& entries,
                            JobHost& host, MergeDocuments& docs, JobState& state) {
  if (!ReadBase(settings, host, docs, state)) return MergeJobResult::kBaseUnreadable;
  MergeEntries(settings, entries, host, docs, state);
  if (!state.interrupted) AfterMerge(settings, entries, host, docs.JWW, state);
  if (!state.interrupted) state.observer.BeforeSave(docs.JWW);
  const bool saved = !state.interrupted && Save(settings, entries, host, docs.JWW, state);

  EmptyDocument(docs.JWW, true);
  host.SetMergeEnabled(true);
  MergeJobResult result = MergeJobResult::kCompleted;
  if (state.interrupted) {
    host.ShowStatus(job_text::kInterrupted);
    result = MergeJobResult::kInterrupted;
  } else if (saved) {
    host.ShowStatus(job_text::kDone);
  } else {
    result = MergeJobResult::kSaveFailed;  // its message stays in the status line
  }
  // A CAD program that does not start leaves the saved result and the status as they are.
  if (settings.LaunchCad && !state.dry_run) (void)platform::StartCad(state.destination);
  return result;
}

}  // namespace

MergeJobResult RunMergeJob(const MergeSettings& settings, std::vector<MergeEntry>& entries,
                           JobHost& host, MergeDocuments& docs, const MergeRun& run) {
  host.ShowFilesPage();
  Observers observer(run.observers);
  JobState state(observer, run.dry_run);
  observer.JobStarting(entries);
  if (!job::CheckInputs(settings, host, &state.destination)) {
    return MergeJobResult::kInputRejected;
  }
  host.ShowStatus(job_text::kCheckingNames);
  std::vector<EntryOutcome> outcomes;
  job::CleanEntryNames(entries, settings.BasePath, state.destination, &outcomes);
  for (size_t i = 0; i < outcomes.size(); ++i) {
    // Rows that stay are only reached by the merge loop.
    if (outcomes[i] != EntryOutcome::kMerged) observer.EntryPassedOver(i, outcomes[i]);
  }
  host.ShowStatus(job_text::kCheckingTargets);
  job::CleanEntryCells(entries);

  if (!IsBlank(settings.ReferenceText) && settings.CheckReferenceTexts) {
    switch (job::CheckReferenceTexts(settings, entries, host, docs)) {
      case job::ReferenceCheck::kInterrupted:
        return MergeJobResult::kInterrupted;
      case job::ReferenceCheck::kCancelled:
        return MergeJobResult::kCancelled;
      case job::ReferenceCheck::kGoOn:
        break;
    }
  }
  return MergeAndSave(settings, entries, host, docs, state);
}

MergeJobResult RunMergeJob(const MergeSettings& settings, std::vector<MergeEntry>& entries,
                           JobHost& host, const MergeRun& run) {
  const std::unique_ptr<MergeDocuments> docs = CreateDocuments();
  return RunMergeJob(settings, entries, host, *docs, run);
}

}  // namespace plandock

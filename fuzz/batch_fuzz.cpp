// Arbitrary words (split at zero bytes) given to `plandock batch`, then the
// plan and the run: parsing succeeds or gives one line of error, a refused
// plan runs nothing, every pair that ends with "完了" leaves a drawing that
// reads back, and no drawing the batch reads is changed.
//
// The words "%0" to "%4" name small real files of a scratch folder (two base
// drawings, a drawing to merge, a file that is no drawing, an environment
// file); any other path names a file in that folder that does not exist, and
// the output folder is always a folder of its own, so the run writes nowhere else.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_run.h"
#include "cli/batch_args.h"
#include "document/jww_file.h"
#include "fuzz_support.h"

namespace {

using namespace plandock;

constexpr const char16_t* kFiles[] = {u"base0.jww", u"base1.jww", u"over.jww", u"junk.jww",
                                      u"env.jwf"};

const std::u16string& InDir() {
  static const std::u16string dir = [] {
    const std::u16string in = fuzz::ScratchFile(u"in/");
    platform::CreateDirs(in);
    if (!platform::DirExists(in)) fuzz::Broken("cannot make the input folder");
    for (int i = 0; i < 3; ++i) {
      TJwwData doc;
      fuzz::MakeSmallDrawing(doc);
      doc.EntLine[0].end_y = i;  // three different drawings
      if (!FileOut(doc, in + kFiles[i], i == 1 ? 600 : 700)) fuzz::Broken("cannot write a drawing");
    }
    const std::string junk = "no drawing";
    fuzz::WriteScratch(in + kFiles[3], reinterpret_cast<const uint8_t*>(junk.data()), junk.size());
    const std::string jwf = "S_COMM_2=0,-100\r\n#\r\n";
    fuzz::WriteScratch(in + kFiles[4], reinterpret_cast<const uint8_t*>(jwf.data()), jwf.size());
    return in;
  }();
  return dir;
}

const std::u16string& OutDir() {
  static const std::u16string dir = [] {
    const std::u16string out = fuzz::ScratchFile(u"out/");
    platform::CreateDirs(out);
    if (!platform::DirExists(out)) fuzz::Broken("cannot make the output folder");
    return out;
  }();
  return dir;
}

// A path of the scratch input folder for any word the run would read.
std::u16string InPath(const std::u16string& word) {
  if (word.size() == 2 && word[0] == u'%' && word[1] >= u'0' && word[1] <= u'4') {
    return InDir() + kFiles[word[1] - u'0'];
  }
  std::u16string name = u"x" + word;
  for (char16_t& c : name) {
    if (c == u'/' || c == u'\\' || c == u':' || c == 0) c = u'_';
  }
  return InDir() + name;
}

// Answers every question with its first button and is never stopped.
class QuietBatchHost : public fuzz::QuietHost<BatchHost> {
 public:
  void OpenProgress(const BatchProgress&) override {}
  void ShowProgress(const BatchProgress&) override {}
  void CloseProgress() override {}
  bool EscapeHeld() override { return false; }
  bool StopRequested() override { return false; }
  // The others run, as when the window's user answers OK.
  bool RunWithoutRefused(const std::vector<RefusedPair>&) override { return true; }
};

std::vector<std::vector<uint8_t>> InputBytes() {
  std::vector<std::vector<uint8_t>> bytes(std::size(kFiles));
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (!platform::ReadWholeFile(InDir() + kFiles[i], bytes[i])) fuzz::Broken("an input is gone");
  }
  return bytes;
}

void ClearOutDir() {
  for (const std::u16string& name : platform::ListDir(OutDir())) {
    if (!platform::DeleteFileAt(OutDir() + name)) fuzz::Broken("cannot empty the output folder");
  }
}

void CheckOutputs(const BatchPlan& plan, const BatchOutcome& outcome) {
  for (size_t i = 0; i < outcome.pairs.size(); ++i) {
    if (outcome.pairs[i] != MergeJobResult::kCompleted) continue;
    TJwwData back;
    back.BindImageExp = false;
    const BatchPair pair = MakeBatchPair(plan, static_cast<int>(i));
    if (!FileIn(back, pair.output)) fuzz::Broken("a pair's saved result does not read back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 12) return 0;
  static const std::vector<std::vector<uint8_t>> inputs = InputBytes();
  BatchRequest request;
  std::string error;
  if (!ParseBatchArgs(fuzz::SplitWords(data, size), &request, &error)) {
    if (error.empty() || error.find_first_of("\r\n") != std::string::npos) {
      fuzz::Broken("a usage error is not one line");
    }
    return 0;
  }
  if (request.help) return 0;
  AppSettings app;
  if (!request.settings_file.empty() && !LoadSettingsFile(InPath(request.settings_file), app)) {
    return 0;
  }
  BatchPlan plan = BatchPlanFromSettings(app);
  MergeSettings settings = app.Merge;
  ApplyOptionChanges(request.changes, settings);
  for (auto& list : request.lists) {
    for (std::u16string& path : list) path = InPath(path);
  }
  request.out_dir.reset();
  ApplyBatchRequest(request, plan);
  plan.OutputFolder = OutDir();
  if (!settings.EnvironmentFilePath.empty()) {
    settings.EnvironmentFilePath = InPath(settings.EnvironmentFilePath);
  }
  settings.LaunchCad = false;
  if (!CheckBatchPlan(plan).empty() || request.dry_run) return 0;
  // Many pairs of one small drawing each say no more than a few.
  if (BatchPairCount(plan) > 4) return 0;

  ClearOutDir();
  static const std::unique_ptr<MergeDocuments> docs = CreateDocuments();
  QuietBatchHost host;
  std::vector<MergeEntry> entries;
  const BatchOutcome outcome = RunBatch(plan, settings, entries, host, *docs);
  if (outcome.result == BatchResult::kRefused)
    fuzz::Broken("a plan that passed its checks refused");
  if (outcome.pairs.size() != static_cast<size_t>(BatchPairCount(plan))) {
    fuzz::Broken("a batch that was not stopped left pairs out");
  }
  CheckOutputs(plan, outcome);
  if (InputBytes() != inputs) fuzz::Broken("a drawing the batch reads was changed");
  for (const std::u16string& name : platform::ListDir(InDir())) {
    bool ours = false;
    for (const char16_t* file : kFiles) ours = ours || name == file;
    if (!ours) fuzz::Broken("a file written beside the drawings read");
  }
  return 0;
}

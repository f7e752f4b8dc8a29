/*
 * Turns the record of a finished merge job into what the command line shows: the exit status, one
 * line per passed-over entry, the scale warnings, the JSON report and the plain-text summary.
 * PassedOver is the one test behind all of them, and it decides the exit status, the "reason"
 * fields and the passed-over lines. MergeReportJson and MergeSummaryText read everything through a
 * MergeReportInput; the JSON dereferences both its `record` and `settings` pointers, and the
 * summary dereferences `record`. Entries are numbered from 1, by position in `record.entries`, in
 * every output.
 */
#include "cli/merge_report.h"

#include <cmath>
#include <numbers>

#include "cli/drawing_facts.h"
#include "cli/json_writer.h"
#include "merge/merge_job_texts.h"
#include "util/text.h"

namespace plandock {
namespace {

// Bounds for ScaleWarnings, both inclusive: a factor of 10 or 0.1 passes quietly, while 10.5 or
// 0.09 is reported.
constexpr double kLargeFactor = 10.0;
constexpr double kSmallFactor = 0.1;

// Sets the keys of each per-kind count object in JSON, in this order; JsonKinds indexes the totals
// by `kind`.
constexpr struct {
  EntityKind kind;
  const char* key;
} kKinds[] = {{kEntLine, "line"},  {kEntEnko, "arc"},        {kEntTen, "point"},
              {kEntMoji, "text"},  {kEntSunpo, "dimension"}, {kEntSolid, "solid"},
              {kEntBlock, "block"}};

// Merged, empty and not-reached rows do not count as passed over; every other outcome does. So an
// empty row never turns a completed job into the passed-over exit status.
bool PassedOver(EntryOutcome o) {
  return o != EntryOutcome::kMerged && o != EntryOutcome::kEmptyRow &&
         o != EntryOutcome::kNotReached;
}

// The default label matches PassedOver: every outcome it counts as passed over reads "passed
// over".
std::string OutcomeWord(EntryOutcome o) {
  switch (o) {
    case EntryOutcome::kMerged:
      return "merged";
    case EntryOutcome::kEmptyRow:
      return "empty";
    case EntryOutcome::kNotReached:
      return "not reached";
    default:
      return "passed over";
  }
}

// Angles are held in radians and shown in degrees, e.g. pi/2 becomes 90.
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The base layer group an entity of group g lands in.
int TargetGroup(const EntryReport& e, int g) {
  // A negative target means the entity keeps its own group: with target -1, group 5 lands in 5;
  // with target 2, it lands in 2. The result indexes `record.base_scales`.
  return e.target_layer_group >= 0 ? e.target_layer_group : g;
}

std::string Utf8(const std::u16string& s) { return TextToUtf8(s); }

// Serves both the layer group and the layer: a negative value means the drawing's own, otherwise a
// single digit.
std::string LayerGroupOf(int group) {
  return group < 0 ? std::string("own") : std::string(1, LayerDigit(group));
}

// Colour 0 stands for keeping the drawing's own colours.
std::string ColorOf(int color) { return color == 0 ? "own" : std::to_string(color); }

// Any state other than the two named ones is reported as "keep".
std::string LayerStateWord(LayerStateAfterMerge s) {
  switch (s) {
    case LayerStateAfterMerge::MergedLayersEditable:
      return "merged";
    case LayerStateAfterMerge::AllLayersEditable:
      return "all";
    default:
      return "keep";
  }
}

// Index 0 of the totals is written as "total", ahead of the per-kind counts.
void JsonKinds(JsonWriter& j, const KindTotals& totals) {
  j.BeginObject(true).Key("total").Int(totals[0]);
  for (const auto& k : kKinds) j.Key(k.key).Int(totals[k.kind]);
  j.EndObject();
}

void JsonReferences(JsonWriter& j, const std::vector<ReferencePoint>& refs) {
  j.BeginArray(true);
  for (const ReferencePoint& r : refs) {
    j.BeginObject(true).Key("x").Number(r.x).Key("y").Number(r.y);
    j.Key("angle").Number(Degrees(r.angle)).EndObject();
  }
  j.EndArray();
}

// "jwf" is null whenever no environment file is applied, even when a path is set.
void JsonSettings(JsonWriter& j, const MergeSettings& s) {
  j.Key("settings").BeginObject();
  j.Key("base").String(s.BasePath).Key("destination").String(s.DestinationPath);
  j.Key("overwriteBase").Bool(s.OverwriteBase).Key("referenceText").String(s.ReferenceText);
  j.Key("checkReferences").Bool(s.CheckReferenceTexts);
  j.Key("warnManyReferences").Bool(s.WarnManyReferenceTexts);
  j.Key("mergeHidden").Bool(s.MergeHiddenLayers);
  j.Key("mergeDisplayOnly").Bool(s.MergeDisplayOnlyLayers);
  j.Key("realSize").Bool(s.RealSize).Key("scaleTexts").Bool(s.ScaleTexts);
  j.Key("scalePoints").Bool(s.ScalePointMarkers);
  j.Key("keepAuxColor").Bool(s.KeepAuxiliaryColour);
  j.Key("rotateByBaseRef").Bool(s.RotateByBaseReference);
  j.Key("counterRotateByMergedRef").Bool(s.CounterRotateByMergedReference);
  j.Key("releaseDims").Bool(s.ReleaseDimensionsAfterMerge);
  j.Key("jwf");
  if (s.ApplyEnvironmentFile) {
    j.String(s.EnvironmentFilePath);
  } else {
    j.Null();
  }
  j.Key("layerState").Utf8(LayerStateWord(s.LayerState));
  j.Key("backup").Bool(s.KeepBackup).Key("launchCad").Bool(s.LaunchCad);
  j.EndObject();
}

void JsonEntry(JsonWriter& j, size_t index, const EntryReport& e, const MergeReport& record) {
  j.BeginObject().Key("entry").Int(static_cast<int64_t>(index + 1)).Key("path").String(e.path);
  j.Key("status").Utf8(OutcomeWord(e.outcome));
  if (PassedOver(e.outcome)) j.Key("reason").Utf8(PassedOverReason(e));
  if (e.outcome == EntryOutcome::kMerged) {
    j.Key("references");
    JsonReferences(j, e.references);
    // With no reference points the origin stands in as one point, which also keeps the division
    // below away from zero. For example, 6 copies over 3 points gives 2 base points by integer
    // division.
    const int merged_points = e.references.empty() ? 1 : static_cast<int>(e.references.size());
    j.Key("copies").BeginObject(true).Key("basePoints").Int(e.copies / merged_points);
    j.Key("drawingPoints").Int(merged_points).Key("total").Int(e.copies).EndObject();
    j.Key("layerGroup").Utf8(LayerGroupOf(e.target_layer_group));
    j.Key("layer").Utf8(LayerGroupOf(e.target_layer)).Key("color").Utf8(ColorOf(e.target_color));
    j.Key("scales").BeginArray();
    // Only the layer groups the entry used are listed. Each one shows the base scale of the group
    // its entities land in, not of the same-numbered group.
    for (int g = 0; g < 16; ++g) {
      if (!e.used[g]) continue;
      const int t = TargetGroup(e, g);
      j.BeginObject(true).Key("layerGroup").Utf8(std::string(1, LayerDigit(g)));
      j.Key("scale").Number(e.scales[g]).Key("baseLayerGroup").Utf8(std::string(1, LayerDigit(t)));
      j.Key("baseScale").Number(record.base_scales[t]).Key("factor").Number(e.factors[g]);
      j.EndObject();
    }
    j.EndArray().Key("added");
    JsonKinds(j, e.added);
    j.Key("blockDefinitionsAdded").Int(e.blocks_added);
    // The "warnings" key is left out when there are none, rather than written as an empty array.
    if (!e.warnings.empty()) {
      j.Key("warnings").BeginArray();
      for (const std::u16string& w : e.warnings) j.String(w);
      j.EndArray();
    }
  }
  j.EndObject();
}

// Built from MergeExitStatus, so "status" and "exitStatus" in the report can never disagree.
std::string StatusWord(const MergeReportInput& in) {
  const int status = MergeExitStatus(in.result, *in.record);
  if (status == 0) return "completed";
  if (status == kExitPassedOver) return "completed, some passed over";
  return "failed";
}

}  // namespace

int MergeExitStatus(MergeJobResult result, const MergeReport& record) {
  // A job that did not complete reports failure whatever its entries say; otherwise the first
  // passed-over entry settles the status.
  if (result != MergeJobResult::kCompleted) return 1;
  for (const EntryReport& e : record.entries) {
    if (PassedOver(e.outcome)) return kExitPassedOver;
  }
  return 0;
}

// Returns empty for rows that were not passed over and for any passed-over outcome not named here.
std::string PassedOverReason(const EntryReport& entry) {
  switch (entry.outcome) {
    case EntryOutcome::kNotJww:
      return "not a \".jww\" or \".dxf\" name";
    case EntryOutcome::kNotFound:
      return "not found";
    case EntryOutcome::kListedTwice:
      return "listed again further on";
    case EntryOutcome::kBase:
      return "the base drawing itself";
    case EntryOutcome::kDestination:
      return "the destination itself";
    case EntryOutcome::kUnreadable:
      // The error prefix and the path are joined as UTF-16 before the one conversion.
      return "not a readable JWW drawing: " + Utf8(job_text::kErrorFile + entry.path);
    default:
      return "";
  }
}

// The entry number counts every row, passed over or not, so it matches "entry" in the JSON report.
std::vector<std::string> PassedOverLines(const MergeReport& record) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < record.entries.size(); ++i) {
    const EntryReport& e = record.entries[i];
    if (!PassedOver(e.outcome)) continue;
    lines.push_back("entry " + std::to_string(i + 1) + " passed over (" + PassedOverReason(e) +
                    "): " + Utf8(e.path));
  }
  return lines;
}

std::vector<std::string> ScaleWarnings(const MergeReport& record) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < record.entries.size(); ++i) {
    const EntryReport& e = record.entries[i];
    if (e.outcome != EntryOutcome::kMerged) continue;
    for (int g = 0; g < 16; ++g) {
      const double f = e.factors[g];
      // Skips unused groups and every factor inside [kSmallFactor, kLargeFactor].
      if (!e.used[g] || (f <= kLargeFactor && f >= kSmallFactor)) continue;
      const int t = TargetGroup(e, g);
      lines.push_back(
          "entry " + std::to_string(i + 1) + " is scaled by " + Decimal(f) + ": its layer group " +
          LayerDigit(g) + " is at 1:" + Decimal(e.scales[g]) + ", layer group " + LayerDigit(t) +
          " of the base is at 1:" + Decimal(record.base_scales[t]) + " (" + Utf8(e.path) + ")");
    }
  }
  return lines;
}

// Keys follow a fixed order: dryRun, settings, status, base references, entries, result, elapsed
// time.
std::string MergeReportJson(const MergeReportInput& in) {
  const MergeReport& record = *in.record;
  JsonWriter j;
  j.BeginObject().Key("dryRun").Bool(in.dry_run);
  JsonSettings(j, *in.settings);
  j.Key("status").Utf8(StatusWord(in)).Key("exitStatus").Int(MergeExitStatus(in.result, record));
  j.Key("baseReferences");
  JsonReferences(j, record.base_references);
  j.Key("entries").BeginArray();
  for (size_t i = 0; i < record.entries.size(); ++i) JsonEntry(j, i, record.entries[i], record);
  j.EndArray().Key("result");
  // With no result, "result" is null. With one, "written" is false on a dry run even though the
  // path, size and counts are filled in.
  if (record.has_result) {
    j.BeginObject().Key("path").String(in.destination).Key("written").Bool(!in.dry_run);
    j.Key("version").Int(record.version).Key("format").Utf8(VersionInWords(record.version));
    j.Key("size").Int(static_cast<int64_t>(record.size)).Key("entities");
    JsonKinds(j, record.entities);
    j.Key("blockDefinitions").Int(record.block_definitions).Key("images").Int(record.images);
    j.EndObject();
  } else {
    j.Null();
  }
  // Rounded to milliseconds, e.g. 1.23456 s becomes 1.235.
  j.Key("elapsedSeconds").Number(std::round(in.elapsed_seconds * 1000) / 1000);
  j.EndObject();
  return j.text();
}

std::string MergeSummaryText(const MergeReportInput& in) {
  const MergeReport& record = *in.record;
  std::string out;
  // No base reference points means the origin stands in, said in words instead of a count of 0.
  out += "Base reference points: " +
         (record.base_references.empty() ? std::string("none, the origin stands in")
                                         : std::to_string(record.base_references.size())) +
         "\n";
  for (size_t i = 0; i < record.entries.size(); ++i) {
    const EntryReport& e = record.entries[i];
    out += "Entry " + std::to_string(i + 1) + ": " + Utf8(e.path) + "\n  " + OutcomeWord(e.outcome);
    if (PassedOver(e.outcome)) out += " (" + PassedOverReason(e) + ")";
    out += "\n";
    // Rows that were not merged show only their path and outcome.
    if (e.outcome != EntryOutcome::kMerged) continue;
    out += "  reference points: " +
           (e.references.empty() ? std::string("none, the origin stands in")
                                 : std::to_string(e.references.size())) +
           "; copies placed: " + std::to_string(e.copies) + "\n";
    out += "  layer group " + LayerGroupOf(e.target_layer_group) + ", layer " +
           LayerGroupOf(e.target_layer) + ", colour " + ColorOf(e.target_color) + "\n";
    for (int g = 0; g < 16; ++g) {
      // Lists every used group whose factor is not exactly 1, unlike ScaleWarnings, which lists
      // only extreme ones.
      if (!e.used[g] || e.factors[g] == 1.0) continue;
      out += "  layer group " + std::string(1, LayerDigit(g)) + " scaled by " +
             Decimal(e.factors[g]) + "\n";
    }
    // Only the total count of added entities, index 0, is shown here.
    out += "  entities added: " + std::to_string(e.added[0]) + "\n";
    for (const std::u16string& w : e.warnings) out += "  warning: " + Utf8(w) + "\n";
  }
  // The result line appears only when there is a result; a dry run marks it as not written.
  if (record.has_result) {
    out += "Result: " + Utf8(in.destination) + ", " + VersionInWords(record.version) + ", " +
           std::to_string(record.entities[0]) + " entities, " + std::to_string(record.size) +
           " bytes" + (in.dry_run ? " (not written: dry run)" : "") + "\n";
  }
  return out;
}

}  // namespace plandock

// What a merge job tells those who watch it as it goes. The report of what
// became of each row (MergeReport) and the trace of where each drawing landed
// (PlacementTrace) are its observers; watching changes nothing the job does
// or shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "merge/merge_settings.h"

namespace plandock {

// What became of one row of the file list.
enum class EntryOutcome {
  kNotReached,  // the job ended before this row
  kMerged,
  kEmptyRow,     // a blank row: nothing to merge
  kNotJww,       // the name ends in neither ".jww" nor ".dxf"
  kNotFound,     // no file by that name
  kListedTwice,  // a later row names the same drawing
  kBase,         // the row names the base drawing
  kDestination,  // the row names the destination
  kUnreadable,   // not a readable drawing ("エラーファイル：")
};

// One drawing as it is merged: its row, both documents, its targets and,
// once merged, how it was placed. Defined for this folder's observers only.
struct MergeStep;

// Every method does nothing unless overridden. The documents handed over are
// the job's own and are valid only during the call.
class MergeObserver {
 public:
  virtual ~MergeObserver() = default;

  // The rows as listed, before the job's checks change them.
  virtual void JobStarting(const std::vector<MergeEntry>& /*entries*/) {}
  // Row `row` is passed over, for the reason given.
  virtual void EntryPassedOver(size_t /*row*/, EntryOutcome /*why*/) {}
  // What row `row`'s overlay lost in its reading (a DXF file), one line each.
  virtual void OverlayLosses(size_t /*row*/, const std::vector<std::u16string>& /*losses*/) {}
  virtual void BaseRead(const TJwwData& /*base*/, const MergeSettings& /*settings*/) {}
  virtual void BeforeMerging(const MergeStep& /*step*/) {}
  virtual void AfterMerging(const MergeStep& /*step*/) {}
  // The finished result, just before it is saved (not after Escape).
  virtual void BeforeSave(const TJwwData& /*result*/) {}
  // The result was written or, in a dry run, would have been; `bytes` measures
  // its size when called.
  virtual void Written(const TJwwData& /*result*/, const std::function<uint64_t()>& /*bytes*/) {}
};

}  // namespace plandock

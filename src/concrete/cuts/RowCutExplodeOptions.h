// RowCutExplodeOptions: while EXPLODE explodes a bar row, the display options its row cut had
// in each cut view, so that the cuts the views make of the single bars look as the row cut
// did. Published for the length of one explode call (PublishRowCutExplodeOptions); the cut
// views read it through CurrentRowCutExplodeOptions. Process-wide, for the host's single
// main thread.
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

class MoRcBarReference;

struct RowCutExplodeOptions {
  struct ViewEntry {
    AcDbObjectId viewId;
    Adesk::Int32 lineMode = 0;
    Adesk::Int32 endMode = 0;
    Adesk::Int32 endOption = 0;
    Adesk::Int32 lineOption = 0;
  };
  std::vector<ViewEntry> views;

  // The entry of the view; null when the view is not listed.
  const ViewEntry* entryOf(AcDbObjectId viewId) const;
};

// The published record; null outside an explode.
const RowCutExplodeOptions* CurrentRowCutExplodeOptions();

// Appends to `options` the display options that the row's cuts have in the cut views of the
// row's formwork: per view that opens, the first of its bar cuts whose placed bar is the row
// (lineMode, endMode, endOption, lineOption). Objects that do not open are passed over.
void CollectRowCutOptions(MoRcBarReference& row, RowCutExplodeOptions& options);

// Publishes the record while it lives; the one published before comes back afterwards.
class PublishRowCutExplodeOptions {
 public:
  explicit PublishRowCutExplodeOptions(const RowCutExplodeOptions& options);
  ~PublishRowCutExplodeOptions();
  PublishRowCutExplodeOptions(const PublishRowCutExplodeOptions&) = delete;
  PublishRowCutExplodeOptions& operator=(const PublishRowCutExplodeOptions&) = delete;

 private:
  const RowCutExplodeOptions* previous_;
};

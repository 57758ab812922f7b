// Display items built from records one part at a time: the layers read for the first part
// are kept for the next (what appendDisplayItems does for one whole record).
#pragma once
#include <memory>
#include <vector>

#include "display/DisplayList.h"

namespace cadhost::gi::detail {

class DisplayItemsBuilder {
 public:
  // Null database: the working database.
  DisplayItemsBuilder(AcDbDatabase* database, DisplayList& displayList);
  ~DisplayItemsBuilder();
  DisplayItemsBuilder(const DisplayItemsBuilder&) = delete;
  DisplayItemsBuilder& operator=(const DisplayItemsBuilder&) = delete;

  // Appends the items of the primitives to the display list, as appendDisplayItems does.
  void append(const std::vector<RecordedPrimitive>& primitives);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace cadhost::gi::detail

// What an object keeps beside its class's fields, allocated only for the objects that have any:
// its extended data, the link to its extension dictionary, and the groups of a DXF record that
// its class did not read (kept in their order, as their value lines stood, and written back
// after the class's own groups so that a record of other software survives open and save).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "db/detail/XData.h"

namespace cadhost::db::detail {

// One group of a DXF record as it stood in the file: its code and value line (UTF-8).
struct KeptDxfGroup {
  int code = 0;
  std::string value;
  bool operator==(const KeptDxfGroup&) const = default;
};

// A symbol table of a DXF file the host keeps whole (no class reads its records): from its
// "0 TABLE" group to its "0 ENDTAB" group, and the handles its records take.
struct KeptDxfTable {
  std::string name;
  std::vector<KeptDxfGroup> groups;
};

struct ObjectSideData {
  XData xdata;
  AcDbObjectId extensionDictionary;
  std::vector<KeptDxfGroup> keptDxfGroups;
  // The persistent reactors: one entry per reactor object, its stub.
  AcDbVoidPtrArray reactors;

  bool empty() const {
    return xdata.empty() && extensionDictionary.isNull() && keptDxfGroups.empty() && reactors.isEmpty();
  }
};

// A filer that writes value lines as they stood (the DXF text writer): the kept groups go
// through it unchanged. Other filers do not carry them.
class RawDxfGroupWriter {
 public:
  virtual void writeRawGroup(int code, std::string_view value) = 0;

 protected:
  ~RawDxfGroupWriter() = default;
};

}  // namespace cadhost::db::detail

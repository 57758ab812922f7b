// Fuzz target: one record of a part a description holds (its text rows, its leaders' node
// array, which holds nodes and leaders) read by the part's own dwgInFields / dxfInFields,
// through the DWG filer (ids as handles) or the DXF filer (groups from DXF text). A record
// that reads is written out again through both filers, and both writes must succeed.
// Input: byte 0 the part (even the text rows, odd the node array), byte 1 the filer (even
// DWG, odd DXF), the rest the record.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "db/AcDbDatabase.h"
#include "db/file/detail/DwgFileFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/filer/DxfText.h"
#include "description/parts/DescStringArray.h"
#include "description/parts/MoShRefLineNodeArray.h"
#include "support/FuzzHost.h"

namespace {

using cadhost::db::file::detail::DwgFileFiler;

template <class Part>
void readAndWrite(std::string_view record, bool dxf, AcDbDatabase& database) {
  Part part;
  Acad::ErrorStatus es = Acad::eOk;
  if (!dxf) {
    DwgFileFiler filer(&database);
    filer.assignBytes(record.data(), record.size());
    es = part.dwgInFields(&filer);
  } else {
    DxfMemoryFiler filer(AcDb::kFileFiler, &database);
    std::istringstream text{std::string(record)};
    // A handle that names no object of the database gives the null id; any other failure
    // means the text is no DXF.
    es = readDxfText(text, filer, &database);
    if (es == Acad::eKeyNotFound) {
      filer.resetFilerStatus();
      es = Acad::eOk;
    }
    if (es != Acad::eOk) return;
    filer.rewindFiler();
    es = part.dxfInFields(&filer);
  }
  if (es != Acad::eOk) return;
  DwgFileFiler dwg(&database);
  if (part.dwgOutFields(&dwg) != Acad::eOk) fuzzing::fault("a part that read does not write through the DWG filer");
  DxfMemoryFiler out(AcDb::kFileFiler, &database);
  if (part.dxfOutFields(&out) != Acad::eOk) fuzzing::fault("a part that read does not write through the DXF filer");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view record(reinterpret_cast<const char*>(data + 2), size - 2);
  const bool dxf = (data[1] & 1) != 0;
  fuzzing::InputScope scope;
  AcDbDatabase database;  // resolves the handles of id groups
  fuzzing::WorkingDatabase working(database);
  if ((data[0] & 1) == 0) {
    readAndWrite<DescStringArray>(record, dxf, database);
  } else {
    readAndWrite<MoShRefLineNodeArray>(record, dxf, database);
  }
  return 0;
}

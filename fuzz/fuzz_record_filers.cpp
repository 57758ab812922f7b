// Fuzz target: one record of one registered class (host and system classes) read through
// the DWG filer (ids as handles, as in the binary drawing form) or the DXF filer (groups
// from DXF text), by the class's own dwgInFields / dxfInFields on a new object. A record
// that reads is written out again through both filers, and both writes must succeed. A proxy
// entity's graphics (a host block or the DXF form) are replayed into a recorder, whose block the
// player must accept, and so must it the block's DXF form, what a save writes. The input's form
// is in support/RecordInput.h.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/DxfProxyGraphics.h"
#include "db/file/ProxyGraphicsPlayer.h"
#include "db/file/ProxyGraphicsRecorder.h"
#include "db/file/detail/DwgFileFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/filer/DxfText.h"
#include "rx/AcRxClass.h"
#include "support/FuzzHost.h"
#include "support/RecordInput.h"

namespace {

using cadhost::db::file::detail::DwgFileFiler;

Acad::ErrorStatus readRecord(AcDbObject& object, const fuzzing::RecordInput& input, AcDbDatabase& database) {
  if (input.filer == fuzzing::RecordFiler::kDwg) {
    DwgFileFiler filer(&database);
    filer.assignBytes(input.record.data(), input.record.size());
    return object.dwgInFields(&filer);
  }
  DxfMemoryFiler filer(AcDb::kFileFiler, &database);
  std::istringstream text{std::string(input.record)};
  // A handle that names no object of the database gives the null id, as it would in a
  // record whose link was erased; any other failure means the text is no DXF.
  const Acad::ErrorStatus es = readDxfText(text, filer, &database);
  if (es == Acad::eKeyNotFound) {
    filer.resetFilerStatus();
  } else if (es != Acad::eOk) {
    return es;
  }
  filer.rewindFiler();
  return object.dxfInFields(&filer);
}

void writeRecord(const AcDbObject& object, AcDbDatabase& database) {
  auto status = [](Acad::ErrorStatus es) { return ", status " + std::to_string(static_cast<int>(es)); };
  DwgFileFiler dwg(&database);
  if (const Acad::ErrorStatus es = object.dwgOutFields(&dwg); es != Acad::eOk) {
    fuzzing::fault("a record that read does not write through the DWG filer" + status(es));
  }
  DxfMemoryFiler dxf(AcDb::kFileFiler, &database);
  if (const Acad::ErrorStatus es = object.dxfOutFields(&dxf); es != Acad::eOk) {
    fuzzing::fault("a record that read does not write through the DXF filer" + status(es));
  }
}

// The graphics a proxy entity read are played (the player checks them whole first) into a
// recorder; what that records is a block the player takes, and so is its DXF form.
void replayProxyGraphics(const AcDbObject& object, AcDbDatabase& database) {
  const AcDbProxyEntity* proxy = AcDbProxyEntity::cast(&object);
  if (proxy == nullptr) return;
  cadhost::db::file::ProxyGraphicsRecorder recorder(&database);
  recorder.begin(*proxy);
  if (!cadhost::db::file::playProxyGraphics(proxy->proxyGraphics(), recorder)) return;
  if (!cadhost::db::file::proxyGraphicsProblem(recorder.block()).empty()) {
    fuzzing::fault("replayed proxy graphics recorded a block the player refuses");
  }
  cadhost::db::file::DxfProxyGraphics translator(&database);
  if (!cadhost::db::file::proxyGraphicsProblem(translator.dxfForm(recorder.block())).empty()) {
    fuzzing::fault("replayed proxy graphics give a DXF form the player refuses");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startHost();
  fuzzing::recordClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = fuzzing::decodeRecordInput(data, size);
  if (!input) return 0;
  fuzzing::InputScope scope;
  AcDbDatabase database;  // resolves the handles of id groups; ids not there are reserved
  fuzzing::WorkingDatabase working(database);
  std::unique_ptr<AcDbObject> object(AcDbObject::cast(input->cls->create()));
  if (!object) fuzzing::fault("a record class made no object", input->cls->name());
  if (readRecord(*object, *input, database) == Acad::eOk) {
    writeRecord(*object, database);
    replayProxyGraphics(*object, database);
  }
  return 0;
}

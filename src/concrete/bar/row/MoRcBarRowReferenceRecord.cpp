// MoRcBarRowReference: the DWG and DXF records. Each starts with the placed bar's record; the
// row part follows and keeps the layout of the version the row read (0: no reference point,
// 1: no bar vectors). The row part is listed once (fileRowPart) and run by the filing walkers
// and the copy of a row's part. The path, which has no id, travels inside the record: in DWG as
// a size-prefixed block holding the polyline's whole record (its layer and linetype beside the
// block), in DXF as an embedded object after the row's groups. A row without a path files an
// empty polyline, so that it reads back as a row whose path has no vertex. Counts read from a
// record never size an allocation: values are appended as they are read.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/filing/FilingLimits.h"
#include "common/filing/RecordFields.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/RowRecordChecks.h"
#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/entities/AcDbPolyline.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarRowReference";

// The first record version with the reference point, and with the bar vectors.
constexpr Adesk::Int32 kReferencePointVersion = 1;
constexpr Adesk::Int32 kBarVectorVersion = 2;

// Read step of the current offsets: the record may hold them with a sign; the row keeps
// distances.
void AsDistance(double& offset) { offset = std::fabs(offset); }

// The placed bar's part ends at the next subclass marker, which must be the row's. A group of
// the placed bar's or another subclass marker there means the placed bar did not read its part
// (its marker missing or damaged): the bar would lose its definition and placement, and its
// groups, kept aside, would be written back after the row's own, where the row and its path
// read them as theirs. Such a record is refused with the group found there.
Acad::ErrorStatus RefusePlacedBarPartNotRead(AcDbDxfFiler* filer) {
  if (filer->atEndOfObject()) return Acad::eOk;
  resbuf item{};
  if (filer->readItem(&item) != Acad::eOk) return Acad::eOk;  // the embedded path: no marker (below)
  filer->pushBackItem();
  if (item.restype == AcDb::kDxfEmbeddedObjectStart) return Acad::eOk;
  if (item.restype == AcDb::kDxfSubclass && item.resval.rstring != nullptr) {
    std::wstring_view name(item.resval.rstring);
    while (!name.empty() && name.front() == L' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == L' ') name.remove_suffix(1);
    if (name == kSubclassName) return Acad::eOk;
  }
  return filer->setError(Acad::eFilerError,
                         L"the placed bar's part of the row is damaged: group %d stands where the subclass marker "
                         L"\"%s\" belongs",
                         static_cast<int>(item.restype), kSubclassName);
}

// A new, empty polyline made through the platform's class object.
std::unique_ptr<AcDbPolyline> NewPolyline() {
  return std::unique_ptr<AcDbPolyline>(AcDbPolyline::cast(AcDbPolyline::desc()->create()));
}

}  // namespace

// The row part in record order: kind, member, DXF group code, first version.
template <class Walk, class Row>
void MoRcBarRowReference::fileRowPart(Walk& walk, Row& row) {
  using namespace rebar::filing;
  walk.version(kInt32, row.version_, 90, kRowVersion);
  walk.field(kDouble, row.fixedAngle_, 41);
  walk.field(kDouble, row.rowLength_, 42);
  walk.field(kDouble, row.nominalStartOffset_, 43);
  walk.field(kDouble, row.nominalEndOffset_, 44);
  walk.field(kDouble, row.startOffset_, 45, kAlways, AsDistance);
  walk.field(kDouble, row.endOffset_, 46, kAlways, AsDistance);
  walk.field(kDouble, row.startRemainder_, 47);
  walk.field(kDouble, row.endRemainder_, 48);
  walk.field(kFlag, row.hideOverlapping_, 71);
  walk.field(kDouble, row.overlapHalfWidth_, 49);
  walk.field(kByte, row.placementKind_, 72);
  walk.dwgStep(row, &MoRcBarRowReference::writePathBlock, &MoRcBarRowReference::readPathBlock);
  walk.field(kVector, row.rowNormal_, 11);
  walk.field(kVector, row.referenceDirection_, 12);
  walk.list(kDouble, row.subRows_, 40);
  walk.list(kUInt32, row.positions_, 91);
  walk.field(kPoint, row.referencePoint_, 10, kReferencePointVersion);
  walk.list(kVector, row.barVectors_, 13, kBarVectorVersion);
}

void MoRcBarRowReference::copyRowPartOf(const MoRcBarRowReference& source) {
  // The row part, taken from the source directly: the record files it in the layout of the
  // version the source read, which leaves out the reference point (0) or the bar vectors (1).
  releaseOwnedData();
  rebar::filing::CopyFields(source, *this, [](auto& walk, auto& row) { fileRowPart(walk, row); });
  if (source.path_ != nullptr) path_.reset(static_cast<AcDbPolyline*>(source.path_->clone()));
  explodeItemNumber_ = source.explodeItemNumber_;
}

// ---- DWG ----

Acad::ErrorStatus MoRcBarRowReference::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcBarReference::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileRowPart(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarRowReference::dwgInFields(AcDbDwgFiler* filer) {
  releaseOwnedData();
  if (const Acad::ErrorStatus status = MoRcBarReference::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer);
  fileRowPart(fields, *this);
  if (const Acad::ErrorStatus status = fields.finish(); status != Acad::eOk) return status;
  return row_filing::RefuseUnsoundSubRows(filer, subRows_.get());
}

// The path's whole record, every id in it empty; the path's own write status is not looked at.
Acad::ErrorStatus MoRcBarRowReference::writePathBlock(AcDbDwgFiler* filer) const {
  const AcDbPolyline emptyPath;
  const AcDbPolyline& path = path_ != nullptr ? *path_ : emptyPath;
  MoRcOwnerDeepCloneFiler block(filer);
  block.resetCounters();
  path.dwgOut(&block);
  const std::vector<std::uint8_t>& bytes = block.bytes();
  filer->writeUInt32(static_cast<Adesk::UInt32>(bytes.size()));
  if (!bytes.empty()) filer->writeBytes(bytes.data(), bytes.size());
  filer->writeHardPointerId(path.layerId().isValid() ? path.layerId() : layerId());
  // The path's own linetype, null for a path without one (as the DXF record keeps it), so that a
  // save in either form gives the path back as it was.
  filer->writeHardPointerId(path.linetypeId());
  return Acad::eOk;
}

// The path block: a size of 0, or one larger than the stream holds, asks for a proxy.
Acad::ErrorStatus MoRcBarRowReference::readPathBlock(AcDbDwgFiler* filer) {
  Adesk::UInt32 size = 0;
  if (filer->readUInt32(&size) != Acad::eOk || size == 0) return Acad::eMakeMeProxy;
  if (!rebar::filing::ByteCountFits(filer, size)) return Acad::eMakeMeProxy;
  std::vector<std::uint8_t> bytes(size);
  if (filer->readBytes(bytes.data(), size) != Acad::eOk) return Acad::eMakeMeProxy;
  MoRcOwnerDeepCloneFiler block(filer);
  block.writeBytes(bytes.data(), bytes.size());
  block.seek(0, 0);
  path_ = NewPolyline();
  block.resetCounters();
  if (path_ == nullptr) return Acad::eMakeMeProxy;
  if (path_->dwgIn(&block) != Acad::eOk) return row_filing::RefusePolylineNotRead(filer, block);
  if (const Acad::ErrorStatus status = row_filing::RefusePolylineNotFinite(filer, *path_); status != Acad::eOk) {
    return status;
  }

  AcDbHardPointerId layer;
  filer->readHardPointerId(&layer);
  const AcDbObjectId pathLayer = layer.isValid() ? AcDbObjectId(layer) : layerId();
  if (pathLayer.isValid()) path_->setLayer(pathLayer, /*doSubents=*/true, /*allowHidden=*/false);
  // A path without a linetype of its own stays without one (the record holds null).
  AcDbHardPointerId linetype;
  filer->readHardPointerId(&linetype);
  if (linetype.isValid()) path_->setLinetype(AcDbObjectId(linetype), /*doSubents=*/true);
  return Acad::eOk;
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarRowReference::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  MoRcBarReference::dxfOutFields(filer);
  filer->writeSubclassMarker(kSubclassName);
  rebar::filing::DxfFieldWriter fields(filer);
  fileRowPart(fields, *this);
  filer->writeEmbeddedObjectStart();
  if (path_ != nullptr) {
    path_->dxfOutFields(filer);
  } else {
    AcDbPolyline().dxfOutFields(filer);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarRowReference::dxfInFields(AcDbDxfFiler* filer) {
  positions_.setLogicalLength(0);
  releaseOwnedData();
  const Acad::ErrorStatus baseStatus = MoRcBarReference::dxfInFields(filer);
  if (baseStatus == Acad::eOk) {
    if (const Acad::ErrorStatus status = RefusePlacedBarPartNotRead(filer); status != Acad::eOk) return status;
  }
  if (!filer->atSubclassData(kSubclassName)) return Acad::eBadDxfSequence;
  // The reference point and the bar vectors count only after a version group that has them.
  rebar::filing::DxfFieldReader fields(filer, /*versionBefore=*/0);
  // A group of a field read already, or one out of the list's order, is none of the row's:
  // groups the path or the placed bar did not read are kept for the row and written back
  // before the path, after the row's own, where a list (the sub rows, 40) would take them as
  // entries and a save write them in its place.
  fields.takeEachFieldOnce();
  // The row's groups end where a read does not succeed: at the embedded path object.
  resbuf item{};
  while (baseStatus == Acad::eOk) {
    item = resbuf{};
    if (filer->readItem(&item) != Acad::eOk) break;
    if (!fields.take(item, [this](auto& walk) { fileRowPart(walk, *this); })) {
      filer->pushBackItem();
      return Acad::eInvalidDxfCode;
    }
    if (fields.stopped()) return fields.status();
  }
  if (const Acad::ErrorStatus status = row_filing::RefuseUnsoundSubRows(filer, subRows_.get()); status != Acad::eOk) {
    return status;
  }
  path_ = NewPolyline();
  if (!filer->atEmbeddedObjectStart()) return Acad::eMissingEmbeddedObject;
  if (path_ != nullptr) path_->dxfInFields(filer);
  return filer->filerStatus();
}

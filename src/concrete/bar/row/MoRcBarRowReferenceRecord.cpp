// MoRcBarRowReference: the DWG and DXF records. Each starts with the placed bar's record; the
// row part follows and keeps the layout of the version the row read (0: no reference point,
// 1: no bar vectors). The path, which has no id, travels inside the record: in DWG as a
// size-prefixed block holding the polyline's whole record (its layer and linetype beside the
// block), in DXF as an embedded object after the row's groups. A row without a path files an
// empty polyline, so that it reads back as a row whose path has no vertex. Counts read from a
// record never size an allocation: values are appended as they are read.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/filing/FilingLimits.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/formwork/MoRcOwnerDeepCloneFiler.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/entities/AcDbPolyline.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarRowReference";

// DXF group codes of the row part.
constexpr int kVersionCode = 90;
constexpr int kFixedAngleCode = 41;
constexpr int kRowLengthCode = 42;
constexpr int kNominalStartOffsetCode = 43;
constexpr int kNominalEndOffsetCode = 44;
constexpr int kStartOffsetCode = 45;
constexpr int kEndOffsetCode = 46;
constexpr int kStartRemainderCode = 47;
constexpr int kEndRemainderCode = 48;
constexpr int kHideOverlappingCode = 71;
constexpr int kOverlapHalfWidthCode = 49;
constexpr int kPlacementKindCode = 72;
constexpr int kRowNormalCode = 11;
constexpr int kReferenceDirectionCode = 12;
constexpr int kSubRowValueCode = 40;
constexpr int kVariantCode = 91;
constexpr int kReferencePointCode = 10;
constexpr int kBarVectorCode = 13;

// The first record version with the reference point, and with the bar vectors.
constexpr Adesk::Int32 kReferencePointVersion = 1;
constexpr Adesk::Int32 kBarVectorVersion = 2;

AcDb::DxfCode Code(int code) { return static_cast<AcDb::DxfCode>(code); }

AcGeVector3d VectorOf(const resbuf& item) {
  return AcGeVector3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}

// A new, empty polyline made through the platform's class object.
std::unique_ptr<AcDbPolyline> NewPolyline() {
  return std::unique_ptr<AcDbPolyline>(AcDbPolyline::cast(AcDbPolyline::desc()->create()));
}

}  // namespace

// ---- DWG ----

Acad::ErrorStatus MoRcBarRowReference::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcBarReference::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeInt32(version_);
  filer->writeDouble(fixedAngle_);
  filer->writeDouble(rowLength_);
  filer->writeDouble(nominalStartOffset_);
  filer->writeDouble(nominalEndOffset_);
  filer->writeDouble(startOffset_);
  filer->writeDouble(endOffset_);
  filer->writeDouble(startRemainder_);
  filer->writeDouble(endRemainder_);
  filer->writeBoolean(hideOverlapping_ != 0 ? Adesk::kTrue : Adesk::kFalse);
  filer->writeDouble(overlapHalfWidth_);
  filer->writeUInt8(placementKind_);

  // The path's whole record, every id in it empty; the path's own write status is not looked at.
  const AcDbPolyline emptyPath;
  const AcDbPolyline& path = path_ != nullptr ? *path_ : emptyPath;
  MoRcOwnerDeepCloneFiler block(filer);
  block.resetCounters();
  path.dwgOut(&block);
  const std::vector<std::uint8_t>& bytes = block.bytes();
  filer->writeUInt32(static_cast<Adesk::UInt32>(bytes.size()));
  if (!bytes.empty()) filer->writeBytes(bytes.data(), bytes.size());
  filer->writeHardPointerId(path.layerId().isValid() ? path.layerId() : layerId());
  filer->writeHardPointerId(path.linetypeId().isValid() ? path.linetypeId() : linetypeId());

  filer->writeVector3d(rowNormal_);
  filer->writeVector3d(referenceDirection_);
  filer->writeInt32(subRows_ != nullptr ? subRows_->length() : 0);
  for (int i = 0; subRows_ != nullptr && i < subRows_->length(); ++i) filer->writeDouble(subRows_->at(i));
  filer->writeInt32(positions_.length());
  for (const Adesk::Int32 position : positions_) filer->writeUInt32(static_cast<Adesk::UInt32>(position));
  if (version_ >= kReferencePointVersion) filer->writePoint3d(referencePoint_);
  if (version_ >= kBarVectorVersion) {
    filer->writeInt32(barVectors_ != nullptr ? barVectors_->length() : 0);
    for (int i = 0; barVectors_ != nullptr && i < barVectors_->length(); ++i) filer->writeVector3d(barVectors_->at(i));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarRowReference::dwgInFields(AcDbDwgFiler* filer) {
  releaseOwnedData();
  if (const Acad::ErrorStatus status = MoRcBarReference::dwgInFields(filer); status != Acad::eOk) return status;
  Adesk::Int32 version = 0;
  if (filer->readInt32(&version) != Acad::eOk) return filer->filerStatus();
  if (version > kRowVersion) return Acad::eMakeMeProxy;
  version_ = version;
  filer->readDouble(&fixedAngle_);
  filer->readDouble(&rowLength_);
  filer->readDouble(&nominalStartOffset_);
  filer->readDouble(&nominalEndOffset_);
  filer->readDouble(&startOffset_);
  filer->readDouble(&endOffset_);
  filer->readDouble(&startRemainder_);
  filer->readDouble(&endRemainder_);
  Adesk::Boolean hide = Adesk::kFalse;
  filer->readBoolean(&hide);
  hideOverlapping_ = hide ? 1 : 0;
  filer->readDouble(&overlapHalfWidth_);
  filer->readUInt8(&placementKind_);
  startOffset_ = std::fabs(startOffset_);
  endOffset_ = std::fabs(endOffset_);

  // The path block: a size of 0, or one larger than the stream holds, asks for a proxy.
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
  if (path_ == nullptr || path_->dwgIn(&block) != Acad::eOk) return Acad::eMakeMeProxy;

  AcDbHardPointerId layer;
  filer->readHardPointerId(&layer);
  const AcDbObjectId pathLayer = layer.isValid() ? AcDbObjectId(layer) : layerId();
  if (pathLayer.isValid()) path_->setLayer(pathLayer, /*doSubents=*/true, /*allowHidden=*/false);
  AcDbHardPointerId linetype;
  filer->readHardPointerId(&linetype);
  const AcDbObjectId pathLinetype = linetype.isValid() ? AcDbObjectId(linetype) : linetypeId();
  if (pathLinetype.isValid()) path_->setLinetype(pathLinetype, /*doSubents=*/true);

  filer->readVector3d(&rowNormal_);
  filer->readVector3d(&referenceDirection_);
  Adesk::Int32 count = 0;
  if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    double value = 0.0;
    if (filer->readDouble(&value) != Acad::eOk) return filer->filerStatus();
    if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
    subRows_->append(value);
  }
  if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
  positions_.setLogicalLength(0);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    Adesk::UInt32 entry = 0;
    if (filer->readUInt32(&entry) != Acad::eOk) return filer->filerStatus();
    positions_.append(static_cast<Adesk::Int32>(entry));
  }
  if (version_ >= kReferencePointVersion) filer->readPoint3d(&referencePoint_);
  if (version_ >= kBarVectorVersion) {
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcGeVector3d vector;
      if (filer->readVector3d(&vector) != Acad::eOk) return filer->filerStatus();
      appendBarVector(vector);
    }
  }
  return filer->filerStatus();
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarRowReference::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  MoRcBarReference::dxfOutFields(filer);
  filer->writeSubclassMarker(kSubclassName);
  filer->writeInt32(Code(kVersionCode), version_);
  filer->writeDouble(Code(kFixedAngleCode), fixedAngle_);
  filer->writeDouble(Code(kRowLengthCode), rowLength_);
  filer->writeDouble(Code(kNominalStartOffsetCode), nominalStartOffset_);
  filer->writeDouble(Code(kNominalEndOffsetCode), nominalEndOffset_);
  filer->writeDouble(Code(kStartOffsetCode), startOffset_);
  filer->writeDouble(Code(kEndOffsetCode), endOffset_);
  filer->writeDouble(Code(kStartRemainderCode), startRemainder_);
  filer->writeDouble(Code(kEndRemainderCode), endRemainder_);
  filer->writeBool(Code(kHideOverlappingCode), hideOverlapping_ != 0);
  filer->writeDouble(Code(kOverlapHalfWidthCode), overlapHalfWidth_);
  filer->writeInt16(Code(kPlacementKindCode), static_cast<Adesk::Int16>(placementKind_));
  filer->writeVector3d(Code(kRowNormalCode), rowNormal_);
  filer->writeVector3d(Code(kReferenceDirectionCode), referenceDirection_);
  for (int i = 0; subRows_ != nullptr && i < subRows_->length(); ++i) {
    filer->writeDouble(Code(kSubRowValueCode), subRows_->at(i));
  }
  for (const Adesk::Int32 position : positions_) filer->writeInt32(Code(kVariantCode), position);
  if (version_ >= kReferencePointVersion) filer->writePoint3d(Code(kReferencePointCode), referencePoint_);
  if (version_ >= kBarVectorVersion) {
    for (int i = 0; barVectors_ != nullptr && i < barVectors_->length(); ++i) {
      filer->writeVector3d(Code(kBarVectorCode), barVectors_->at(i));
    }
  }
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
  if (!filer->atSubclassData(kSubclassName)) return Acad::eBadDxfSequence;
  // The reference point and the bar vectors count only after a version that has them.
  Adesk::Int32 versionRead = 0;
  // The row's groups end where a read does not succeed: at the embedded path object.
  resbuf item{};
  while (baseStatus == Acad::eOk) {
    item = resbuf{};
    if (filer->readItem(&item) != Acad::eOk) break;
    switch (item.restype) {
      case kVersionCode:
        if (item.resval.rlong > kRowVersion) return Acad::eMakeMeProxy;
        versionRead = version_ = item.resval.rlong;
        break;
      case kSubRowValueCode:
        if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
        subRows_->append(item.resval.rreal);
        break;
      case kVariantCode: positions_.append(item.resval.rlong); break;
      case kFixedAngleCode: fixedAngle_ = item.resval.rreal; break;
      case kRowLengthCode: rowLength_ = item.resval.rreal; break;
      case kNominalStartOffsetCode: nominalStartOffset_ = item.resval.rreal; break;
      case kNominalEndOffsetCode: nominalEndOffset_ = item.resval.rreal; break;
      case kStartOffsetCode: startOffset_ = std::fabs(item.resval.rreal); break;
      case kEndOffsetCode: endOffset_ = std::fabs(item.resval.rreal); break;
      case kStartRemainderCode: startRemainder_ = item.resval.rreal; break;
      case kEndRemainderCode: endRemainder_ = item.resval.rreal; break;
      case kHideOverlappingCode: hideOverlapping_ = item.resval.rint; break;
      case kOverlapHalfWidthCode: overlapHalfWidth_ = item.resval.rreal; break;
      case kPlacementKindCode: placementKind_ = static_cast<Adesk::UInt8>(item.resval.rint & 0xFF); break;
      case kReferencePointCode:
        if (versionRead >= kReferencePointVersion) {
          referencePoint_ = AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
        }
        break;
      case kRowNormalCode: rowNormal_ = VectorOf(item); break;
      case kReferenceDirectionCode: referenceDirection_ = VectorOf(item); break;
      case kBarVectorCode:
        if (versionRead >= kBarVectorVersion) appendBarVector(VectorOf(item));
        break;
      default: filer->pushBackItem(); return Acad::eInvalidDxfCode;
    }
  }
  path_ = NewPolyline();
  if (!filer->atEmbeddedObjectStart()) return Acad::eMissingEmbeddedObject;
  if (path_ != nullptr) path_->dxfInFields(filer);
  return filer->filerStatus();
}

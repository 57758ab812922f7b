// The bar-summary stand-in's entity: masks, flags and links, filing, outline and the records
// of what it receives.
#include "MoRcBarSummaryEntity.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <new>

#include "base/AcDbResbuf.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "gi/AcGiCommonDraw.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiGeometry.h"

// Stores a bar summary's mode, flags, two text masks, two links and corner point, files them to
// DWG and DXF, and draws a rectangle from the corner. The mode picks which mask the current-mask
// calls read and write. Notifications, erasures, visibility changes and transformations are also
// passed to the shared record with a kind number from 0 to 4, which decides the list they land in.
// Field setters assert write access first. Each filing method runs the base class's part before
// its own, and the DWG writer and reader must keep the same field order.
ACRX_DEFINE_MEMBERS(MoRcBarSummary);

namespace {

AcDbObjectId IdOf(const AcDbObject* object) { return object != nullptr ? object->objectId() : AcDbObjectId::kNull; }

// Copies at most 199 characters of the text and its end into the mask.
void CopyMask(wchar_t* mask, const wchar_t* text) {
  // The text must not be null, so callers test it or pass an empty string. One place is kept for
  // the terminator: 250 characters are cut to 199 and the end goes to mask[199].
  const std::size_t length = std::min(std::wcslen(text), BarSummaryMasks::kMaskCapacity - 1);
  std::wmemcpy(mask, text, length);
  mask[length] = L'\0';
}

// DXF group codes by mask index, shared by writer and reader so that both agree; constexpr lets
// them serve as case labels.
constexpr int kMaskGroups[2] = {1, 3};

}  // namespace

AcRxObject* MoRcBarSummary::createObject() { return new (std::nothrow) MoRcBarSummary(); }

Acad::ErrorStatus MoRcBarSummary::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  // Only the presence of a context is kept, not its pointer, which may not outlive the call.
  bar_summary_stand_in::Record({0, IdOf(sender), false, context != nullptr, objectId(), {}});
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarSummary::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  bar_summary_stand_in::Record({1, IdOf(sender), erasing != Adesk::kFalse, false, objectId(), {}});
  return Acad::eOk;
}

AcDbObjectId MoRcBarSummary::cutId() const {
  assertReadEnabled();
  return cutId_;
}

void MoRcBarSummary::setFlags(Adesk::Int32 bits) {
  assertWriteEnabled();
  // Bits are only added: flags 1 followed by setFlags(4) gives 5, and setFlags(0) changes nothing.
  flags_ |= bits;
}

const wchar_t* MoRcBarSummary::currentMask() const {
  assertReadEnabled();
  // Points into the object's own buffer, so a later setMask on the same mask changes the text the
  // caller sees.
  return masks_[activeMask()];
}

bool MoRcBarSummary::setMask(const wchar_t* text) {
  // Null is refused before write access is asserted, leaving the object untouched.
  if (text == nullptr) return false;
  assertWriteEnabled();
  CopyMask(masks_[activeMask()], text);
  return true;
}

AcDbObjectId MoRcBarSummary::labelDescription() const {
  assertReadEnabled();
  return labelDescription_;
}

void MoRcBarSummary::setMode(Adesk::Int32 mode) {
  assertWriteEnabled();
  mode_ = mode;
}

void MoRcBarSummary::setCutId(AcDbObjectId cutId) {
  assertWriteEnabled();
  cutId_ = cutId;
}

void MoRcBarSummary::setLabelDescription(AcDbObjectId description) {
  assertWriteEnabled();
  labelDescription_ = description;
}

void MoRcBarSummary::setCorner(const AcGePoint3d& corner) {
  assertWriteEnabled();
  corner_ = corner;
}

Acad::ErrorStatus MoRcBarSummary::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  const Acad::ErrorStatus status = MoRcEntity::setVisibility(visibility, doSubents);
  // Recorded whatever status the base class returned, unlike an erase, which is recorded only when
  // it succeeds.
  bar_summary_stand_in::Record({3, AcDbObjectId::kNull, visibility == AcDb::kVisible, false, objectId(), {}});
  return status;
}

Acad::ErrorStatus MoRcBarSummary::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus MoRcBarSummary::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = AcDbEntity::subErase(erasing);
  if (status == Acad::eOk) {
    bar_summary_stand_in::Record({2, AcDbObjectId::kNull, erasing != Adesk::kFalse, false, objectId(), {}});
  }
  return status;
}

Acad::ErrorStatus MoRcBarSummary::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  // Only the corner is transformed. The outline is rebuilt from it with a fixed size along the
  // axes, so a rotation or scaling moves the rectangle without turning or resizing it.
  corner_.transformBy(transform);
  bar_summary_stand_in::Record({4, AcDbObjectId::kNull, false, false, objectId(), transform});
  return Acad::eOk;
}

Adesk::Boolean MoRcBarSummary::subWorldDraw(AcGiWorldDraw* draw) {
  // Five points for four sides: the corner is repeated to close the polyline.
  const std::array<AcGePoint3d, 5> outline = {
      corner_, corner_ + AcGeVector3d(kOutlineWidth, 0, 0), corner_ + AcGeVector3d(kOutlineWidth, kOutlineHeight, 0),
      corner_ + AcGeVector3d(0, kOutlineHeight, 0), corner_};
  draw->geometry().polyline(static_cast<Adesk::UInt32>(outline.size()), outline.data());
  // True tells the graphics system that no viewport-dependent drawing is needed.
  return Adesk::kTrue;
}

Acad::ErrorStatus MoRcBarSummary::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  // Starts from empty extents so that whatever the caller passed in does not widen the result.
  extents = AcDbExtents();
  extents.addPoint(corner_);
  extents.addPoint(corner_ + AcGeVector3d(kOutlineWidth, kOutlineHeight, 0));
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarSummary::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // The version goes ahead of the fields so that the reader can decide before it touches them.
  filer->writeUInt32(kRecordVersion);
  filer->writeInt32(mode_);
  filer->writeInt32(flags_);
  filer->writeString(masks_[0]);
  filer->writeString(masks_[1]);
  filer->writeSoftPointerId(cutId_);
  filer->writeSoftPointerId(labelDescription_);
  filer->writePoint3d(corner_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarSummary::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = MoRcEntity::dwgInFields(filer); status != Acad::eOk) return status;
  Adesk::UInt32 version = 0;
  if (filer->readUInt32(&version) != Acad::eOk) return filer->filerStatus();
  // A record newer than this code is left to become a proxy; an equal or lower version is read
  // with the layout below.
  if (version > kRecordVersion) return Acad::eMakeMeProxy;
  filer->readInt32(&mode_);
  filer->readInt32(&flags_);
  for (wchar_t* mask : masks_) {
    ACHAR* text = nullptr;
    // A failed read leaves the mask as it was. The filer allocates the string and the caller must
    // free it.
    if (filer->readString(&text) == Acad::eOk) CopyMask(mask, text != nullptr ? text : L"");
    delete[] text;
  }
  AcDbSoftPointerId cut;
  AcDbSoftPointerId label;
  filer->readSoftPointerId(&cut);
  filer->readSoftPointerId(&label);
  cutId_ = cut;
  labelDescription_ = label;
  filer->readPoint3d(&corner_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarSummary::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  // Any nonzero mode is written as 1, so mode 5 comes back from DXF as 1, while DWG keeps 5.
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(mode_ != 0 ? 1 : 0));
  filer->writeInt32(AcDb::kDxfInt32, flags_);
  filer->writeString(static_cast<AcDb::DxfCode>(kMaskGroups[0]), masks_[0]);
  filer->writeString(static_cast<AcDb::DxfCode>(kMaskGroups[1]), masks_[1]);
  // The two links differ only by group code, which is how the reader tells them apart.
  filer->writeObjectId(AcDb::kDxfSoftPointerId, cutId_);
  filer->writeObjectId(AcDb::kDxfHardPointerId, labelDescription_);
  filer->writePoint3d(AcDb::kDxfXCoord, corner_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarSummary::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = MoRcEntity::dxfInFields(filer); status != Acad::eOk) return status;
  // Without this class's subclass marker the fields keep their present values.
  if (!filer->atSubclassData(kDxfSubclass)) return filer->filerStatus();
  resbuf item{};
  // Groups are matched by code, not position, so their order is free and a missing one leaves its
  // field unchanged.
  while (!filer->atEndOfObject() && filer->readItem(&item) == Acad::eOk) {
    switch (item.restype) {
      case AcDb::kDxfInt16:
        mode_ = item.resval.rint;
        break;
      case AcDb::kDxfInt32:
        flags_ = item.resval.rlong;
        break;
      case kMaskGroups[0]:
      case kMaskGroups[1]:
        CopyMask(masks_[item.restype == kMaskGroups[0] ? 0 : 1],
                 item.resval.rstring != nullptr ? item.resval.rstring : L"");
        break;
      case AcDb::kDxfSoftPointerId:
      case AcDb::kDxfHardPointerId: {
        AcDbObjectId id;
        acdbGetObjectId(id, item.resval.rlname);
        (item.restype == AcDb::kDxfSoftPointerId ? cutId_ : labelDescription_) = id;
        break;
      }
      case AcDb::kDxfXCoord:
        corner_.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
        break;
      default:
        break;  // a group of another code is passed over
    }
  }
  return filer->filerStatus();
}

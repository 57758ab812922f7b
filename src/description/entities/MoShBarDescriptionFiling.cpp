// The bar description's own record, listed once (fileFields) and run by the four walkers, after
// the description base's record.
//
// DWG: Int32 23, Int32 version (7; 4 to 7 are read, another is kept as a proxy), Boolean fixed
// size, soft pointer main object, Boolean base side, Boolean state flag, Int32 mask rows (0 to
// 2, another is a damaged record) with each mask text's record in place, Double bubble factor,
// hard pointer mask text style, Vector3d mask height, four hard pointers to the layers (bubble,
// leaders, mask texts, label texts), the run's xrecord in place, Double bubble radius, Boolean
// circle, Int32 linked objects with a soft pointer each, Boolean bubble only, Boolean automatic
// width, Double rectangle half width, Boolean reserved flag (from version 6), Boolean counts as
// runs (from version 7).
// DXF "MoShBarDescription": 70 23, 71 4, nothing else.
#include <cmath>

#include "common/base/ClassHeader.h"
#include "common/filing/ExpectedGroup.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/RecordFields.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbXrecord.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MoShBarDescription.h"

namespace {

using rebar::filing::DxfFieldReader;

constexpr DxfFieldReader::InOrder kFixedOrder{.onOtherGroup = DxfFieldReader::OnOtherGroup::kStopExpecting};

// Where a mask text stands before its record is read, and where one read at a point that is
// not finite is put.
const AcGePoint3d kMaskTextPlace(1.0, 1.0, 0.0);

bool IsFinite(const AcGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

Acad::ErrorStatus ReaderAnswer(AcDbDxfFiler* filer, Acad::ErrorStatus walked) {
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  return walked;
}

}  // namespace

// A new mask text entity as the record reader and addMaskRow start it: "1" at (1, 1, 0) in the
// working database's current text style, height 0.25, rotation 0.
std::unique_ptr<AcDbText> MoShBarDescription::newMaskText() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectId style = database != nullptr ? database->textstyle() : AcDbObjectId();
  return std::make_unique<AcDbText>(kMaskTextPlace, L"1", style, 0.25, 0.0);
}

template <class Walk, class Self>
void MoShBarDescription::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  Adesk::Int32 classNumber = kClassHeaderMark;  // the readers take the record's
  walk.dwgOnly([&] {
    walk.field(kInt32, classNumber, 0);
    walk.afterRead(self, [&classNumber](auto& d) { d.filedClassNumber_ = classNumber; });
    walk.version(kInt32, self.filedVersion_, 0, kClassVersion, VersionGroups::kEvery, NewerVersion::kStored,
                 WrittenVersion::kNewest);
    walk.dwgStep(
        self, [](auto&, AcDbDwgFiler*) { return Acad::eOk; },
        [](auto& d, AcDbDwgFiler*) { return d.filedVersion_ < kOldestVersion ? Acad::eMakeMeProxy : Acad::eOk; });
    walk.field(kFlag, self.fixedBubbleSize_, 0);
    walk.field(kSoftPointer, self.mainObjectId_, 0);
    walk.field(kFlag, self.baseSide_, 0);
    walk.field(kFlag, self.stateFlag_, 0);
    walk.dwgStep(
        self, [](auto& d, AcDbDwgFiler* filer) { return d.dwgOutMaskTexts(filer); },
        [](auto& d, AcDbDwgFiler* filer) { return d.dwgInMaskTexts(filer); });
    walk.field(kDouble, self.bubbleFactor_, 0);
    walk.field(kHardPointer, self.maskTextStyleId_, 0);
    walk.field(kVector, self.maskHeight_, 0);
    walk.field(kHardPointer, self.bubbleLayerId_, 0);
    walk.field(kHardPointer, self.leaderLayerId_, 0);
    walk.field(kHardPointer, self.maskTextLayerId_, 0);
    walk.field(kHardPointer, self.labelTextLayerId_, 0);
    walk.dwgStep(
        self, [](auto& d, AcDbDwgFiler* filer) { return d.runXrecord_->dwgOutFields(filer); },
        [](auto& d, AcDbDwgFiler* filer) { return d.runXrecord_->dwgInFields(filer); });
    walk.field(kDouble, self.bubbleRadius_, 0);
    walk.field(kFlag, self.circleBubble_, 0);
    walk.list(kSoftPointer, self.linkedObjectIds_, 0);
    walk.field(kFlag, self.bubbleOnly_, 0);
    walk.field(kFlag, self.autoWidth_, 0);
    walk.field(kDouble, self.rectHalfWidth_, 0);
    walk.field(kFlag, self.reservedFlag_, 0, 6);
    walk.field(kFlag, self.countsAsRuns_, 0, 7);
  });
  walk.dxfOnly([&] {
    Adesk::Int32 version = kDxfVersion;  // the readers take the record's
    walk.field(kInt32Int16, classNumber, 70);
    walk.afterRead(self, [&classNumber](auto& d) { d.filedClassNumber_ = classNumber; });
    walk.field(kInt32Int16, version, 71);
    walk.afterRead(self, [&version](auto& d) { d.filedVersion_ = version; });
  });
}

Acad::ErrorStatus MoShBarDescription::dwgOutMaskTexts(AcDbDwgFiler* filer) const {
  filer->writeInt32(maskRowCount_);
  for (int i = 0; i < maskRowCount_ && i < maskTexts_.length(); ++i) {
    if (const Acad::ErrorStatus status = maskTexts_.at(i)->dwgOutFields(filer); status != Acad::eOk) return status;
  }
  return filer->filerStatus();
}

// The list is emptied; each record is read into a new text entity, appended once it read. A
// count outside 0 to 2 is a damaged record: nothing of the mask texts is read.
Acad::ErrorStatus MoShBarDescription::dwgInMaskTexts(AcDbDwgFiler* filer) {
  Adesk::Int32 count = 0;
  if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
  if (count < 0 || count > kMaxMaskRows) {
    filer->setFilerStatus(rebar::filing::kDamagedCount);
    return rebar::filing::kDamagedCount;
  }
  maskTexts_.clear();
  maskRowCount_ = 0;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    std::unique_ptr<AcDbText> text = newMaskText();
    if (const Acad::ErrorStatus status = text->dwgInFields(filer); status != Acad::eOk) return status;
    if (!IsFinite(text->position())) text->setPosition(kMaskTextPlace);
    maskTexts_.append(std::move(text));
  }
  maskRowCount_ = count;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescription::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoShDescription::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShBarDescription::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = MoShDescription::dwgInFields(filer); status != Acad::eOk) return status;
  countsAsRuns_ = false;
  linkedObjectIds_.removeAll();
  rebar::filing::DwgFieldReader fields(filer, rebar::filing::DwgFieldReader::OnFailure::kStop);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShBarDescription::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoShDescription::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

// The DXF record holds none of this class's fields: every row read is a label row.
Acad::ErrorStatus MoShBarDescription::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = MoShDescription::dxfInFields(filer); status != Acad::eOk) return status;
  maskRowCount_ = 0;
  maskTexts_.clear();
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  DxfFieldReader fields(filer, kFixedOrder);
  fileFields(fields, *this);
  return ReaderAnswer(filer, fields.finish());
}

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
// DXF "MoShBarDescription": 70 23, 71 5, then the same items, so that a drawing exchanged as DXF
// keeps its descriptions: 290 fixed size, 330 main object, 291 base side, 292 state flag, 91
// mask rows with each mask text's own DXF record (AcDbEntity and AcDbText groups) in place, 40
// bubble factor, 340 mask text style, 10 mask height, 341 to 344 the layers, 41 bubble radius,
// 293 circle, 90 linked objects with a 331 each, 294 bubble only, 295 automatic width, 42
// rectangle half width, 296 reserved flag, 297 counts as runs, 298 the base's vertical base
// lines, and last the run's xrecord (100 AcDbXrecord and its groups). A record of version 4
// holds only the header (as other programs write it): its mask rows are none, every row read
// is a label row, and the other fields keep their values. A record read from a drawing file
// whose sizes (mask height, bubble factor, radius, half width) lie beyond 1e100 is refused.
// The DWG readers stop at the first failed read; a mask-row count outside 0 to 2 is a damaged
// record (the filer's error, no mask text read); a text direction that is not finite reads as the X
// axis in both forms.
// The DXF record holds every field, as the DWG record does, so that a drawing exchanged as DXF
// keeps its descriptions (the mask texts' own DXF records in place, the base's vertical flag, the
// run's xrecord last). A record of the header alone (version 4, as other programs write it) leaves
// no mask rows (every row read is a label row); its other fields keep the values they had (those of
// a new description when a drawing is read).
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/base/ClassHeader.h"
#include "common/filing/ExpectedGroup.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/RecordBase.h"
#include "common/geometry/Finite.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbXrecord.h"
#include "db/entities/AcDbText.h"
#include "db/file/ReadCompleteNotice.h"
#include "description/entities/MoShBarDescription.h"
#include "interfaces/settings/FQDataItemingBar.h"

namespace {

using namespace rebar::filing;

// After the description's record; the first failed DWG read ends it; the DXF groups come in a
// fixed order, a group of another code refused with the code expected, a filer's failure
// standing before the walk's. The DXF reader drops the mask rows before it looks for its marker.
constexpr Record<MoShDescription> kRecord{{
    .subclass = MoShBarDescription::kDxfSubclass,
    .checks = kNoOpenChecks,
    .dwgFailure = DwgFieldReader::OnFailure::kStop,
    .dxfReading = DxfReading::kInOrder,
    .inOrder = kExpectingOrder,
    .dxfAnswer = DxfAnswer::kFilerFailureFirst,
    .dxfEmptying = Emptying::kBeforeMarker,
}};

// Where a mask text stands before its record is read, and where one read at a point that is
// not finite is put.
const AcGePoint3d kMaskTextPlace(1.0, 1.0, 0.0);

// The largest size (the mask height's length, the bubble's factor, radius and half width) a
// record may hold. A finite size beyond it (1e200) lays the description out into values that
// are not finite (its length, its bubble, its base segments), which no save writes: such a
// record read from a drawing file is refused.
constexpr double kLargestSize = 1e100;

bool SizeInRange(double size) { return std::isfinite(size) && std::fabs(size) <= kLargestSize; }

// The base segment length is not filed: a description read from a drawing file takes it from
// the current settings, as a new one does, once the whole file is read and its drawing is the
// working one, so that it is sized at its own drawing's scale (which the drawing brings in its
// objects, after the entities) and lays out as it did when it was saved.
void TakeBaseSegmentLengthAfterRead(AcDbObject* object, const std::vector<std::uint8_t>&) {
  auto* description = MoShBarDescription::cast(object);
  const FQDataItemingBar* record = CurrentDataItemingBar();
  if (description == nullptr || record == nullptr) return;
  double length = record->baseLineLength;
  if (!UnitsAndInputs().textSizeForLoadingAcad(&length)) return;
  if (description->setBaseSegmentLength(length) == Acad::eOk) description->dropKeptLayout();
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
  // The DXF header's version: the readers take the record's. A DWG record always holds the
  // fields below; a DXF record only from kWholeDxfVersion on.
  Adesk::Int32 dxfVersion = kDxfVersion;
  walk.dwgOnly([&] {
    walk.field(kInt32, classNumber, 0);
    walk.afterRead(self, [&classNumber](auto& d) { d.filedClassNumber_ = classNumber; });
    walk.version(kInt32, self.filedVersion_, 0, kClassVersion, VersionGroups::kEvery, NewerVersion::kStored,
                 WrittenVersion::kNewest);
    walk.dwgStep(
        self, [](auto&, AcDbDwgFiler*) { return Acad::eOk; },
        [](auto& d, AcDbDwgFiler*) { return d.filedVersion_ < kOldestVersion ? Acad::eMakeMeProxy : Acad::eOk; });
  });
  walk.dxfOnly([&] {
    walk.field(kInt32Int16, classNumber, 70);
    walk.afterRead(self, [&classNumber](auto& d) { d.filedClassNumber_ = classNumber; });
    walk.field(kInt32Int16, dxfVersion, 71);
    walk.afterRead(self, [&dxfVersion](auto& d) { d.filedVersion_ = dxfVersion; });
  });
  walk.when(dxfVersion >= kWholeDxfVersion, [&] {
    walk.field(kFlag, self.fixedBubbleSize_, 290);
    walk.field(kSoftPointer, self.mainObjectId_, 330);
    walk.field(kFlag, self.baseSide_, 291);
    walk.field(kFlag, self.stateFlag_, 292);
    walk.step(
        self, [](auto& d, AcDbDwgFiler* filer) { return d.dwgOutMaskTexts(filer); },
        [](auto& d, AcDbDwgFiler* filer) { return d.dwgInMaskTexts(filer); },
        [](auto& d, AcDbDxfFiler* filer) { return d.dxfOutMaskTexts(filer); },
        [](auto& d, AcDbDxfFiler* filer) { return d.dxfInMaskTexts(filer); });
    walk.field(kDouble, self.bubbleFactor_, 40);
    walk.field(kHardPointer, self.maskTextStyleId_, 340);
    walk.field(kVector, self.maskHeight_, 10);
    walk.field(kHardPointer, self.bubbleLayerId_, 341);
    walk.field(kHardPointer, self.leaderLayerId_, 342);
    walk.field(kHardPointer, self.maskTextLayerId_, 343);
    walk.field(kHardPointer, self.labelTextLayerId_, 344);
    // In DWG the run's xrecord stands here; in DXF, whose xrecord takes every group after its
    // marker, it ends the record.
    walk.dwgOnly([&] { walk.record(*self.runXrecord_); });
    walk.field(kDouble, self.bubbleRadius_, 41);
    walk.field(kFlag, self.circleBubble_, 293);
    walk.list(kSoftPointer, self.linkedObjectIds_, 331, kAlways, 90);
    walk.field(kFlag, self.bubbleOnly_, 294);
    walk.field(kFlag, self.autoWidth_, 295);
    walk.field(kDouble, self.rectHalfWidth_, 42);
    walk.field(kFlag, self.reservedFlag_, 296, 6);
    walk.field(kFlag, self.countsAsRuns_, 297, 7);
    walk.dxfOnly([&] {
      // The base's vertical flag, which the base's DXF record leaves out.
      bool vertical = self.verticalBaseLines();
      walk.field(kFlag, vertical, 298);
      walk.afterRead(self, [&vertical](auto& d) { d.setVerticalBaseLines(vertical); });
      walk.record(*self.runXrecord_);
    });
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

Acad::ErrorStatus MoShBarDescription::dxfOutMaskTexts(AcDbDxfFiler* filer) const {
  const int count = std::min(maskRowCount_, maskTexts_.length());
  filer->writeInt32(rebar::filing::Code(91), count);
  for (int i = 0; i < count; ++i) {
    if (const Acad::ErrorStatus status = maskTexts_.at(i)->dxfOutFields(filer); status != Acad::eOk) return status;
  }
  return filer->filerStatus();
}

// As in DWG: the list is emptied, a count outside 0 to 2 is a damaged record, each text's own
// record is read into a new text entity.
Acad::ErrorStatus MoShBarDescription::dxfInMaskTexts(AcDbDxfFiler* filer) {
  resbuf item{};
  if (const Acad::ErrorStatus status = rebar::filing::ReadExpectedGroup(filer, 91, item); status != Acad::eOk) {
    return status;
  }
  const Adesk::Int32 count = item.resval.rlong;
  if (count < 0 || count > kMaxMaskRows) return filer->setError(rebar::filing::kDamagedCount, L"mask rows %d", count);
  maskTexts_.clear();
  maskRowCount_ = 0;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    std::unique_ptr<AcDbText> text = newMaskText();
    if (const Acad::ErrorStatus status = text->dxfInFields(filer); status != Acad::eOk) return status;
    if (!IsFinite(text->position())) text->setPosition(kMaskTextPlace);
    maskTexts_.append(std::move(text));
  }
  maskRowCount_ = count;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescription::dwgOutFields(AcDbDwgFiler* filer) const {
  return kRecord.dwgOut(*this, filer);
}

bool MoShBarDescription::sizesInRange() const {
  const double height = std::max({std::fabs(maskHeight_.x), std::fabs(maskHeight_.y), std::fabs(maskHeight_.z)});
  return SizeInRange(height) && SizeInRange(bubbleFactor_) && SizeInRange(height * bubbleFactor_) &&
         SizeInRange(bubbleRadius_) && SizeInRange(rectHalfWidth_);
}

Acad::ErrorStatus MoShBarDescription::dwgInFields(AcDbDwgFiler* filer) {
  dropKeptLayout();
  const Acad::ErrorStatus status = kRecord.dwgIn(*this, filer, [](MoShBarDescription& d) {
    d.countsAsRuns_ = false;
    d.linkedObjectIds_.removeAll();
  });
  if (status == Acad::eOk && filer->filerType() == AcDb::kFileFiler && !sizesInRange()) {
    filer->setFilerStatus(Acad::eFilerError);
    return Acad::eFilerError;
  }
  if (status == Acad::eOk) acdbRequestReadCompleteNotice(this, &TakeBaseSegmentLengthAfterRead);
  return status;
}

Acad::ErrorStatus MoShBarDescription::dxfOutFields(AcDbDxfFiler* filer) const {
  return kRecord.dxfOut(*this, filer);
}

// A record of the header only leaves no mask rows: every row read is a label row. A whole
// record holds the fields of every class version.
Acad::ErrorStatus MoShBarDescription::dxfInFields(AcDbDxfFiler* filer) {
  dropKeptLayout();
  const Acad::ErrorStatus status = kRecord.dxfIn(
      *this, filer,
      [](MoShBarDescription& d) {
        d.maskRowCount_ = 0;
        d.maskTexts_.clear();
      },
      kClassVersion);
  if (status == Acad::eOk && !sizesInRange()) {
    return filer->setError(Acad::eFilerError,
                           L"the description's sizes are beyond %g (mask height, group 10; bubble, groups 40 to 42)",
                           kLargestSize);
  }
  if (status == Acad::eOk) acdbRequestReadCompleteNotice(this, &TakeBaseSegmentLengthAfterRead);
  return status;
}

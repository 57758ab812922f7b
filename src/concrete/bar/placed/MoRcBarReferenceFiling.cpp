// MoRcBarReference records, listed once (fileFields) and run by the filing walkers. Counts
// read from a record never size an allocation: values are appended as they are read (the list
// is made with the first one, so a count of 0 leaves no list), and a record that ends early
// keeps what it held and answers the filer's status.
#include <cstdint>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/RecordBase.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedBarCuts.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/file/ReadCompleteNotice.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarReference";

// Whether another placed bar (or row) that lists the cut keeps it against `bar`: of the bars
// that list one cut, the one of the lowest handle owns it, whatever order a file holds their
// records in (each form orders them its own way, and the bars' claims are settled one after
// another as the file's reading completes).
bool KeepsCutAgainst(AcDbObjectId named, AcDbObjectId cut, const MoRcBarReference& bar) {
  if (named.isNull() || !named.isValid() || named.isErased()) return false;
  if (named.handle() > bar.objectId().handle()) return false;
  OpenedObject<MoRcBarReference> other(named, AcDb::kForRead);
  if (!other) return false;
  const AcDbObjectIdArray* listed = other->MoRcBarReference::cutIds();
  return listed != nullptr && listed->contains(cut);
}

// Once the whole drawing file is read: a bar cut the bar lists that names another placed bar
// (a damaged file) is pointed at this bar, as a bar's close points its listed cuts at it,
// unless that other bar lists the cut too and owns it (KeepsCutAgainst). Each cut is settled
// on its own: the bar's own record, or its close after it, would reach only the cuts read
// before it, and a drawing saved (each form orders the records its own way) and opened again
// would name other bars.
void LinkListedCutsAfterRead(AcDbObject* object, const std::vector<std::uint8_t>&) {
  auto* bar = static_cast<MoRcBarReference*>(object);
  const AcDbObjectIdArray* cuts = bar->MoRcBarReference::cutIds();
  if (cuts == nullptr) return;
  PlacedBarCuts& barCuts = PlacedBarCutsOf();
  for (int i = 0; i < cuts->length(); ++i) {
    const AcDbObjectId cut = cuts->at(i);
    AcDbObjectId named;
    if (!barCuts.barOfBarCutId(cut, named) || named == bar->objectId() || KeepsCutAgainst(named, cut, *bar)) continue;
    OpenedObject<AcDbObject> opened(cut, AcDb::kForWrite);
    if (opened) barCuts.setBarOfBarCut(*opened, bar->objectId());
  }
}

// A bar read from a drawing file that lists cuts asks for the check above.
void AskForCutLinks(const MoRcBarReference& bar, AcDb::FilerType filerType, const AcDbObjectIdArray* cuts) {
  if (filerType == AcDb::kFileFiler && cuts != nullptr && !cuts->isEmpty()) {
    acdbRequestReadCompleteNotice(&bar, &LinkListedCutsAfterRead);
  }
}


// The placed bar is reset before its base's part is read.
constexpr rebar::filing::Record<MoRcEntity> kRecord{{
    .subclass = kSubclassName,
    .dwgEmptying = rebar::filing::Emptying::kBeforeBase,
}};
}  // namespace

// The record in order: kind, member, DXF group code, first version. In DXF the first group 90
// is the version, a second one the count of the cut-id list.
template <class Walk, class Bar>
void MoRcBarReference::fileFields(Walk& walk, Bar& bar) {
  using namespace rebar::filing;
  walk.version(kInt32, bar.classVersion_, 90, kClassVersion, VersionGroups::kFirstOnly);
  walk.field(kPoint, bar.insertionPoint_, 10);
  walk.field(kInt16, bar.shortValue1_, 71);
  walk.field(kInt16, bar.shortValue2_, 72);
  walk.field(kVector, bar.xAxis_, 11);
  walk.field(kVector, bar.yAxis_, 12);
  walk.field(kVector, bar.zAxis_, 13);
  walk.field(kHardPointer, bar.barDefinitionId_, 340);
  walk.afterRead(bar, &MoRcBarReference::forgetPreviousDefinition);
  walk.field(kSoftPointer, bar.ownerCutId_, 330);
  walk.list(kDouble, bar.segmentValueList_, 40, kAlways, 91);
  walk.alsoEntry(kDouble, bar.segmentValueList_, 41);  // a single value, read but never written
  walk.idList(bar.linkedCutIds_, kIdArraySoftPointer);
  walk.field(kAnsiText, bar.text1_, 1);
  walk.field(kAnsiText, bar.text2_, 2, 1);
}

void MoRcBarReference::reset() {
  linkedCutIds_ = std::make_unique<AcDbObjectIdArray>();
  segmentValueList_.reset();
  text1_.reset();
  text2_.reset();
  workingDefinition_.reset();
}

// ---- DWG ----

Acad::ErrorStatus MoRcBarReference::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoRcBarReference::dwgInFields(AcDbDwgFiler* filer) {
  const Acad::ErrorStatus status = kRecord.dwgIn(*this, filer, &MoRcBarReference::reset);
  if (status == Acad::eOk) AskForCutLinks(*this, filer->filerType(), linkedCutIds_.get());
  return status;
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarReference::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }

Acad::ErrorStatus MoRcBarReference::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  reset();
  const Acad::ErrorStatus baseStatus = MoRcEntity::dxfInFields(filer);
  if (baseStatus != Acad::eOk || !filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  rebar::filing::DxfFieldReader fields(filer, /*versionBefore=*/classVersion_);
  // A second group of a field read already (a second bar definition 340) is none of the bar's:
  // it is left to the drawing file, which keeps it, rather than read over the value the field's
  // own group gave (a row would lose its bar definition to a stray group naming no record).
  fields.takeEachFieldOnce();
  // Groups until the end of the object; extended data, which follows, is left for the object.
  resbuf item{};
  while (NextOwnDxfGroup(filer, item)) {
    if (item.restype == AcDb::kDxfSubclass) {
      // A derived class's data follows (a row's): the placed bar's part ends here, and its
      // listed cuts are settled as those of a bar without one are.
      filer->pushBackItem();
      break;
    }
    if (!fields.take(item, [this](auto& walk) { fileFields(walk, *this); })) {
      filer->pushBackItem();
      return Acad::eInvalidDxfCode;
    }
    if (fields.stopped()) return fields.status();
  }
  if (filer->filerStatus() == Acad::eOk) AskForCutLinks(*this, filer->filerType(), linkedCutIds_.get());
  return filer->filerStatus();
}

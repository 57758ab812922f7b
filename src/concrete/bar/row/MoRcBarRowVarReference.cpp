// MoRcBarRowVarReference: registration, construction, the guide-curve lists and the row's
// transformation with its curves.
#include "concrete/bar/row/MoRcBarRowVarReference.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/entities/AcDbCurve.h"

ACRX_DEFINE_MEMBERS(MoRcBarRowVarReference);

namespace {

// Transforms the curves of both lists in order, the first list first; the first curve whose
// transform fails ends the walk. Null entries are passed over.
void TransformCurvesInOrder(const AcDbVoidPtrArray& first, const AcDbVoidPtrArray& second,
                            const AcGeMatrix3d& transform) {
  for (const AcDbVoidPtrArray* list : {&first, &second}) {
    for (void* entry : *list) {
      if (entry == nullptr) continue;
      if (static_cast<AcDbCurve*>(entry)->transformBy(transform) != Acad::eOk) return;
    }
  }
}

// Transforms the entry at `index` when the list has one there; its status is not looked at.
void TransformEntryAt(const AcDbVoidPtrArray& list, Adesk::Int32 index, const AcGeMatrix3d& transform) {
  if (index < 0 || index >= list.length() || list.at(index) == nullptr) return;
  static_cast<AcDbCurve*>(list.at(index))->transformBy(transform);
}

}  // namespace

void MoRcBarRowVarReference::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarRowVarReference", [] {
    return newAcRxClass(L"MoRcBarRowVarReference", L"MoRcBarRowReference", kDwgVersion, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarRowVarReference::createObject, L"MORCBARROWVARREFERENCE",
                        L"MoRcBarRowVarReference", nullptr);
  });
}

void MoRcBarRowVarReference::rxUninit() { UnregisterClass<MoRcBarRowVarReference>(); }

AcRxObject* MoRcBarRowVarReference::createObject() { return new (std::nothrow) MoRcBarRowVarReference(); }

// ---- construction ----

MoRcBarRowVarReference::MoRcBarRowVarReference() = default;

MoRcBarRowVarReference::MoRcBarRowVarReference(const MoRcBarRowReference& source) {
  // The record is read into a row that holds nothing of its own yet.
  clearCutIds();
  clearSegmentValues();
  releaseOwnedData();
  AcDbDeepCloneFiler filer;
  source.dwgOutFields(&filer);
  filer.rewind();
  if (MoRcBarRowVarReference::cast(&source) != nullptr) {
    dwgInFields(&filer);
  } else {
    MoRcBarRowReference::dwgInFields(&filer);
  }
  // As the plain row's copies do: the row part as the source holds it, whatever its record
  // version leaves out.
  takeRowPartOf(source);
  setLinkedId(source.linkedId());
}

MoRcBarRowVarReference::MoRcBarRowVarReference(const MoRcBarRowVarReference& source, bool dropCuts, double scale) {
  // Run here rather than by the plain row's constructor, so that this class's reader reads
  // the record and the guide curves come along; the record version read stays.
  copyFiledRow(source, dropCuts, scale);
  shapeVersion_ = source.shapeVersion_;
}

MoRcBarRowVarReference::~MoRcBarRowVarReference() { deleteCurves(); }

void MoRcBarRowVarReference::deleteCurves() {
  for (AcDbVoidPtrArray* list : {&firstCurves_, &secondCurves_}) {
    for (void*& entry : *list) {
      delete static_cast<AcDbCurve*>(entry);
      entry = nullptr;
    }
  }
}

// ---- overrides ----

int MoRcBarRowVarReference::classify(int question) const {
  if (question == kDefinitionKind) {
    assertReadEnabled();
    return shapeVersion_ > 0 ? 15 : kVariableDefinition;
  }
  return MoRcBarRowReference::classify(question);
}

Acad::ErrorStatus MoRcBarRowVarReference::moveBy(const AcGeVector3d& offset, bool announce, bool moveShapes) {
  assertWriteEnabled();
  if (offset.isZeroLength()) return Acad::eOk;
  const AcGeMatrix3d translation = AcGeMatrix3d::translation(offset);
  if (moveShapes) TransformCurvesInOrder(firstCurves_, secondCurves_, translation);
  return transformPath(translation, announce);
}

Acad::ErrorStatus MoRcBarRowVarReference::subTransformBy(const AcGeMatrix3d& transform) {
  if (const Acad::ErrorStatus status = MoRcBarRowReference::subTransformBy(transform); status != Acad::eOk) {
    return status;
  }
  // A curve that cannot follow ends the walk; the row itself has moved, so the transform
  // stands.
  TransformCurvesInOrder(firstCurves_, secondCurves_, transform);
  // The cut annotations are not told: the row's partners hear of it through its owner.
  if (skipsNextNotify()) {
    setSkipNextNotify(false);
    return Acad::eOk;
  }
  // A row outside the drawing has no partners to tell.
  if (!objectId().isNull()) ownerChanged(nullptr, false);
  return Acad::eOk;
}

// ---- own operations ----

void MoRcBarRowVarReference::clearBarShapes() {
  deleteCurves();
  firstCurves_.setLogicalLength(0);
  secondCurves_.setLogicalLength(0);
  firstCodes_.setLogicalLength(0);
  secondCodes_.setLogicalLength(0);
}

Adesk::Int16 MoRcBarRowVarReference::shapeVersion() const {
  assertReadEnabled();
  return shapeVersion_;
}

void MoRcBarRowVarReference::transformShapesAt(const AcGeMatrix3d& transform, const AcArray<Adesk::Int32>& indices) {
  assertWriteEnabled();
  for (const Adesk::Int32 index : indices) {
    TransformEntryAt(firstCurves_, index, transform);
    TransformEntryAt(secondCurves_, index, transform);
  }
}

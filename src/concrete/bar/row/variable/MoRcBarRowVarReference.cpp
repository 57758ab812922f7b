// MoRcBarRowVarReference: registration, construction, the guide-curve lists and the row's
// transformation with its curves.
//
// The variable row (MoRcBarRowVarReference, registered right after the plain row: parent "MoRcBarRowReference", DWG
// 23, maintenance 1, proxy flags 125, "MORCBARROWVARREFERENCE"). A variable row is a bar row of a variable
// definition that keeps guide curves saying where its bars begin and end: two lists of owned curves (2-D polylines
// in shape version 0, 3-D polylines in shape version 1), each entry with a code (0 and 1: a curve given for the
// first or second list, 2: a filler). The row owns every curve; none is in the database.
//
// - Construction: the default row has empty lists and shape version 0. A copy from any row files the source's fields
//   and reads them back (a variable source with its guide curves, which the copy then owns), keeping the source's
//   linked id. The scaled copy files the whole variable row and reads it back with the curves, keeps the record
//   version it read, drops the cuts on request, takes the factor as drawing scale (insertion point and spacings
//   scaled when it is not 1) and the source's shape version. The plain row's scaled copy runs the same steps
//   (copyFiledRow) and then writes the current record version.
// - Records: after the plain row's record come the shape version and the two lists (count, codes, curves), listed
//   once (fileShapePart: the version, each list's codes with a DXF count group, its curves as a step in each form;
//   the DXF reader takes the curves' groups itself). A version-1 curve is filed as its vertex points (a closed track
//   with its first point repeated; read back as a simple open 3-D polyline; an entry of no points is a null entry);
//   a version-0 curve as the polyline's own record in a byte block with layer and linetype (a null entry is filed as
//   the path, so it reads back as a curve). In DXF the class follows the embedded path under its marker
//   "MoRcBarRowVarReference": 70 shape version, 71/72 first count and codes, 75 and 10 points (or 90 and one 310
//   chunk) per first curve, 73/74 and 76 and 11 (or 91 and 310) for the second list. Counts never size memory;
//   entries are appended as they arrive, lists left uneven by a damaged DXF record are evened out (a missing code is
//   a filler, a missing curve a null entry), and a record that cannot be read leaves the row without guide curves. A
//   newer shape version, a byte count of 0, one larger than the record, or a 310 chunk of another length answers
//   301; a missing marker or a 90/91 without 310 answers 52; a group the class does not know is pushed back with 51.
//   A negative byte count (DXF; in DWG 2^31 and more) and a 2-D curve holding a value that is not finite are refused
//   (eFilerError, RowRecordChecks.h).
// - Transformation: the row transforms as the plain row, then its curves in list order (the first curve that fails
//   ends that walk without failing the transform), then tells its owner (unless the one-shot flag swallows it); the
//   cut annotations are not told. moveBy moves the curves only when asked, then the path (20092 without one).
//   transformShapesAt moves the entries at the given indices, passing over bad indices and null entries. Question 12
//   of classify answers 15 for shape version 1, else 14.
#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"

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

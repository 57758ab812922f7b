// MoRcBarCut records. Every DWG write and every DXF read (and the read of a DWG record older
// than version 2, which lacks the derived values) run the recompute. Counts read from a record
// never size an allocation: vertices and points are appended as they are read, and a record
// that ends early stops with the filer's status.
#include "common/base/ClassHeader.h"
#include "common/filing/DxfItems.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/IdArrayFiling.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/file/ReadCompleteNotice.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarCut";
// Versions that changed the record: 1 added `shown`, 2 the derived values and the model
// chain, 3 the dimension list, 4 `visible`, 5 hard pointers for both id lists.
constexpr Adesk::UInt32 kShownFrom = 1;
constexpr Adesk::UInt32 kDerivedFrom = 2;
constexpr Adesk::UInt32 kDimensionsFrom = 3;
constexpr Adesk::UInt32 kVisibleFrom = 4;
constexpr Adesk::UInt32 kHardListsFrom = 5;

using rebar::filing::Code;

void WriteSystem(AcDbDwgFiler* filer, const AcGeMatrix3d& matrix) {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  filer->writePoint3d(origin);
  filer->writeVector3d(x);
  filer->writeVector3d(y);
  filer->writeVector3d(z);
}

void ReadSystem(AcDbDwgFiler* filer, AcGeMatrix3d& matrix) {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  filer->readPoint3d(&origin);
  filer->readVector3d(&x);
  filer->readVector3d(&y);
  filer->readVector3d(&z);
  matrix.setCoordSystem(origin, x, y, z);
}

void WritePlane(AcDbDwgFiler* filer, const AcGePlane& plane) {
  filer->writePoint3d(plane.pointOnPlane());
  filer->writeVector3d(plane.normal());
}

void ReadPlane(AcDbDwgFiler* filer, AcGePlane& plane) {
  AcGePoint3d point;
  AcGeVector3d normal;
  filer->readPoint3d(&point);
  filer->readVector3d(&normal);
  plane.set(point, normal);
}

Adesk::Int32 ReadInt8(AcDbDwgFiler* filer) {
  Adesk::Int8 value = 0;
  filer->readInt8(&value);
  return value;
}

bool ReadBoolean(AcDbDwgFiler* filer) {
  Adesk::Boolean value = Adesk::kFalse;
  filer->readBoolean(&value);
  return value != Adesk::kFalse;
}

void WriteChain(AcDbDwgFiler* filer, const MoRcBarVertexArray& chain) {
  filer->writeUInt32(static_cast<Adesk::UInt32>(chain.length()));
  for (int i = 0; i < chain.length(); ++i) {
    const MoRcBarVertex& vertex = *chain.at(i);
    filer->writePoint3d(vertex.point);
    filer->writePoint3d(vertex.secondPoint);
    filer->writeDouble(vertex.lengthValue);
    filer->writeVector3d(vertex.direction);
    filer->writeBoolean(vertex.arcStart);
    filer->writeBoolean(vertex.secondFlag);
    filer->writeDouble(vertex.halfBend);
    filer->writeDouble(vertex.angleValue);
  }
}

// A new chain of the vertices read; the bend value is taken as filed.
Acad::ErrorStatus ReadChain(AcDbDwgFiler* filer, std::unique_ptr<MoRcBarVertexArray>& chain) {
  chain = std::make_unique<MoRcBarVertexArray>();
  Adesk::UInt32 count = 0;
  if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcGePoint3d point, secondPoint;
    AcGeVector3d direction;
    double lengthValue = 0.0, bend = 0.0, last = 0.0;
    Adesk::Boolean arcStart = Adesk::kFalse, secondFlag = Adesk::kFalse;
    filer->readPoint3d(&point);
    filer->readPoint3d(&secondPoint);
    filer->readDouble(&lengthValue);
    filer->readVector3d(&direction);
    filer->readBoolean(&arcStart);
    filer->readBoolean(&secondFlag);
    filer->readDouble(&bend);
    if (filer->readDouble(&last) != Acad::eOk) return filer->filerStatus();
    auto* vertex = new MoRcBarVertex(point, direction, lengthValue, Adesk::kFalse, Adesk::kFalse, 0.0, 0.0);
    vertex->secondPoint = secondPoint;
    vertex->arcStart = arcStart;
    vertex->secondFlag = secondFlag;
    vertex->halfBend = bend;
    vertex->angleValue = last;
    chain->append(vertex);
  }
  return Acad::eOk;
}

void WriteBarEnd(AcDbDwgFiler* filer, const BarEnd& end) {
  filer->writeInt16(static_cast<Adesk::Int16>(end.type));
  filer->writeDouble(end.bendFactor);
  filer->writeDouble(end.angle);
  filer->writeVector3d(end.direction);
  filer->writeDouble(end.length);
  filer->writeDouble(end.lengthInDiameters);
}

void ReadBarEnd(AcDbDwgFiler* filer, BarEnd& end) {
  Adesk::Int16 type = 0;
  filer->readInt16(&type);
  end.type = type;
  filer->readDouble(&end.bendFactor);
  filer->readDouble(&end.angle);
  filer->readVector3d(&end.direction);
  filer->readDouble(&end.length);
  filer->readDouble(&end.lengthInDiameters);
}

// The id list replaced by a new one filled from the record.
Acad::ErrorStatus ReadDwgIds(AcDbDwgFiler* filer, std::unique_ptr<AcDbObjectIdArray>& ids, IdArrayKind kind) {
  AcDbObjectIdArray* read = new AcDbObjectIdArray();
  const Acad::ErrorStatus status = DwgInIdArray(read, filer, kind);
  ids.reset(read);
  return status;
}

// A cut read from a drawing file, once the whole file is read: the recompute its record
// could not finish without the bar definition read after it. A cut saved without pictures
// had drawn nothing when it was saved (it was never recomputed): it stays as it was read, so
// that the drawing saves as it came.
void RecomputeAfterRead(AcDbObject* object, bool savedWithPictures) {
  if (!savedWithPictures || !object->isKindOf(MoRcBarCut::desc())) return;
  auto* cut = static_cast<MoRcBarCut*>(object);
  if (cut->recompute(-1, nullptr) == Acad::eOk) cut->finishRecompute();
}

// The recompute at the cut's record; one that cannot finish there (the bar definition or the
// placed bar comes later in the file: OBJECTS after ENTITIES) finishes once the file is read
// whole.
void RecomputeAtRecord(MoRcBarCut* cut) {
  if (cut->recompute(-1, nullptr) == Acad::eOk) {
    cut->finishRecompute();
    return;
  }
  acdbRequestReadCompleteNotice(cut, &RecomputeAfterRead);
}

}  // namespace

// ---- DWG ----

Acad::ErrorStatus MoRcBarCut::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  // The record carries the geometry of the current bar; a failed recompute writes what is
  // held.
  const_cast<MoRcBarCut*>(this)->recomputeForRecord();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  WriteClassHeader(filer, kClassVersion);
  filer->writeSoftPointerId(definitionId_);
  filer->writeSoftPointerId(placedBarId_);
  filer->writeSoftPointerId(ownerCutId_);
  filer->writeSoftPointerId(viewId_);
  WriteSystem(filer, barMatrix_);
  WriteSystem(filer, viewMatrix_);
  WriteSystem(filer, scaleMatrix_);
  WritePlane(filer, cutPlane_);
  WritePlane(filer, depthPlane_);
  filer->writeVector3d(projectionDirection_);
  filer->writeBoolean(wideLines_);
  filer->writeInt8(static_cast<Adesk::Int8>(edgeOn_));
  filer->writeInt8(static_cast<Adesk::Int8>(lineMode_));
  filer->writeInt8(static_cast<Adesk::Int8>(endMode_));
  filer->writeInt8(static_cast<Adesk::Int8>(endOption_));
  filer->writeInt8(static_cast<Adesk::Int8>(lineOption_));
  DwgOutIdArray(descriptionIds_.get(), filer, kIdArrayHardPointer);
  DwgOutIdArray(dimensionIds_.get(), filer, kIdArrayHardPointer);
  filer->writeBoolean(endPointsValid_);
  filer->writeDouble(diameter_);
  WriteChain(filer, *viewVertices_);
  WriteChain(filer, *modelVertices_);
  filer->writeUInt32(static_cast<Adesk::UInt32>(crossingPoints_.length()));
  for (int i = 0; i < crossingPoints_.length(); ++i) filer->writePoint3d(crossingPoints_[i]);
  filer->writeBool(endFlags_[0]);
  filer->writeBool(endFlags_[1]);
  filer->writeDouble(unitFactor_);
  filer->writeDouble(drawnWidth_);
  filer->writeBoolean(erasedByView_);
  filer->writeBoolean(computed_);
  WriteBarEnd(filer, barEnds_[0]);
  WriteBarEnd(filer, barEnds_[1]);
  for (const AcGePoint3d& point : endPoints_) filer->writePoint3d(point);
  filer->writeInt8(static_cast<Adesk::Int8>(shown_));
  filer->writeInt8(static_cast<Adesk::Int8>(visible_));
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarCut::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgInFields(filer); status != Acad::eOk) return status;
  const Adesk::UInt32 version = ReadClassHeader(filer).version;
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (version > kClassVersion) return Acad::eMakeMeProxy;
  classVersion_ = version;
  filer->readSoftPointerId(&definitionId_);
  filer->readSoftPointerId(&placedBarId_);
  filer->readSoftPointerId(&ownerCutId_);
  filer->readSoftPointerId(&viewId_);
  ReadSystem(filer, barMatrix_);
  ReadSystem(filer, viewMatrix_);
  ReadSystem(filer, scaleMatrix_);
  ReadPlane(filer, cutPlane_);
  ReadPlane(filer, depthPlane_);
  filer->readVector3d(&projectionDirection_);
  wideLines_ = ReadBoolean(filer);
  edgeOn_ = ReadInt8(filer);
  lineMode_ = ReadInt8(filer);
  endMode_ = ReadInt8(filer);
  endOption_ = ReadInt8(filer);
  lineOption_ = ReadInt8(filer);
  const IdArrayKind listKind = version >= kHardListsFrom ? kIdArrayHardPointer : kIdArraySoftPointer;
  if (const Acad::ErrorStatus status = ReadDwgIds(filer, descriptionIds_, listKind); status != Acad::eOk) {
    return status;
  }
  if (version >= kDimensionsFrom) {
    if (const Acad::ErrorStatus status = ReadDwgIds(filer, dimensionIds_, listKind); status != Acad::eOk) return status;
  } else {
    dimensionIds_ = std::make_unique<AcDbObjectIdArray>();
  }
  endPointsValid_ = ReadBoolean(filer);
  filer->readDouble(&diameter_);
  if (const Acad::ErrorStatus status = ReadChain(filer, viewVertices_); status != Acad::eOk) return status;
  if (version >= kDerivedFrom) {
    if (const Acad::ErrorStatus status = ReadChain(filer, modelVertices_); status != Acad::eOk) return status;
    crossingPoints_.removeAll();
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
    for (Adesk::UInt32 i = 0; i < count; ++i) {
      AcGePoint3d point;
      if (filer->readPoint3d(&point) != Acad::eOk) return filer->filerStatus();
      crossingPoints_.append(point);
    }
    filer->readBool(&endFlags_[0]);
    filer->readBool(&endFlags_[1]);
    filer->readDouble(&unitFactor_);
    filer->readDouble(&drawnWidth_);
    erasedByView_ = ReadBoolean(filer);
    computed_ = ReadBoolean(filer);
  } else {
    modelVertices_ = std::make_unique<MoRcBarVertexArray>(*viewVertices_);
  }
  ReadBarEnd(filer, barEnds_[0]);
  ReadBarEnd(filer, barEnds_[1]);
  if (version >= kDerivedFrom) {
    for (AcGePoint3d& point : endPoints_) filer->readPoint3d(&point);
  } else {
    filer->readPoint3d(&endPoints_[0]);
    filer->readPoint3d(&endPoints_[1]);
    endPoints_[2] = endPoints_[0];
    endPoints_[3] = endPoints_[1];
  }
  if (version >= kShownFrom) shown_ = ReadInt8(filer) >= 1 ? 1 : 0;
  if (version >= kVisibleFrom && ReadInt8(filer) < 1) visible_ = 0;
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (version < kDerivedFrom) RecomputeAtRecord(this);
  return Acad::eOk;
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarCut::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSubclassName);
  filer->writeInt16(Code(70), static_cast<Adesk::Int16>(kClassHeaderMark));
  filer->writeInt16(Code(70), static_cast<Adesk::Int16>(kClassVersion));
  filer->writeObjectId(Code(330), definitionId_);
  filer->writeObjectId(Code(330), placedBarId_);
  filer->writeObjectId(Code(330), ownerCutId_);
  filer->writeObjectId(Code(330), viewId_);
  for (const AcGeMatrix3d* matrix : {&barMatrix_, &viewMatrix_, &scaleMatrix_}) {
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    matrix->getCoordSystem(origin, x, y, z);
    filer->writePoint3d(Code(10), origin);
    filer->writeVector3d(Code(11), x);
    filer->writeVector3d(Code(12), y);
    filer->writeVector3d(Code(13), z);
  }
  for (const AcGePlane* plane : {&cutPlane_, &depthPlane_}) {
    filer->writePoint3d(Code(10), plane->pointOnPlane());
    filer->writeVector3d(Code(11), plane->normal());
  }
  filer->writeVector3d(Code(10), projectionDirection_);
  filer->writeInt8(Code(280), wideLines_ ? 1 : 0);
  filer->writeInt8(Code(280), static_cast<Adesk::Int8>(edgeOn_));
  filer->writeInt8(Code(281), static_cast<Adesk::Int8>(lineMode_));
  filer->writeInt8(Code(282), static_cast<Adesk::Int8>(endMode_));
  filer->writeInt8(Code(283), static_cast<Adesk::Int8>(endOption_));
  filer->writeInt8(Code(284), static_cast<Adesk::Int8>(lineOption_));
  DxfOutIdArray(descriptionIds_.get(), filer, kIdArrayHardPointer);
  DxfOutIdArray(dimensionIds_.get(), filer, kIdArrayHardPointer);
  filer->writeInt8(Code(280), static_cast<Adesk::Int8>(shown_));
  filer->writeInt8(Code(280), static_cast<Adesk::Int8>(visible_));
  return filer->filerStatus();
}

namespace {

// Reads the next group of the record; true when it carries `code` (the caller takes it). A
// group of another code is consumed and skipped. False, too, at the end of the object.
bool NextExpected(AcDbDxfFiler* filer, resbuf& item, int code) {
  return NextOwnDxfGroup(filer, item) && item.restype == code;
}

using rebar::filing::PointOf;
using rebar::filing::VectorOf;

void TakePoint(AcDbDxfFiler* filer, int code, AcGePoint3d& point) {
  resbuf item{};
  if (NextExpected(filer, item, code)) point = PointOf(item);
}
void TakeVector(AcDbDxfFiler* filer, int code, AcGeVector3d& vector) {
  resbuf item{};
  if (NextExpected(filer, item, code)) vector = VectorOf(item);
}
void TakeId(AcDbDxfFiler* filer, AcDbSoftPointerId& id) {
  resbuf item{};
  if (NextExpected(filer, item, 330)) {
    AcDbObjectId read;
    acdbGetObjectId(read, item.resval.rlname);
    id = read;
  }
}
template <class T>
void TakeInt(AcDbDxfFiler* filer, int code, T& value) {
  resbuf item{};
  if (NextExpected(filer, item, code)) value = static_cast<T>(item.resval.rint);
}

void TakeSystem(AcDbDxfFiler* filer, AcGeMatrix3d& matrix) {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  TakePoint(filer, 10, origin);
  TakeVector(filer, 11, x);
  TakeVector(filer, 12, y);
  TakeVector(filer, 13, z);
  matrix.setCoordSystem(origin, x, y, z);
}

void TakePlane(AcDbDxfFiler* filer, AcGePlane& plane) {
  AcGePoint3d point = plane.pointOnPlane();
  AcGeVector3d normal = plane.normal();
  TakePoint(filer, 10, point);
  TakeVector(filer, 11, normal);
  plane.set(point, normal);
}

// `value` becomes 0 when the group read is below 1, and stays otherwise.
void TakeClearingFlag(AcDbDxfFiler* filer, Adesk::UInt8& value) {
  resbuf item{};
  if (NextExpected(filer, item, 280) && item.resval.rint < 1) value = 0;
}

void ReadDxfIds(AcDbDxfFiler* filer, std::unique_ptr<AcDbObjectIdArray>& ids) {
  AcDbObjectIdArray* read = new AcDbObjectIdArray();
  DxfInIdArray(read, filer, kIdArrayHardPointer);
  ids.reset(read);
}

}  // namespace

Acad::ErrorStatus MoRcBarCut::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (MoRcEntity::dxfInFields(filer) != Acad::eOk || !filer->atSubclassData(kSubclassName)) {
    return filer->filerStatus();
  }
  Adesk::UInt32 mark = 0;
  TakeInt(filer, 70, mark);
  TakeInt(filer, 70, classVersion_);
  TakeId(filer, definitionId_);
  TakeId(filer, placedBarId_);
  TakeId(filer, ownerCutId_);
  TakeId(filer, viewId_);
  TakeSystem(filer, barMatrix_);
  TakeSystem(filer, viewMatrix_);
  TakeSystem(filer, scaleMatrix_);
  TakePlane(filer, cutPlane_);
  TakePlane(filer, depthPlane_);
  TakeVector(filer, 10, projectionDirection_);
  TakeInt(filer, 280, wideLines_);
  TakeInt(filer, 280, edgeOn_);
  TakeInt(filer, 281, lineMode_);
  TakeInt(filer, 282, endMode_);
  TakeInt(filer, 283, endOption_);
  TakeInt(filer, 284, lineOption_);
  ReadDxfIds(filer, descriptionIds_);
  ReadDxfIds(filer, dimensionIds_);
  TakeClearingFlag(filer, shown_);
  TakeClearingFlag(filer, visible_);
  RecomputeAtRecord(this);
  return Acad::eOk;
}

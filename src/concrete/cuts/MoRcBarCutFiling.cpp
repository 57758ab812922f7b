// MoRcBarCut records, listed once (fileFields) and run by the filing walkers. The DWG record
// holds the derived values and the bar's geometry, which the DXF one lacks; both are written in
// the newest layout whatever version the cut was read with. A DWG record of an older version is
// read in its own layout, and what it lacks is made up where the reader reaches it (the list's
// read-only steps). Every DWG write and every DXF read (and the read of a DWG record older than
// version 2, which lacks the derived values) run the recompute; a newer DWG record read from a
// drawing file is recomputed once the file is read (as a DXF read recomputes it), so that either
// form saves the same, and one that cannot be recomputed gives what its DXF record would. Counts read from a record never
// size an allocation: vertices and points are appended as they are read, and a record that ends
// early stops with the filer's status. The DXF record is read in order: a group of another code
// is passed over (its field keeps its value), the id lists are read even past the record's end,
// and the reader answers eOk whatever it found.
#include <memory>
#include <utility>
#include <type_traits>

#include "common/base/ClassHeaderFields.h"
#include "common/filing/DxfItems.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/IdArrayFiling.h"
#include "common/filing/RecordFields.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRecordOnly.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/file/ProxyGraphicsPlayer.h"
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

enum DxfCode : int {
  kNoGroup = 0,  // a field of the DWG record only
  kOriginCode = 10,
  kXAxisCode = 11,
  kYAxisCode = 12,
  kZAxisCode = 13,
  kPlanePointCode = 10,
  kPlaneNormalCode = 11,
  kProjectionCode = 10,
  kVersionCode = 70,
  kWideLinesCode = 280,
  kEdgeOnCode = 280,
  kLineModeCode = 281,
  kEndModeCode = 282,
  kEndOptionCode = 283,
  kLineOptionCode = 284,
  kShownCode = 280,
  kVisibleCode = 280,
  kIdCode = 330,
};

using rebar::filing::Code;
using rebar::filing::PointOf;
using rebar::filing::VectorOf;

// ---- DWG parts with a layout of their own ----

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

// A UInt32 count, then the points; the list is emptied first and a point that fails to read
// ends the record.
void WritePoints(AcDbDwgFiler* filer, const AcGePoint3dArray& points) {
  filer->writeUInt32(static_cast<Adesk::UInt32>(points.length()));
  for (int i = 0; i < points.length(); ++i) filer->writePoint3d(points[i]);
}

Acad::ErrorStatus ReadPoints(AcDbDwgFiler* filer, AcGePoint3dArray& points) {
  points.removeAll();
  Adesk::UInt32 count = 0;
  if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcGePoint3d point;
    if (filer->readPoint3d(&point) != Acad::eOk) return filer->filerStatus();
    points.append(point);
  }
  return Acad::eOk;
}

// ---- DXF parts with a layout of their own ----

// Reads the next group of the record; true when it carries `code` (the caller takes it). A
// group of another code is consumed and skipped. False, too, at the end of the object.
bool NextExpected(AcDbDxfFiler* filer, resbuf& item, int code) {
  return NextOwnDxfGroup(filer, item) && item.restype == code;
}

void TakePoint(AcDbDxfFiler* filer, int code, AcGePoint3d& point) {
  resbuf item{};
  if (NextExpected(filer, item, code)) point = PointOf(item);
}
void TakeVector(AcDbDxfFiler* filer, int code, AcGeVector3d& vector) {
  resbuf item{};
  if (NextExpected(filer, item, code)) vector = VectorOf(item);
}

void WriteDxfSystem(AcDbDxfFiler* filer, const AcGeMatrix3d& matrix) {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  filer->writePoint3d(Code(kOriginCode), origin);
  filer->writeVector3d(Code(kXAxisCode), x);
  filer->writeVector3d(Code(kYAxisCode), y);
  filer->writeVector3d(Code(kZAxisCode), z);
}

// The origin and axes not given keep the system's own.
void TakeSystem(AcDbDxfFiler* filer, AcGeMatrix3d& matrix) {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  TakePoint(filer, kOriginCode, origin);
  TakeVector(filer, kXAxisCode, x);
  TakeVector(filer, kYAxisCode, y);
  TakeVector(filer, kZAxisCode, z);
  matrix.setCoordSystem(origin, x, y, z);
}

void WriteDxfPlane(AcDbDxfFiler* filer, const AcGePlane& plane) {
  filer->writePoint3d(Code(kPlanePointCode), plane.pointOnPlane());
  filer->writeVector3d(Code(kPlaneNormalCode), plane.normal());
}

// The point and normal not given keep the plane's own.
void TakePlane(AcDbDxfFiler* filer, AcGePlane& plane) {
  AcGePoint3d point = plane.pointOnPlane();
  AcGeVector3d normal = plane.normal();
  TakePoint(filer, kPlanePointCode, point);
  TakeVector(filer, kPlaneNormalCode, normal);
  plane.set(point, normal);
}

// ---- the list's steps ----

// A coordinate system: in DWG its origin and axes, read into a new system; in DXF groups 10
// to 13.
template <class Walk, class Self>
void FileSystem(Walk& walk, Self& self, AcGeMatrix3d MoRcBarCut::*system) {
  walk.step(
      self,
      [system](const MoRcBarCut& cut, AcDbDwgFiler* filer) {
        WriteSystem(filer, cut.*system);
        return Acad::eOk;
      },
      [system](MoRcBarCut& cut, AcDbDwgFiler* filer) {
        ReadSystem(filer, cut.*system);
        return Acad::eOk;
      },
      [system](const MoRcBarCut& cut, AcDbDxfFiler* filer) {
        WriteDxfSystem(filer, cut.*system);
        return Acad::eOk;
      },
      [system](MoRcBarCut& cut, AcDbDxfFiler* filer) {
        TakeSystem(filer, cut.*system);
        return Acad::eOk;
      });
}

// A plane: its point and normal in both forms (DXF 10 and 11).
template <class Walk, class Self>
void FilePlane(Walk& walk, Self& self, AcGePlane MoRcBarCut::*plane) {
  walk.step(
      self,
      [plane](const MoRcBarCut& cut, AcDbDwgFiler* filer) {
        WritePlane(filer, cut.*plane);
        return Acad::eOk;
      },
      [plane](MoRcBarCut& cut, AcDbDwgFiler* filer) {
        ReadPlane(filer, cut.*plane);
        return Acad::eOk;
      },
      [plane](const MoRcBarCut& cut, AcDbDxfFiler* filer) {
        WriteDxfPlane(filer, cut.*plane);
        return Acad::eOk;
      },
      [plane](MoRcBarCut& cut, AcDbDxfFiler* filer) {
        TakePlane(filer, cut.*plane);
        return Acad::eOk;
      });
}

// A vertex chain (DWG only): a failed count or vertex ends the record.
template <class Walk, class Self>
void FileChain(Walk& walk, Self& self, std::unique_ptr<MoRcBarVertexArray> MoRcBarCut::*chain) {
  walk.dwgStep(
      self,
      [chain](const MoRcBarCut& cut, AcDbDwgFiler* filer) {
        WriteChain(filer, *(cut.*chain));
        return Acad::eOk;
      },
      [chain](MoRcBarCut& cut, AcDbDwgFiler* filer) { return ReadChain(filer, cut.*chain); });
}

// A point list with a UInt32 count (DWG only).
template <class Walk, class Self>
void FilePoints(Walk& walk, Self& self, AcGePoint3dArray MoRcBarCut::*points) {
  walk.dwgStep(
      self,
      [points](const MoRcBarCut& cut, AcDbDwgFiler* filer) {
        WritePoints(filer, cut.*points);
        return Acad::eOk;
      },
      [points](MoRcBarCut& cut, AcDbDwgFiler* filer) { return ReadPoints(filer, cut.*points); });
}

// A bar end (DWG only).
template <class Walk, class End>
void FileBarEnd(Walk& walk, End& end) {
  using namespace rebar::filing;
  walk.field(kInt16, end.type, kNoGroup);
  walk.field(kDouble, end.bendFactor, kNoGroup);
  walk.field(kDouble, end.angle, kNoGroup);
  walk.field(kVector, end.direction, kNoGroup);
  walk.field(kDouble, end.length, kNoGroup);
  walk.field(kDouble, end.lengthInDiameters, kNoGroup);
}

// The writer's side of a step that only reads: a repair of what an older layout lacks.
constexpr auto kWritesNothing = [](const MoRcBarCut&, AcDbDwgFiler*) { return Acad::eOk; };

// The id list as a drawing file keeps it: the entries of erased objects left out (null stays
// null). A cut keeps the id of an erased description or dimension so that an undo of this
// session lists it again; a file has no such undo, and where it is read the erased object may
// not exist (DXF leaves erased objects out), so the id would name nothing there.
std::unique_ptr<AcDbObjectIdArray> LiveIds(const std::unique_ptr<AcDbObjectIdArray>& ids) {
  if (ids == nullptr) return nullptr;
  auto live = std::make_unique<AcDbObjectIdArray>();
  for (const AcDbObjectId& id : *ids) {
    if (!id.isErased()) live->append(id);
  }
  return live;
}

}  // namespace

// While a drawing file is written, the cut's id lists hold only their live entries; the full
// lists come back when the write is done.
class MoRcBarCut::FileLists {
 public:
  FileLists(const MoRcBarCut& cut, AcDb::FilerType type) : cut_(const_cast<MoRcBarCut&>(cut)) {
    active_ = type == AcDb::kFileFiler;
    if (!active_) return;
    descriptions_ = std::exchange(cut_.descriptionIds_, LiveIds(cut_.descriptionIds_));
    dimensions_ = std::exchange(cut_.dimensionIds_, LiveIds(cut_.dimensionIds_));
  }
  ~FileLists() {
    if (!active_) return;
    cut_.descriptionIds_ = std::move(descriptions_);
    cut_.dimensionIds_ = std::move(dimensions_);
  }
  FileLists(const FileLists&) = delete;
  FileLists& operator=(const FileLists&) = delete;

 private:
  MoRcBarCut& cut_;
  bool active_ = false;
  std::unique_ptr<AcDbObjectIdArray> descriptions_;
  std::unique_ptr<AcDbObjectIdArray> dimensions_;
};

// A cut read from a drawing file, once the whole file is read: the recompute its record
// could not finish without the bar definition read after it. One that cannot be recomputed now
// either keeps the pictures it came with (none when it drew nothing), what it drew when it was
// saved, and draws and saves them; it holds what a DXF record gives and keeps what only its
// binary record carried aside (MoRcBarCutRecordOnly.cpp).
void MoRcBarCut::recomputeAfterRead(AcDbObject* object, const std::vector<std::uint8_t>& pictures) {
  if (!object->isKindOf(MoRcBarCut::desc())) return;
  auto* cut = static_cast<MoRcBarCut*>(object);
  std::unique_ptr<RecordOnlyValues> asRead = cut->copyRecordOnly();
  if (cut->recompute(-1, nullptr) == Acad::eOk) {
    cut->finishRecompute();
    return;
  }
  if (!pictures.empty() && cadhost::db::file::proxyGraphicsProblem(pictures).empty()) cut->keptPictures_ = pictures;
  cut->keepRecordOnly(std::move(asRead));
}

// The recompute at the cut's record; one that cannot finish there (the bar definition or the
// placed bar comes later in the file: OBJECTS after ENTITIES) finishes once the file is read
// whole.
void MoRcBarCut::recomputeAtRecord() {
  if (recompute(-1, nullptr) == Acad::eOk) {
    finishRecompute();
    return;
  }
  acdbRequestReadCompleteNotice(this, &MoRcBarCut::recomputeAfterRead);
}

template <class Walk, class Self>
void MoRcBarCut::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  // A record is written in the newest layout whatever version the cut was read with; a reader
  // stores the version it reads.
  auto& version = [&]() -> auto& {
    if constexpr (std::is_const_v<Self>) {
      return kClassVersion;
    } else {
      return self.classVersion_;
    }
  }();
  FileClassHeader(walk, version, kClassVersion);
  walk.dxfOnly([&] {
    walk.constant(kInt16, kClassHeaderMark, kVersionCode);
    walk.field(kInt16, version, kVersionCode);  // stored as read, a newer one too
  });
  walk.field(kSoftPointer, self.definitionId_, kIdCode);
  walk.field(kSoftPointer, self.placedBarId_, kIdCode);
  walk.field(kSoftPointer, self.ownerCutId_, kIdCode);
  walk.field(kSoftPointer, self.viewId_, kIdCode);
  FileSystem(walk, self, &MoRcBarCut::barMatrix_);
  FileSystem(walk, self, &MoRcBarCut::viewMatrix_);
  FileSystem(walk, self, &MoRcBarCut::scaleMatrix_);
  FilePlane(walk, self, &MoRcBarCut::cutPlane_);
  FilePlane(walk, self, &MoRcBarCut::depthPlane_);
  walk.field(kVector, self.projectionDirection_, kProjectionCode);
  walk.field(kBoolean, self.wideLines_, kWideLinesCode);
  walk.field(kInt8, self.edgeOn_, kEdgeOnCode);
  walk.field(kInt8, self.lineMode_, kLineModeCode);
  walk.field(kInt8, self.endMode_, kEndModeCode);
  walk.field(kInt8, self.endOption_, kEndOptionCode);
  walk.field(kInt8, self.lineOption_, kLineOptionCode);
  // The id lists, written as hard pointers. A DWG record before version 5 holds soft ones, and
  // one before version 3 no dimension list (it reads as an empty one).
  walk.dwgOnly([&] {
    const IdArrayKind kind = version >= kHardListsFrom ? kIdArrayHardPointer : kIdArraySoftPointer;
    walk.idList(self.descriptionIds_, kind);
    walk.idList(self.dimensionIds_, kind, kDimensionsFrom);
    walk.dwgStep(self, kWritesNothing, [](MoRcBarCut& cut, AcDbDwgFiler*) {
      if (cut.classVersion_ < kDimensionsFrom) cut.dimensionIds_ = std::make_unique<AcDbObjectIdArray>();
      return Acad::eOk;
    });
  });
  walk.dxfOnly([&] {
    walk.idList(self.descriptionIds_, kIdArrayHardPointer);
    walk.idList(self.dimensionIds_, kIdArrayHardPointer);
  });
  // The bar's geometry and the derived values, in DWG only.
  walk.dwgOnly([&] {
    walk.field(kBoolean, self.endPointsValid_, kNoGroup);
    walk.field(kDouble, self.diameter_, kNoGroup);
    FileChain(walk, self, &MoRcBarCut::viewVertices_);
    walk.when(version >= kDerivedFrom, [&] {
      FileChain(walk, self, &MoRcBarCut::modelVertices_);
      FilePoints(walk, self, &MoRcBarCut::crossingPoints_);
      walk.field(kBool, self.endFlags_[0], kNoGroup);
      walk.field(kBool, self.endFlags_[1], kNoGroup);
      walk.field(kDouble, self.unitFactor_, kNoGroup);
      walk.field(kDouble, self.drawnWidth_, kNoGroup);
      walk.field(kBoolean, self.erasedByView_, kNoGroup);
      walk.field(kBoolean, self.computed_, kNoGroup);
    });
    FileBarEnd(walk, self.barEnds_[0]);
    FileBarEnd(walk, self.barEnds_[1]);
    walk.field(kPoint, self.endPoints_[0], kNoGroup);
    walk.field(kPoint, self.endPoints_[1], kNoGroup);
    walk.field(kPoint, self.endPoints_[2], kNoGroup, kDerivedFrom);
    walk.field(kPoint, self.endPoints_[3], kNoGroup, kDerivedFrom);
    // A record before version 2: the model chain is the view chain, the far end points the
    // near ones.
    walk.dwgStep(self, kWritesNothing, [](MoRcBarCut& cut, AcDbDwgFiler*) {
      if (cut.classVersion_ >= kDerivedFrom) return Acad::eOk;
      cut.modelVertices_ = std::make_unique<MoRcBarVertexArray>(*cut.viewVertices_);
      cut.endPoints_[2] = cut.endPoints_[0];
      cut.endPoints_[3] = cut.endPoints_[1];
      return Acad::eOk;
    });
    walk.field(kFlagByte, self.shown_, kNoGroup, kShownFrom);
  });
  walk.dxfOnly([&] { walk.field(kClearingFlag, self.shown_, kShownCode); });
  walk.field(kClearingFlag, self.visible_, kVisibleCode, kVisibleFrom);
}

// ---- DWG ----

Acad::ErrorStatus MoRcBarCut::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  // The record carries the geometry of the current bar; a failed recompute writes what is
  // held.
  const_cast<MoRcBarCut*>(this)->recomputeForRecord();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  const FileLists lists(*this, filer->filerType());
  const KeptRecordWritten kept(*this, filer->filerType());
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarCut::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  if (const Acad::ErrorStatus status = fields.finish(); status != Acad::eOk) return status;
  if (classVersion_ < kDerivedFrom) {
    recomputeAtRecord();
  } else if (filer->filerType() == AcDb::kFileFiler) {
    // The geometry the record holds is what the cut drew when it was saved. DXF does not carry
    // it (a DXF read recomputes the cut once the file is read); the binary form's cut is
    // recomputed then too, so that one that cannot be recomputed gives what it gives from DXF
    // (recomputeAfterRead), and the drawing saves the same through either form. A record
    // without geometry, never computed, drew only the pictures it kept when it was saved (a cut
    // that could not be recomputed): they come beside the record, once it is read.
    acdbRequestReadCompleteNotice(this, &MoRcBarCut::recomputeAfterRead);
  }
  return Acad::eOk;
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarCut::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSubclassName);
  const FileLists lists(*this, filer->filerType());
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarCut::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (MoRcEntity::dxfInFields(filer) != Acad::eOk || !filer->atSubclassData(kSubclassName)) {
    return filer->filerStatus();
  }
  // Every field of the current version, in order, each from the object's own groups; the end
  // of them leaves the fields after it as they are, while the id lists read on.
  using rebar::filing::DxfFieldReader;
  DxfFieldReader fields(filer,
                        DxfFieldReader::InOrder{DxfFieldReader::OnOtherGroup::kDrop, /*ownGroupsOnly=*/true,
                                                DxfFieldReader::AtEnd::kReadOn},
                        static_cast<Adesk::Int32>(kClassVersion));
  fileFields(fields, *this);
  recomputeAtRecord();
  return Acad::eOk;
}

// MoRcBarRowVarReference: the DWG and DXF records, the plain row's fields followed by the shape
// part, listed once (fileShapePart): the shape version and the two guide-curve lists with their
// codes. A guide curve of shape version 1 is
// filed as its vertex points (read back as a simple open 3-D polyline), one of shape version 0
// as the polyline's own record in a byte block (DXF: one 310 chunk). Counts and byte counts
// read from a record never size an allocation: entries are appended as they arrive, and a
// damaged read leaves the row without guide curves rather than with lists of unequal length.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/AcDbResbuf.h"
#include "common/filing/DxfItems.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/RecordFields.h"
#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/row/RowRecordChecks.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarRowVarReference";
// The newest shape version this class reads.
constexpr Adesk::Int16 kNewestShapeVersion = 1;

// DXF group codes of the curves (the list gives those of the version and the codes).
constexpr int kFirstPointCountCode = 75;
constexpr int kSecondPointCountCode = 76;
constexpr int kFirstPointCode = 10;
constexpr int kSecondPointCode = 11;
constexpr int kFirstByteCountCode = 90;
constexpr int kSecondByteCountCode = 91;
constexpr int kBytesCode = 310;

using rebar::filing::Code;

// A new, empty polyline made through the platform's class object.
std::unique_ptr<AcDbPolyline> NewPolyline() {
  return std::unique_ptr<AcDbPolyline>(AcDbPolyline::cast(AcDbPolyline::desc()->create()));
}

// The entry at `index`, null past the list's end.
const AcDbCurve* EntryAt(const AcDbVoidPtrArray& curves, int index) {
  return index < curves.length() ? static_cast<const AcDbCurve*>(curves.at(index)) : nullptr;
}

// The vertex points a curve is filed with in shape version 1: a 3-D polyline's vertex
// positions (the first repeated when closed); a 2-D polyline's, which a row switched to 3-D
// curves may still hold, likewise in world coordinates; none for a null entry.
AcGePoint3dArray TrackPoints(const AcDbCurve* curve) {
  AcGePoint3dArray points;
  if (const auto* track = AcDb3dPolyline::cast(curve); track != nullptr) {
    Get3dPolylineVertices(track, points);
  } else if (const auto* polyline = AcDbPolyline::cast(curve); polyline != nullptr) {
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
      AcGePoint3d point;
      polyline->getPointAt(i, point);
      points.append(point);
    }
    if (polyline->isClosed() && !points.isEmpty()) points.append(points.first());
  }
  return points;
}

// A 3-D polyline of the points; a null entry for none.
AcDbCurve* TrackOf(const AcGePoint3dArray& points) {
  return points.isEmpty() ? nullptr : NewOpen3dPolyline(points);
}

// The polyline filed for an entry in shape version 0: the entry, or for a null entry (or one
// that is not a 2-D polyline) the row's path, or an empty polyline for a row without one.
const AcDbPolyline& FiledPolyline(const AcDbCurve* curve, const AcDbPolyline* path, const AcDbPolyline& empty) {
  if (const auto* polyline = AcDbPolyline::cast(curve); polyline != nullptr) return *polyline;
  return path != nullptr ? *path : empty;
}

// A polyline read from its own DWG form, every id in it null; null when the bytes do not read.
std::unique_ptr<AcDbPolyline> PolylineFromBytes(MoRcOwnerDeepCloneFiler& block, const std::uint8_t* bytes,
                                                std::size_t size) {
  block.writeBytes(bytes, size);
  block.seek(0, 0);
  std::unique_ptr<AcDbPolyline> polyline = NewPolyline();
  block.resetCounters();
  if (polyline == nullptr || polyline->dwgIn(&block) != Acad::eOk) return nullptr;
  return polyline;
}

}  // namespace

// The shape part in record order: kind, member, DXF group code. Each list is its codes (DWG: a
// count and UInt32 entries; DXF: a count group and Int16 entries), then its curves, one per code.
template <class Walk, class Row>
void MoRcBarRowVarReference::fileShapePart(Walk& walk, Row& row) {
  using namespace rebar::filing;
  // By group code the curves' groups are the record's own (readShapes); a step reads nothing.
  const auto nothing = [](auto&, AcDbDxfFiler*) { return Acad::eOk; };
  const auto firstDwgOut = [](const auto& self, AcDbDwgFiler* filer) {
    return self.writeCurves(filer, self.firstCodes_, self.firstCurves_);
  };
  const auto firstDwgIn = [](auto& self, AcDbDwgFiler* filer) {
    return self.readCurves(filer, self.firstCodes_.length(), self.firstCurves_);
  };
  const auto firstDxfOut = [](const auto& self, AcDbDxfFiler* filer) { return self.writeCurves(filer, true); };
  const auto secondDwgOut = [](const auto& self, AcDbDwgFiler* filer) {
    return self.writeCurves(filer, self.secondCodes_, self.secondCurves_);
  };
  const auto secondDwgIn = [](auto& self, AcDbDwgFiler* filer) {
    return self.readCurves(filer, self.secondCodes_.length(), self.secondCurves_);
  };
  const auto secondDxfOut = [](const auto& self, AcDbDxfFiler* filer) { return self.writeCurves(filer, false); };
  walk.version(kInt16, row.shapeVersion_, 70, kNewestShapeVersion);
  walk.countGroup(kInt16, row.firstCodes_, 71);
  walk.list(kUInt32Int16, row.firstCodes_, 72);
  walk.step(row, firstDwgOut, firstDwgIn, firstDxfOut, nothing);
  walk.countGroup(kInt16, row.secondCodes_, 73);
  walk.list(kUInt32Int16, row.secondCodes_, 74);
  walk.step(row, secondDwgOut, secondDwgIn, secondDxfOut, nothing);
}

// ---- DWG ----

Acad::ErrorStatus MoRcBarRowVarReference::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcBarRowReference::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileShapePart(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarRowVarReference::writeCurves(AcDbDwgFiler* filer, const AcArray<Adesk::Int32>& codes,
                                                      const AcDbVoidPtrArray& curves) const {
  const AcDbPolyline empty;
  for (int i = 0; i < codes.length(); ++i) {
    const AcDbCurve* curve = EntryAt(curves, i);
    if (shapeVersion_ > 0) {
      const AcGePoint3dArray points = TrackPoints(curve);
      filer->writeInt32(points.length());
      for (const AcGePoint3d& point : points) filer->writePoint3d(point);
      continue;
    }
    const AcDbPolyline& polyline = FiledPolyline(curve, path(), empty);
    MoRcOwnerDeepCloneFiler block(filer);
    block.resetCounters();
    polyline.dwgOut(&block);
    const std::vector<std::uint8_t>& bytes = block.bytes();
    filer->writeUInt32(static_cast<Adesk::UInt32>(bytes.size()));
    if (!bytes.empty()) filer->writeBytes(bytes.data(), bytes.size());
    filer->writeHardPointerId(polyline.layerId().isValid() ? polyline.layerId() : layerId());
    filer->writeHardPointerId(polyline.linetypeId().isValid() ? polyline.linetypeId() : linetypeId());
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowVarReference::dwgInFields(AcDbDwgFiler* filer) {
  clearBarShapes();
  if (const Acad::ErrorStatus status = MoRcBarRowReference::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer);
  fileShapePart(fields, *this);
  const Acad::ErrorStatus status = fields.finish();
  if (status != Acad::eOk) clearBarShapes();
  return status;
}

Acad::ErrorStatus MoRcBarRowVarReference::readCurves(AcDbDwgFiler* filer, int count, AcDbVoidPtrArray& curves) {
  for (int i = 0; i < count; ++i) {
    AcDbCurve* curve = nullptr;
    if (const Acad::ErrorStatus status = readCurve(filer, curve); status != Acad::eOk) return status;
    curves.append(curve);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowVarReference::readCurve(AcDbDwgFiler* filer, AcDbCurve*& curve) {
  curve = nullptr;
  if (shapeVersion_ > 0) {
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    AcGePoint3dArray points;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcGePoint3d point;
      if (filer->readPoint3d(&point) != Acad::eOk) return filer->filerStatus();
      points.append(point);
    }
    curve = TrackOf(points);
    return Acad::eOk;
  }
  // A byte count of 0, one larger than the stream holds, or bytes that do not read as a
  // polyline ask for a proxy; a negative count (2^31 and more) is a damaged record, and so is
  // a curve holding a value that is not finite.
  Adesk::UInt32 size = 0;
  if (filer->readUInt32(&size) != Acad::eOk) return filer->filerStatus();
  if (static_cast<Adesk::Int32>(size) < 0) {
    filer->setFilerStatus(Acad::eFilerError);
    return Acad::eFilerError;
  }
  if (size == 0 || !rebar::filing::ByteCountFits(filer, size)) return Acad::eMakeMeProxy;
  std::vector<std::uint8_t> bytes(size);
  if (filer->readBytes(bytes.data(), size) != Acad::eOk) return Acad::eMakeMeProxy;
  MoRcOwnerDeepCloneFiler block(filer);
  std::unique_ptr<AcDbPolyline> polyline = PolylineFromBytes(block, bytes.data(), bytes.size());
  if (polyline == nullptr) return row_filing::RefusePolylineNotRead(filer, block);
  if (const Acad::ErrorStatus status = row_filing::RefusePolylineNotFinite(filer, *polyline); status != Acad::eOk) {
    return status;
  }
  AcDbHardPointerId layer;
  filer->readHardPointerId(&layer);
  const AcDbObjectId curveLayer = layer.isValid() ? AcDbObjectId(layer) : layerId();
  if (curveLayer.isValid()) polyline->setLayer(curveLayer, /*doSubents=*/true, /*allowHidden=*/false);
  AcDbHardPointerId linetype;
  filer->readHardPointerId(&linetype);
  const AcDbObjectId curveLinetype = linetype.isValid() ? AcDbObjectId(linetype) : linetypeId();
  if (curveLinetype.isValid()) polyline->setLinetype(curveLinetype, /*doSubents=*/true);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  curve = polyline.release();
  return Acad::eOk;
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarRowVarReference::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcBarRowReference::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSubclassName);
  rebar::filing::DxfFieldWriter fields(filer);
  fileShapePart(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarRowVarReference::writeCurves(AcDbDxfFiler* filer, bool first) const {
  const AcArray<Adesk::Int32>& codes = first ? firstCodes_ : secondCodes_;
  const AcDbVoidPtrArray& curves = first ? firstCurves_ : secondCurves_;
  const int pointCountCode = first ? kFirstPointCountCode : kSecondPointCountCode;
  const int pointCode = first ? kFirstPointCode : kSecondPointCode;
  const int byteCountCode = first ? kFirstByteCountCode : kSecondByteCountCode;
  const AcDbPolyline empty;
  for (int i = 0; i < codes.length(); ++i) {
    const AcDbCurve* curve = EntryAt(curves, i);
    if (shapeVersion_ > 0) {
      const AcGePoint3dArray points = TrackPoints(curve);
      filer->writeInt16(Code(pointCountCode), static_cast<Adesk::Int16>(points.length()));
      for (const AcGePoint3d& point : points) filer->writePoint3d(Code(pointCode), point);
      continue;
    }
    MoRcOwnerDeepCloneFiler block(filer);
    block.resetCounters();
    FiledPolyline(curve, path(), empty).dwgOut(&block);
    const std::vector<std::uint8_t>& bytes = block.bytes();
    // One chunk carries at most what its 16-bit length can state; a longer curve would be
    // cut short without a word.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<short>::max())) {
      return filer->setError(Acad::eInvalidInput, L"\nError: guide curve %d too long for one binary chunk", i);
    }
    filer->writeInt32(Code(byteCountCode), static_cast<Adesk::Int32>(bytes.size()));
    filer->writeBinaryChunk(Code(kBytesCode),
                            ads_binary{static_cast<short>(bytes.size()),
                                       reinterpret_cast<char*>(const_cast<std::uint8_t*>(bytes.data()))});
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowVarReference::dxfInFields(AcDbDxfFiler* filer) {
  clearBarShapes();
  const Acad::ErrorStatus rowStatus = MoRcBarRowReference::dxfInFields(filer);
  // The plain row's failure is the record's, whatever follows it.
  if (rowStatus != Acad::eOk) return rowStatus;
  if (!filer->atSubclassData(kSubclassName)) return Acad::eBadDxfSequence;
  // A record without group 70 holds 2-D curves.
  shapeVersion_ = 0;
  Acad::ErrorStatus status = readShapes(filer);
  if (status == Acad::eOk) status = filer->filerStatus();
  if (status != Acad::eOk) {
    clearBarShapes();
    return status;
  }
  // Each list as long as the longer of its two parts: a curve without a code counts as a
  // filler, a code without a curve holds none.
  for (const auto& [codes, curves] : {std::pair{&firstCodes_, &firstCurves_}, std::pair{&secondCodes_, &secondCurves_}}) {
    while (codes->length() < curves->length()) codes->append(kFillerCode);
    while (curves->length() < codes->length()) curves->append(nullptr);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowVarReference::readShapes(AcDbDxfFiler* filer) {
  // The points of the curve being gathered for each list, with the count it was announced with.
  struct Track {
    Adesk::Int32 count = 0;
    AcGePoint3dArray points;
  };
  Track firstTrack;
  Track secondTrack;
  // A point group adds to its list's track until the track is complete, which stores it.
  const auto addPoint = [](Track& track, const resbuf& item, AcDbVoidPtrArray& curves) {
    if (track.points.length() >= track.count) return;
    track.points.append(AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]));
    if (track.points.length() == track.count) curves.append(NewOpen3dPolyline(track.points));
  };
  // A point count starts the list's next track; a count of 0 is an entry without a curve.
  const auto startTrack = [](Track& track, const resbuf& item, AcDbVoidPtrArray& curves) {
    track.count = item.resval.rint;
    track.points.setLogicalLength(0);
    if (track.count <= 0) curves.append(nullptr);
  };
  // The version and the codes are the list's; the curves' groups are taken here.
  rebar::filing::DxfFieldReader fields(filer);
  resbuf item{};
  while (NextOwnDxfGroup(filer, item)) {
    if (fields.take(item, [this](auto& walk) { fileShapePart(walk, *this); })) {
      if (fields.stopped()) return fields.status();
      continue;
    }
    switch (item.restype) {
      case kFirstPointCountCode: startTrack(firstTrack, item, firstCurves_); break;
      case kSecondPointCountCode: startTrack(secondTrack, item, secondCurves_); break;
      case kFirstPointCode: addPoint(firstTrack, item, firstCurves_); break;
      case kSecondPointCode: addPoint(secondTrack, item, secondCurves_); break;
      case kFirstByteCountCode:
      case kSecondByteCountCode: {
        AcDbCurve* curve = nullptr;
        if (const Acad::ErrorStatus status = readCurve(filer, item.resval.rlong, curve); status != Acad::eOk) {
          return status;
        }
        (item.restype == kFirstByteCountCode ? firstCurves_ : secondCurves_).append(curve);
        break;
      }
      default: filer->pushBackItem(); return Acad::eInvalidDxfCode;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowVarReference::readCurve(AcDbDxfFiler* filer, Adesk::Int32 size, AcDbCurve*& curve) {
  curve = nullptr;
  if (size < 0) {
    return filer->setError(Acad::eFilerError, L"a guide curve of the bar row has a byte count of %d (groups 90, 91)",
                           static_cast<int>(size));
  }
  resbuf item{};
  if (filer->atEndOfObject() || filer->readItem(&item) != Acad::eOk) {
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eBadDxfSequence;
  }
  if (item.restype != kBytesCode) {
    filer->pushBackItem();
    return Acad::eBadDxfSequence;
  }
  // A byte count of 0, or a chunk of another length, asks for a proxy; a negative count, or a
  // curve holding a value that is not finite, is a damaged record.
  const ads_binary& chunk = item.resval.rbinary;
  if (size == 0 || chunk.clen != size || chunk.buf == nullptr) return Acad::eMakeMeProxy;
  MoRcOwnerDeepCloneFiler block(filer);
  std::unique_ptr<AcDbPolyline> polyline =
      PolylineFromBytes(block, reinterpret_cast<const std::uint8_t*>(chunk.buf), static_cast<std::size_t>(size));
  if (polyline == nullptr) return row_filing::RefusePolylineNotRead(filer, block, L"guide curve");
  if (const Acad::ErrorStatus status = row_filing::RefusePolylineNotFinite(filer, *polyline, L"guide curve");
      status != Acad::eOk) {
    return status;
  }
  curve = polyline.release();
  return Acad::eOk;
}

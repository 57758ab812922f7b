// The common record of the descriptions, listed once (fileFields) and run by the four walkers.
//
// DWG, after the platform entity's fields: the rows' block, Int32 23, Int32 version (4; a newer
// record is kept as a proxy once the rows are read), hard pointers to the text style and the
// second id, Point3d position, Vector3d UCS X axis, text direction and label height vector,
// Double width factor and label gap, Int32 base segments with a Point3d pair each, Boolean base
// lines, Boolean vertical base lines (from version 4), the leader nodes' block.
// DXF "MoShDescription": 70 23, 71 4 (read, not checked), the rows' block, 340 text style,
// 341 second id, 10 position, 11 UCS X axis, 12 text direction, 13 label height vector, 40 width
// factor, 41 label gap, 72 base segments with a 14/15 pair each, 73 base lines (1 on), the
// leader nodes' block. The vertical flag is not in the DXF record.
#include <cmath>

#include "common/base/ClassHeader.h"
#include "common/filing/DxfItems.h"
#include "common/filing/ExpectedGroup.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/RecordBase.h"
#include "description/entities/MoShDescription.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

using namespace rebar::filing;

// The description's record follows the platform entity's fields in DWG and the system entity's
// in DXF. The first failed DWG read ends it; the DXF groups come in a fixed order, a group of
// another code refused with the code expected, a filer's failure standing before the walk's.
constexpr Record<AcDbEntity, MoShEntity> kRecord{{
    .subclass = MoShDescription::kDxfSubclass,
    .checks = {.dxfOut = OpenCheck::kNone, .dxfIn = OpenCheck::kNone},
    .dwgFailure = DwgFieldReader::OnFailure::kStop,
    .dxfReading = DxfReading::kInOrder,
    .inOrder = kExpectingOrder,
    .dxfAnswer = DxfAnswer::kFilerFailureFirst,
}};

// The base-lines flag: a Boolean in DWG; in DXF a 16-bit 0 or 1, on only for 1.
struct BaseLinesKind : rebar::filing::FlagKind {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt16(rebar::filing::Code(code), member ? 1 : 0);
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = item.resval.rint == 1;
  }
};
constexpr BaseLinesKind kBaseLines{};

// A text direction that is not finite reads as the X axis.
void FiniteDirection(AcGeVector3d& direction) {
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z)) {
    direction = AcGeVector3d::kXAxis;
  }
}

}  // namespace

template <class Walk, class Self>
void MoShDescription::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  Adesk::Int32 version = kClassVersion;  // the readers take the record's
  std::int64_t segmentCount = self.layout_.geometryCount();
  auto rows = [&] { walk.record(self.rows_); };
  walk.dwgOnly(rows);
  walk.constant(kInt32Int16, kClassHeaderMark, 70);
  walk.version(kInt32Int16, version, 71, kClassVersion, VersionGroups::kEvery, NewerVersion::kStoredReadInDxf);
  walk.dxfOnly(rows);
  walk.field(kHardPointer, self.textStyleId_, 340);
  walk.field(kHardPointer, self.secondId_, 341);
  walk.field(kPoint, self.position_, 10);
  walk.field(kVector, self.ucsXAxis_, 11);
  walk.field(kVector, self.textDirection_, 12, kAlways, FiniteDirection);
  walk.field(kVector, self.textSizeVector_, 13);
  walk.field(kDouble, self.widthFactor_, 40);
  walk.field(kDouble, self.labelGap_, 41);
  walk.field(kInt32Int16, segmentCount, 72);
  walk.step(
      self, [](auto& d, AcDbDwgFiler* filer) { return d.dwgOutBaseSegments(filer); },
      [&segmentCount](auto& d, AcDbDwgFiler* filer) { return d.dwgInBaseSegments(filer, segmentCount); },
      [](auto& d, AcDbDxfFiler* filer) { return d.dxfOutBaseSegments(filer); },
      [&segmentCount](auto& d, AcDbDxfFiler* filer) { return d.dxfInBaseSegments(filer, segmentCount); });
  walk.field(kBaseLines, self.baseLines_, 73);
  walk.dwgOnly([&] { walk.field(kFlag, self.verticalBaseLines_, 0, 4); });
  walk.record(self.leaderNodes_);
}

Acad::ErrorStatus MoShDescription::dwgOutBaseSegments(AcDbDwgFiler* filer) const {
  for (int i = 0; i < layout_.geometryCount(); ++i) {
    filer->writePoint3d(layout_.geometryAt(i)->startPoint());
    filer->writePoint3d(layout_.geometryAt(i)->endPoint());
  }
  return filer->filerStatus();
}

// Each pair becomes segment i of the layout; the first failed read ends the segments.
Acad::ErrorStatus MoShDescription::dwgInBaseSegments(AcDbDwgFiler* filer, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    AcGePoint3d start, end;
    filer->readPoint3d(&start);
    if (filer->readPoint3d(&end) != Acad::eOk) return filer->filerStatus();
    layout_.setGeometryAt(static_cast<int>(i), std::make_unique<AcGeLineSeg3d>(start, end));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShDescription::dxfOutBaseSegments(AcDbDxfFiler* filer) const {
  for (int i = 0; i < layout_.geometryCount(); ++i) {
    filer->writePoint3d(rebar::filing::Code(14), layout_.geometryAt(i)->startPoint());
    filer->writePoint3d(rebar::filing::Code(15), layout_.geometryAt(i)->endPoint());
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoShDescription::dxfInBaseSegments(AcDbDxfFiler* filer, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    resbuf start{}, end{};
    if (const Acad::ErrorStatus status = rebar::filing::ReadExpectedGroup(filer, 14, start); status != Acad::eOk) {
      return status;
    }
    const AcGePoint3d from = rebar::filing::PointOf(start);
    if (const Acad::ErrorStatus status = rebar::filing::ReadExpectedGroup(filer, 15, end); status != Acad::eOk) {
      return status;
    }
    layout_.setGeometryAt(static_cast<int>(i),
                          std::make_unique<AcGeLineSeg3d>(from, rebar::filing::PointOf(end)));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShDescription::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoShDescription::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoShDescription::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }

Acad::ErrorStatus MoShDescription::dxfInFields(AcDbDxfFiler* filer) { return kRecord.dxfIn(*this, filer); }

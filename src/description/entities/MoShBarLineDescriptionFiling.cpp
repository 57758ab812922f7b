// The line description's own block, listed once (fileFields) and run by the four walkers, after
// the bar description's record: Int16 23 (read and not looked at), Int16 class version (3; a
// newer one is kept as a proxy, and so is one below 1, which no program wrote), then
//   version 3:     Vector3d line vector, Vector3d offset direction, Double line distance,
//                  Vector3d bubble offset, Vector3d text offset;
//   versions 1, 2: the old line block (below), converted (DWG only);
// then Double extension overshoot, Boolean show distance, and from version 2 the hard pointer
// to the line layer and the four Int32 colours (text, line, marks, extension lines). A record is
// always written in version 3. A vector or a length read that is not finite is taken as zero.
// DXF "MoShBarLineDescription": 70 23, 71 version (3; an older one, which only DWG files hold,
// and a newer one are kept as a proxy), 10 line vector, 11 offset direction, 40 line distance,
// 12 bubble offset, 13 text offset, 41 overshoot, 290 show distance, 340 line layer, 90 to 93
// the colours. A record without the marker (the bar description's data alone, as other
// programs write it) reads, and the block keeps its values.
#include "description/entities/DescriptionBlockFiling.h"
#include "description/entities/DescriptionVectors.h"
#include "description/entities/MoShBarLineDescription.h"

namespace {

using rebar::description::kFiniteOrZero;

constexpr rebar::filing::Record<MoShBarDescription> kRecord{
    rebar::description::kDescriptionBlockRules.withSubclass(L"MoShBarLineDescription")};
// The version of the old line block.
constexpr Adesk::Int16 kOldBlockBefore = 3;
// The first version that files the line layer and the colours.
constexpr Adesk::Int32 kLayerAndColoursFrom = 2;

}  // namespace

template <class Walk, class Self>
void MoShBarLineDescription::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  rebar::description::FileDescriptionBlock(walk, kClassVersion, [&](Adesk::Int16 version) {
    walk.step(
        self, [](auto&, AcDbDwgFiler*) { return Acad::eOk; },
        [&version](auto&, AcDbDwgFiler*) { return version < 1 ? Acad::eMakeMeProxy : Acad::eOk; },
        [](auto&, AcDbDxfFiler*) { return Acad::eOk; },
        [&version](auto&, AcDbDxfFiler*) { return version < kOldBlockBefore ? Acad::eMakeMeProxy : Acad::eOk; });
    walk.when(version >= kOldBlockBefore, [&] {
      walk.field(kVector, self.lineVector_, 10, kAlways, kFiniteOrZero);
      walk.field(kVector, self.offsetDirection_, 11, kAlways, kFiniteOrZero);
      walk.field(kDouble, self.lineDistance_, 40, kAlways, kFiniteOrZero);
      walk.field(kVector, self.bubbleOffset_, 12, kAlways, kFiniteOrZero);
      walk.field(kVector, self.textOffset_, 13, kAlways, kFiniteOrZero);
    });
    walk.when(version < kOldBlockBefore, [&] {
      walk.dwgStep(
          self, [](auto&, AcDbDwgFiler*) { return Acad::eOk; },
          [](auto& d, AcDbDwgFiler* filer) { return d.dwgInOldLineBlock(filer); });
    });
    walk.field(kDouble, self.extensionOvershoot_, 41, kAlways, kFiniteOrZero);
    walk.field(kFlag, self.showDistance_, 290);
    walk.field(kHardPointer, self.lineLayerId_, 340, kLayerAndColoursFrom);
    walk.field(kInt32, self.textColor_, 90, kLayerAndColoursFrom);
    walk.field(kInt32, self.lineColor_, 91, kLayerAndColoursFrom);
    walk.field(kInt32, self.markColor_, 92, kLayerAndColoursFrom);
    walk.field(kInt32, self.extensionColor_, 93, kLayerAndColoursFrom);
  });
}

// The old block: Vector3d a and b (the run's two ends relative to the insertion point), Vector3d
// k (from the line toward the run), Double d1 (the line's distance), Double d2 (not used). The
// insertion point moves to the run's start, and the bubble, kept where it was drawn, stands one
// radius beyond the line.
Acad::ErrorStatus MoShBarLineDescription::dwgInOldLineBlock(AcDbDwgFiler* filer) {
  AcGeVector3d a, b, k;
  double distance = 0.0;
  double unused = 0.0;
  if (filer->readVector3d(&a) != Acad::eOk || filer->readVector3d(&b) != Acad::eOk ||
      filer->readVector3d(&k) != Acad::eOk || filer->readDouble(&distance) != Acad::eOk ||
      filer->readDouble(&unused) != Acad::eOk) {
    return filer->filerStatus();
  }
  if (!IsFinite(a) || !IsFinite(b) || !IsFinite(k) || !std::isfinite(distance)) return Acad::eOk;
  setInsertionPoint(position() + a + k * distance);
  lineVector_ = b - a;
  offsetDirection_ = -k;
  lineDistance_ = distance;
  textOffset_ = AcGeVector3d();
  bubbleOffset_ = -a - k * distance + offsetDirection_ * bubbleRadius();
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarLineDescription::dwgOutFields(AcDbDwgFiler* filer) const {
  return kRecord.dwgOut(*this, filer);
}

Acad::ErrorStatus MoShBarLineDescription::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoShBarLineDescription::dxfOutFields(AcDbDxfFiler* filer) const {
  return kRecord.dxfOut(*this, filer);
}

Acad::ErrorStatus MoShBarLineDescription::dxfInFields(AcDbDxfFiler* filer) { return kRecord.dxfIn(*this, filer); }

// The side description's own block, listed once (fileFields) and run by the four walkers, after
// the bar description's record: Int16 23 (read and not looked at), Int16 class version (2; a
// newer one is kept as a proxy, every other is read), Vector3d first limit, Vector3d second
// limit, Vector3d leader direction, Double first leg length, Double second leg length. A vector
// or a length read that is not finite is taken as zero.
// DXF "MoShBarSideDescription": 70 23, 71 version, 10 first limit, 11 second limit, 12 leader
// direction, 40 and 41 the leg lengths. A record without the marker (the bar description's data
// alone, as other programs write it) reads, and the block keeps its values.
#include "description/entities/DescriptionBlockFiling.h"
#include "description/entities/DescriptionVectors.h"
#include "description/entities/MoShBarSideDescription.h"

namespace {

using rebar::description::kFiniteOrZero;

constexpr rebar::filing::Record<MoShBarDescription> kRecord{
    rebar::description::kDescriptionBlockRules.withSubclass(L"MoShBarSideDescription")};

}  // namespace

template <class Walk, class Self>
void MoShBarSideDescription::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  rebar::description::FileDescriptionBlock(walk, kClassVersion, [&](Adesk::Int16) {
    walk.field(kVector, self.firstLimit_, 10, kAlways, kFiniteOrZero);
    walk.field(kVector, self.secondLimit_, 11, kAlways, kFiniteOrZero);
    walk.field(kVector, self.leaderDirection_, 12, kAlways, kFiniteOrZero);
    walk.field(kDouble, self.firstLeaderLength_, 40, kAlways, kFiniteOrZero);
    walk.field(kDouble, self.secondLeaderLength_, 41, kAlways, kFiniteOrZero);
  });
}

Acad::ErrorStatus MoShBarSideDescription::dwgOutFields(AcDbDwgFiler* filer) const {
  return kRecord.dwgOut(*this, filer);
}

Acad::ErrorStatus MoShBarSideDescription::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoShBarSideDescription::dxfOutFields(AcDbDxfFiler* filer) const {
  return kRecord.dxfOut(*this, filer);
}

Acad::ErrorStatus MoShBarSideDescription::dxfInFields(AcDbDxfFiler* filer) { return kRecord.dxfIn(*this, filer); }

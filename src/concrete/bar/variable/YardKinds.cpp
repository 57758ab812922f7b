// The yard definition of the source's kind.
#include "concrete/bar/variable/YardKinds.h"

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpring.h"

namespace {

// The values of the source that the variable ring and spring take over.
struct SourceValues {
  // The steel text is joined again because the ring and spring constructors take it as one
  // argument. The remaining members are filled through the getters' out-parameters, so their
  // initializers are only starting values.
  explicit SourceValues(const MoRcBarDefinition& source) : steelText(JoinedSteelText(source)) {
    source.getEnds(firstEnd, secondEnd);
    source.getDirections(&firstDirection, &secondDirection, &firstDirectionValue, &secondDirectionValue);
    source.getValueTriple(&totalStep, &endStep, &segmentStep);
    source.getShortPair(&segmentRounding, &surplusMode);
  }
  std::wstring steelText;
  BarEnd firstEnd;
  BarEnd secondEnd;
  AcGeVector3d firstDirection;
  AcGeVector3d secondDirection;
  double firstDirectionValue = 0.0;
  double secondDirectionValue = 0.0;
  double totalStep = 0.0;
  double endStep = 0.0;
  double segmentStep = 0.0;
  Adesk::Int32 segmentRounding = -1;
  Adesk::Int32 surplusMode = 0;
};

// The ring values of a ring source.
struct RingValues {
  // A spring is passed here as well as a ring, so both kinds read their ring values through the
  // same calls.
  explicit RingValues(const MoRcBarDefinitionRing& ring)
      : ringDiameter(ring.ringDiameter()), rotation(ring.value4()), sweep(ring.value5()) {
    ring.getRingParams(&fitDiameter, &ringFlag, &ringValue1, &ringValue2);
  }
  double ringDiameter;
  double rotation;
  double sweep;
  Adesk::Int32 fitDiameter = 0;
  Adesk::Int32 ringFlag = 0;
  double ringValue1 = 0.0;
  double ringValue2 = 0.0;
};

// The pointers to the ends and the steel text lead into the local `v`, which is gone on return, so
// they are good only during the constructor call. Rotation, sweep, ringFlag and ringValue2 are
// read but not passed on for a spring.
std::unique_ptr<MoRcBarYardDefinition> YardSpring(const MoRcBarDefinitionSpring& spring, const wchar_t* itemKey) {
  const SourceValues v(spring);
  const RingValues r(spring);
  return std::make_unique<MoRcBarYardDefinitionSpring>(
      &spring.pitches(), &spring.partLengths(), spring.coordSystem(), r.ringDiameter, r.fitDiameter, v.firstDirection,
      v.secondDirection, r.ringValue1, &v.firstEnd, &v.secondEnd, v.firstDirectionValue, v.secondDirectionValue,
      spring.diameter(), v.steelText.c_str(), v.totalStep, v.endStep, v.segmentStep, itemKey, spring.shapeNumber(),
      AcDbObjectId(), spring.shapeCode(), spring.shapeFlag(), v.segmentRounding, v.surplusMode, spring.name(),
      spring.minBendFactorThin(), spring.minBendFactorThick());
}

// Unlike the spring, the ring gets default vectors in place of the source's directions, while the
// two direction values are still handed over. Note the argument order: ringFlag stands before
// fitDiameter and ringValue2 before ringValue1, the reverse of getRingParams. Each pair shares a
// type, so the compiler would accept a swap.
std::unique_ptr<MoRcBarYardDefinition> YardRing(const MoRcBarDefinitionRing& ring, const wchar_t* itemKey) {
  const SourceValues v(ring);
  const RingValues r(ring);
  return std::make_unique<MoRcBarYardDefinitionRing>(
      r.ringDiameter, ring.coordSystem(), r.rotation, r.sweep, r.ringFlag, r.fitDiameter, &v.firstEnd, &v.secondEnd,
      r.ringValue2, r.ringValue1, AcGeVector3d(), AcGeVector3d(), v.firstDirectionValue, v.secondDirectionValue,
      ring.diameter(), v.steelText.c_str(), v.totalStep, v.endStep, v.segmentStep, itemKey, ring.shapeNumber(),
      AcDbObjectId(), ring.shapeCode(), ring.shapeFlag(), v.segmentRounding, v.surplusMode, ring.name(),
      ring.minBendFactorThin(), ring.minBendFactorThick());
}

}  // namespace

// The comma is written even when a part is absent, which keeps the two parts apart: "A" and "B"
// give "A,B", "A" and null give "A,", two nulls give ",". The null tests are needed because a
// std::wstring must not be built from a null pointer.
std::wstring JoinedSteelText(const MoRcBarDefinition& source) {
  const wchar_t* first = source.firstText();
  const wchar_t* second = source.secondText();
  std::wstring joined = first != nullptr ? first : L"";
  joined += L',';
  joined += second != nullptr ? second : L"";
  return joined;
}

// The spring must be tested before the ring: a spring also passes as a ring, so the other order
// would turn it into a variable ring and lose its pitches and part lengths. The caller owns the
// result and links it to its base, as MakeVariableBarDefinitions does before posting.
std::unique_ptr<MoRcBarYardDefinition> MakeYardOfKind(const MoRcBarDefinition& source, const wchar_t* itemKey) {
  if (const auto* spring = dynamic_cast<const MoRcBarDefinitionSpring*>(&source)) return YardSpring(*spring, itemKey);
  if (const auto* ring = dynamic_cast<const MoRcBarDefinitionRing*>(&source)) return YardRing(*ring, itemKey);
  // From here on the class test is enough, since these constructors take the source as a plain
  // definition and need no cast.
  if (source.isKindOf(MoRcBarDefinitionBinder::desc())) {
    return std::make_unique<MoRcBarYardDefinitionBinder>(source, itemKey);
  }
  if (source.isKindOf(MoRcBarDefinitionSpatial::desc())) {
    return std::make_unique<MoRcBarYardDefinitionSpatial>(source, itemKey);
  }
  return std::make_unique<MoRcBarYardDefinition>(source, itemKey);
}

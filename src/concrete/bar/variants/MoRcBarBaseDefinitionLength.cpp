// MoRcBarBaseDefinition: the length of the whole set. The members are collected from the
// placed bars of the formworks, each member's length is multiplied by its bars in each
// formwork and that formwork's multiplier, and the factor is applied when it is above 1 or
// within 0.001 of 1. Nothing is kept between two calls: every call walks the drawing again.
//
// The set length opens what the running command holds open for write through a notify open, and counts every
// member's bars in every formwork in one walk over the placed bars (the same numbers as CountYardBarsInFormwork);
// nothing is kept between two calls.
#include <cmath>
#include <cstddef>
#include <cwchar>
#include <map>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/status/MaskCodes.h"
#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "common/database/OpenForReadOrNotify.h"

namespace {

constexpr int kPlacedBarCount = 5;

// Every formwork among the entities of model space.
AcDbObjectIdArray ModelSpaceFormworks() { return BarDefinitionUsersOf().modelSpaceFormworks(); }

// The placed bars of a formwork; false when it does not open.
bool PlacedBarsOf(AcDbObjectId formworkId, AcDbObjectIdArray& bars, double* multiplier = nullptr) {
  return BarDefinitionUsersOf().placedBarsOfFormwork(formworkId, bars, multiplier);
}

// One placed bar's contribution: its definition and its bar count (a row's bars).
struct PlacedBar {
  AcDbObjectId definition;
  AcDbObjectId layer;
  Adesk::Int32 bars = 0;
};

bool ReadPlacedBar(AcDbObjectId barId, PlacedBar& out) {
  return BarDefinitionUsersOf().readPlacedBar(barId, out.definition, out.layer, out.bars);
}

void WriteNumber(wchar_t* buffer, double value) {
  std::swprintf(buffer, MoRcBarDefinition::kPropertyTextCapacity, L"%f", value);
}

// The members of the set among the definitions that the formworks' placed bars use, added to
// `members` in the order they are met.
void CollectMembers(AcDbObjectId baseId, const AcDbObjectIdArray& formworks, AcDbObjectIdArray& members) {
  for (int f = 0; f < formworks.length(); ++f) {
    AcDbObjectIdArray bars;
    if (!PlacedBarsOf(formworks[f], bars)) continue;
    for (int b = 0; b < bars.length(); ++b) {
      PlacedBar bar;
      if (!ReadPlacedBar(bars[b], bar) || members.contains(bar.definition)) continue;
      OpenedObject<MoRcBarYardDefinition> member;
      if (OpenForReadOrNotify(member, bar.definition) != Acad::eOk) continue;
      if (member->baseDefinitionId() == baseId) members.append(bar.definition);
    }
  }
}

}  // namespace

Adesk::Int32 CountYardBarsInFormwork(AcDbObjectId formworkId, const AcDbObjectIdArray& layers, AcDbObjectId yardId) {
  AcDbObjectIdArray bars;
  if (!PlacedBarsOf(formworkId, bars)) return 0;
  Adesk::Int32 count = 0;
  for (int b = 0; b < bars.length(); ++b) {
    PlacedBar bar;
    if (!ReadPlacedBar(bars[b], bar)) continue;
    if (!layers.isEmpty() && !layers.contains(bar.layer)) continue;
    if (bar.definition == yardId) count += bar.bars;
  }
  return count;
}

void MoRcBarBaseDefinition::collectYards(const AcDbObjectIdArray& formworks) {
  AcDbObjectIdArray members = yardIds_ != nullptr ? *yardIds_ : AcDbObjectIdArray();
  const int before = members.length();
  CollectMembers(objectId(), formworks, members);
  if (members.length() == before && yardIds_ != nullptr) return;
  if (members.isEmpty() && yardIds_ == nullptr) return;
  if (!objectId().isNull()) assertWriteEnabled();
  yardIds_ = std::make_unique<AcDbObjectIdArray>(members);
}

void MoRcBarBaseDefinition::refreshCounts() {
  if (yardIds_ == nullptr || yardCounts_ == nullptr) return;
  if (!objectId().isNull()) assertWriteEnabled();
  auto counts = std::make_unique<AcArray<Adesk::Int32>>();
  for (int i = 0; i < yardIds_->length(); ++i) {
    OpenedObject<MoRcBarDefinition> member;
    if (OpenForReadOrNotify(member, yardIds_->at(i)) != Acad::eOk) continue;
    double bars = 0.0;
    member->sumOverOwners(kPlacedBarCount, &bars, nullptr);
    counts->append(static_cast<Adesk::Int32>(std::lround(bars)));
  }
  yardCounts_ = std::move(counts);
}

// The sum over the members and formworks of length x bars x multiplier. The bars of every
// member in every formwork come from one walk over the formworks' placed bars, the same
// numbers CountYardBarsInFormwork gives one by one.
static double SetLength(const AcDbObjectIdArray& members, const AcDbObjectIdArray& formworks, Adesk::Boolean rounded,
                        Adesk::Boolean withEnds) {
  std::vector<double> multipliers(static_cast<std::size_t>(formworks.length()), 0.0);
  std::vector<bool> opened(static_cast<std::size_t>(formworks.length()), false);
  std::vector<std::map<AcDbObjectId, Adesk::Int32>> barsIn(static_cast<std::size_t>(formworks.length()));
  for (int f = 0; f < formworks.length(); ++f) {
    const auto index = static_cast<std::size_t>(f);
    AcDbObjectIdArray bars;
    if (!PlacedBarsOf(formworks[f], bars, &multipliers[index])) continue;
    opened[index] = true;
    for (int b = 0; b < bars.length(); ++b) {
      PlacedBar bar;
      if (ReadPlacedBar(bars[b], bar)) barsIn[index][bar.definition] += bar.bars;
    }
  }
  double total = 0.0;
  for (int y = 0; y < members.length(); ++y) {
    OpenedObject<MoRcBarDefinition> member;
    if (OpenForReadOrNotify(member, members[y]) != Acad::eOk) continue;
    const double memberLength = member->length(rounded, withEnds, /*oneVariant=*/Adesk::kFalse, 0);
    member.close();
    for (int f = 0; f < formworks.length(); ++f) {
      const auto index = static_cast<std::size_t>(f);
      if (!opened[index]) continue;
      const auto found = barsIn[index].find(members[y]);
      const Adesk::Int32 bars = found != barsIn[index].end() ? found->second : 0;
      total += memberLength * bars * multipliers[index];
    }
  }
  return total;
}

double MoRcBarBaseDefinition::totalLength(AcDbObjectIdArray formworks, Adesk::Boolean rounded,
                                          Adesk::Boolean withEnds) {
  // The lists are rebuilt in the record only while the base may be changed; the length is
  // the same either way.
  AcDbObjectIdArray members = yardIds_ != nullptr ? *yardIds_ : AcDbObjectIdArray();
  bool haveCounts = yardCounts_ != nullptr;
  if (objectId().isNull() || isWriteEnabled()) {
    collectYards(formworks);
    refreshCounts();
    if (yardIds_ != nullptr) members = *yardIds_;
    haveCounts = yardCounts_ != nullptr;
  } else {
    CollectMembers(objectId(), formworks, members);
  }
  if (members.isEmpty() || !haveCounts) return 0.0;
  double total = SetLength(members, formworks, rounded, withEnds);
  if (factor_ > 1.0 || std::fabs(factor_ - 1.0) < kFactorTolerance) total *= factor_;
  return total;
}

double MoRcBarBaseDefinition::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean,
                                     int) const {
  const AcDbObjectIdArray formworks = ModelSpaceFormworks();
  AcDbObjectIdArray members = yardIds_ != nullptr ? *yardIds_ : AcDbObjectIdArray();
  CollectMembers(objectId(), formworks, members);
  if (members.isEmpty() || yardCounts_ == nullptr) return 0.0;
  double total = SetLength(members, formworks, rounded, withEnds);
  if (factor_ > 1.0 || std::fabs(factor_ - 1.0) < kFactorTolerance) total *= factor_;
  return total;
}

int MoRcBarBaseDefinition::getPropertyText(int code, wchar_t** text) {
  if (code != kMaskLength) return MoRcBarDefinition::getPropertyText(code, text);
  if (text == nullptr || *text == nullptr) return Acad::eInvalidInput;
  WriteNumber(*text, length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0));
  return Acad::eOk;
}

int MoRcBarBaseDefinition::getPropertyTextList(AcDbObjectIdArray formworks, int code, wchar_t** text) {
  if (code != kMaskLength) return MoRcBarDefinition::getPropertyText(code, text);
  if (text == nullptr || *text == nullptr) return Acad::eInvalidInput;
  WriteNumber(*text, totalLength(formworks, /*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue));
  return Acad::eOk;
}

Adesk::Boolean MoRcBarBaseDefinition::getMatchTransform(const MoRcBarDefinition* other, AcGeMatrix3d* out) const {
  if (out != nullptr) *out = AcGeMatrix3d::kIdentity;
  if (other == nullptr) return Adesk::kFalse;
  if (std::fabs(diameter_ - other->diameter()) > 1e-10) return Adesk::kFalse;
  const double own = length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0);
  const double theirs = other->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0);
  if (std::fabs(own - theirs) > 1e-10) return Adesk::kFalse;
  const wchar_t* ownGrade = firstText() != nullptr ? firstText() : L"";
  const wchar_t* theirGrade = other->firstText() != nullptr ? other->firstText() : L"";
  return std::wcscmp(ownGrade, theirGrade) == 0 ? Adesk::kTrue : Adesk::kFalse;
}

// The bubble creator: gathering the cuts of one new description and creating it.
#include "description/commands/manual/BubbleCreator.h"

#include <memory>

#include "common/database/OpenedObject.h"
#include "common/status/MessageNumbers.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbEntity.h"
#include "description/commands/manual/PickedCuts.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionJig.h"
#include "description/scout/BarCutScout.h"
#include "interfaces/DescriptionDialogs.h"

namespace {

// Collects the cuts for one new description and creates it by dragging. Three arrays run in step:
// the same index in cuts_, leaderEnds_ and positions_ belongs to one pick, so whatever adds or
// removes an entry must do so in all three. Picked cuts come in through addCut, and addWindowCuts
// then derives further leader ends from the first pick. create drops repeated picks, runs the jig
// and keeps the new id; after it has succeeded once, further calls are refused. SplitMask also
// serves the other description commands.
constexpr const wchar_t* kBubbleMask = L"&I";

}  // namespace

MaskRows SplitMask(const wchar_t* mask) {
  MaskRows rows;
  const std::wstring text = mask != nullptr ? mask : L"";
  // Only the first backslash separates the rows: a\b\c gives "a" and "b\c". Without one the whole
  // text is the first row, and a null mask gives two empty rows.
  const std::size_t backslash = text.find(L'\\');
  if (backslash == std::wstring::npos) {
    rows.first = text;
  } else {
    rows.first = text.substr(0, backslash);
    rows.second = text.substr(backslash + 1);
  }
  return rows;
}

bool CBubbleCreator::addCut(AcDbObjectId cut, const AcGePoint3d& leaderEnd, int position) {
  // The pair of cut and position identifies a pick, so positions 2 and 3 of one row cut are two
  // entries, while position 2 given twice is one. A repeat still counts as success.
  if (ContainsPair(cuts_, positions_, cut, position)) return true;
  cuts_.append(cut);
  leaderEnds_.append(leaderEnd);
  positions_.append(position);
  return true;
}

bool CBubbleCreator::addCuts(AcDbObjectId cut, const AcGePoint3dArray& leaderEnds, const AcArray<int>& positions) {
  // Stops at the shorter list, so a leader end without a position is ignored.
  for (int i = 0; i < leaderEnds.length() && i < positions.length(); ++i) addCut(cut, leaderEnds[i], positions[i]);
  return true;
}

bool CBubbleCreator::firstPick(AcGePoint3d& point, int& position) const {
  if (leaderEnds_.isEmpty() || positions_.isEmpty()) return false;
  point = leaderEnds_[0];
  position = positions_[0];
  return true;
}

bool CBubbleCreator::firstBarTransform(AcGeMatrix3d& transform) const {
  if (cuts_.isEmpty()) return false;
  const CBarCutScout scout(cuts_[0]);
  // positions_[0] exists whenever cuts_ is not empty, because the arrays grow and shrink together.
  return scout.barTransform(transform, positions_[0]);
}

bool CBubbleCreator::addWindowCuts(const AcDbObjectIdArray& cuts, const AcArray<int>& positions) {
  // The first pick is the reference for the leader ends below, so at least one cut must have been
  // added before.
  if (cuts_.isEmpty()) return false;
  {
    OpenedObject<AcDbEntity> first(cuts_[0], AcDb::kForRead);
    if (!first || !FirstSegment(first.get(), nullptr, nullptr, nullptr)) return false;
  }
  AcGePoint3d pick;
  int firstPosition = -1;
  firstPick(pick, firstPosition);
  AcGeMatrix3d firstSystem;
  firstBarTransform(firstSystem);
  for (int i = 0; i < cuts.length() && i < positions.length(); ++i) {
    const int position = positions[i];
    // Tested before the cut is opened, so that repeats cost nothing; this also passes over the
    // first pick if the window caught it again.
    if (ContainsPair(cuts_, positions_, cuts[i], position)) continue;
    OpenedObject<MoRcBarCut> cut(cuts[i], AcDb::kForRead);
    if (!cut) continue;
    const CBarCutScout scout(cut.get());
    AcGePoint3d leaderEnd;
    if (auto* row = MoRcBarRowCut::cast(cut.get())) {
      AcArray<AcGeMatrix3d*> systems;
      row->positionSystems(systems);
      // The position must index an existing system: with three systems, position 3 or -1 is passed
      // over, as is a null entry.
      if (position < 0 || position >= systems.length() || systems[position] == nullptr) continue;
      if (!FirstSegment(cut.get(), nullptr, nullptr, nullptr)) continue;
      if (scout.mapPointIntoBar(pick, firstSystem, leaderEnd, position) != Acad::eOk) continue;
      addCut(cuts[i], leaderEnd, position);
    } else {
      AcGePoint3d mapped;
      // A single cut takes two steps: the first pick is carried into this bar, then the point
      // nearest to the result becomes the leader end.
      scout.mapPointIntoBar(pick, firstSystem, mapped, 0);
      scout.nearestPoint(mapped, leaderEnd, nullptr, nullptr, nullptr, cuts[i]);
      // Stored with -1 whatever position came in. addCut therefore checks the pair again with -1,
      // which the test at the top of the loop did not cover if the position was another number.
      addCut(cuts[i], leaderEnd, -1);
    }
  }
  return true;
}

void CBubbleCreator::removeHighlights() const {
  for (const AcDbObjectId& id : cuts_) {
    OpenedObject<AcDbEntity> cut(id, AcDb::kForWrite);
    if (cut) cut->unhighlight(kNullSubent, /*highlightAll=*/false);
  }
}

void CBubbleCreator::dropDuplicates() {
  CBarCutScout scout;
  AcArray<Adesk::Int32> barIndices;
  for (const int position : positions_) barIndices.append(position);
  AcArray<Adesk::Int32> repeated;
  scout.findDuplicates(cuts_, barIndices, repeated);
  // From the back, so that the indices before each removal stay valid.
  for (int k = repeated.length() - 1; k >= 0; --k) {
    // With repeated indices 1 and 3, entry 3 goes first and then 1; the other way round, removing
    // 1 would move entry 3 to index 2. The same index is removed from the three arrays to keep
    // them in step.
    const int index = repeated[k];
    cuts_.removeAt(index);
    leaderEnds_.removeAt(index);
    positions_.removeAt(index);
  }
}

bool CBubbleCreator::create(AcDbObjectId bubbleLayer, AcDbObjectId leaderLayer, AcDbObjectId numberLayer,
                            AcDbObjectId textLayer, DescDialogParams* params, AcDbObjectId* newId, bool snapLeaders) {
  if (cuts_.isEmpty() || created_ || params == nullptr) return false;
  {
    OpenedObject<AcDbEntity> first(cuts_[0], AcDb::kForRead);
    // Only the status matters here, so no place for the number is passed; a first cut that gives
    // no item number stops the creation before anything is changed.
    if (!first || ItemNumber(first.get(), nullptr) != Acad::eOk) return false;
  }
  const MaskRows rows = SplitMask(params->mask);
  removeHighlights();
  // Has to come before barIndices is built, so that the jig gets cuts, leader ends and indices of
  // equal length.
  dropDuplicates();

  AcArray<Adesk::Int32> barIndices;
  for (const int position : positions_) barIndices.append(position);
  MoShBarDescriptionJig jig(leaderEnds_, kBubbleMask, nullptr, rows.first.c_str(), rows.secondOrNull(), cuts_,
                            barIndices, nullptr);
  // A string that cannot be loaded becomes an empty prompt and the drag goes on, unlike in the
  // item-less command, which ends then.
  const std::wstring positionPrompt = LoadCommandString(message::kDescriptionPositionPrompt, 1).value_or(L"");
  const std::wstring closedPrompt = LoadCommandString(message::kDescriptionAnglePrompt, 2).value_or(L"");
  jig.setPrompts(positionPrompt.c_str(), closedPrompt.c_str());

  // A layer the layer standard gave no id for is kept as the description has it.
  const auto given = [](const AcDbObjectId& layer) { return layer.isNull() ? nullptr : &layer; };
  AcDbObjectId made;
  if (!jig.runDrag(made, given(bubbleLayer), given(leaderLayer), given(numberLayer), given(textLayer), nullptr,
                   snapLeaders, /*dragAngle=*/true, 0, 0, 0, 0, 0.0, 0.0)) {
    // The description the jig made stays ours when it was not appended.
    delete jig.description();
    return false;
  }
  {
    OpenedObject<MoShBarDescription> description(made, AcDb::kForWrite);
    if (description) {
      description->setBubbleOnly(params->withoutRefLine);
      description->registerWithObjects();
    }
  }
  // Set only after a successful drag, so a cancelled one leaves the creator ready for another call
  // of create.
  created_ = true;
  descriptionId_ = made;
  if (newId != nullptr) *newId = made;
  return true;
}

bool CBubbleCreator::createdId(AcDbObjectId& id) const {
  if (!created_) return false;
  id = descriptionId_;
  return true;
}

bool CBubbleCreator::haveSameContent(const DescDialogParams* params) const {
  if (cuts_.length() <= 1 || params == nullptr) return true;
  const MaskRows rows = SplitMask(params->mask);
  const auto make = [&](int i) {
    // The descriptions made here serve the comparison alone; unique_ptr deletes them, and they are
    // not added to the drawing by this code.
    return std::make_unique<MoShBarDescription>(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, positions_[i], cuts_[i],
                                                rows.first.c_str(), rows.secondOrNull(), /*circle=*/true);
  };
  const auto first = make(0);
  // Each cut is compared with the first, not with its neighbour, and the first difference ends the
  // search. One cut, or none, counts as the same content.
  for (int i = 1; i < cuts_.length(); ++i) {
    const auto other = make(i);
    if (!MoShBarDescription::isSameContent(*first, *other)) return false;
  }
  return true;
}

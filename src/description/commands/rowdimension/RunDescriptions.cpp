// One description per run of a new row dimension, each dragged by the user: the run shown by its
// curves and the dimension drawn in colour 7 while it is placed, the description made by the
// kind of run geometry the dimension answers, linked to the dimension once placed.
#include <memory>
#include <optional>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/status/MessageNumbers.h"
#include "common/units/SettingsAccess.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/runs/IndexRunIterator.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionJig.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "interfaces/settings/FQDataConcrete.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"

namespace {

constexpr const wchar_t* kSourcePath = L"RowDescCreator";
constexpr int kPromptFlags = 3;
// The run geometry kinds the descriptions are made by.
constexpr Adesk::Int32 kPlainBubble = 0;
constexpr Adesk::Int32 kArcBubble = 1;
constexpr Adesk::Int32 kLeaderAtStart = 2;
constexpr Adesk::Int32 kSideDescription = 3;
constexpr Adesk::Int32 kLeaderAtStartToo = 5;
constexpr Adesk::Int32 kLeaderAlongRow = 6;
// The colour the dimension is drawn in while a run's description is placed.
constexpr Adesk::UInt16 kPlacingColour = 7;
// The item number row every run description shows.
constexpr const wchar_t* kNumberRow = L"&I";

// The text direction follows the dimension line unless the settings choose the other one.
bool TextFollowsLine() {
  const FQDataBarDraw* barDraw = CurrentDataBarDraw();
  return barDraw == nullptr || barDraw->textDirectionChoice == 0;
}

// The run's curves in model space and the dimension in the placing colour while its description
// is placed; both undone when the object goes.
class RunCurves {
 public:
  RunCurves(AcDbObjectId dimensionId, bool single, Adesk::Int32 first, Adesk::Int32 last) : dimensionId_(dimensionId) {
    OpenedObject<MoShBarRowDimension> dimension(dimensionId_, AcDb::kForWrite);
    if (!dimension) return;
    static_cast<void>(dimension->createRunCurve(single, first, last, curves_));
    colour_ = dimension->colorIndex();
    static_cast<void>(dimension->setColorIndex(kPlacingColour));
  }
  ~RunCurves() {
    OpenedObject<MoShBarRowDimension> dimension(dimensionId_, AcDb::kForWrite);
    if (!dimension) return;
    for (const AcDbObjectId& id : curves_) {
      OpenedObject<AcDbEntity> curve(id, AcDb::kForWrite);
      if (curve) curve->erase();
    }
    if (colour_) static_cast<void>(dimension->setColorIndex(*colour_));
  }
  RunCurves(const RunCurves&) = delete;
  RunCurves& operator=(const RunCurves&) = delete;

 private:
  AcDbObjectId dimensionId_;
  AcDbObjectIdArray curves_;
  std::optional<Adesk::UInt16> colour_;
};

}  // namespace

Acad::ErrorStatus CRowDescCreator::placeRunDescriptions(AcDbObjectId dimensionId, AcDbObjectId& descriptionId,
                                                         bool radial) {
  // A radial segment's arc dimension answers placement kind 1 for every run: its descriptions are
  // arc bubbles, which follow the arc by themselves. The jigs of the other kinds are made for
  // segments that are not radial only, and none of them places or draws by such a flag.
  static_cast<void>(radial);
  std::optional<IndexRunIterator> runs;
  Adesk::Int32 rowStyle = 0;
  bool everyBar = false;
  bool single = false;
  {
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
    if (!dimension) {
      FQ_ASSERTION_BOX(L"Cannot open MoShBarRowDimension", kSourcePath, kSourcePath);
      return dimension.status();
    }
    loadDefaultMasks();
    rowStyle = dimension->rowStyle();
    everyBar = dimension->everyBarFlag();
    single = dimension->needsSingleDescription() || rowStyle == 6 || rowStyle == 7;
    if (const Acad::ErrorStatus upgraded = dimension->upgradeOpen(); upgraded != Acad::eOk) return upgraded;
    dimension->setTextDirectionFlag(TextFollowsLine());
    dimension->setSingleRun(single);
    static_cast<void>(dimension->downgradeOpen());
    runs.emplace(*dimension, single);
  }
  const std::wstring prompt = LoadCommandString(message::kRunDescriptionPosition, kPromptFlags).value_or(L"");
  const std::wstring hiddenPrompt =
      LoadCommandString(message::kRunDescriptionPositionHidden, kPromptFlags).value_or(L"");
  const std::wstring keywords = LoadCommandString(message::kDialogKeywordList, kPromptFlags).value_or(L"");
  const FQDataConcrete* concrete = CurrentDataBarDraw() != nullptr ? CurrentDataConcrete() : nullptr;
  const Adesk::Int32 colours[4] = {
      concrete != nullptr ? concrete->concreteDim.lineDescriptionValue1 : 0,
      concrete != nullptr ? concrete->concreteDim.lineDescriptionValue2 : 0,
      concrete != nullptr ? concrete->concreteDim.lineDescriptionValue3 : 0,
      concrete != nullptr ? concrete->concreteDim.lineDescriptionValue4 : 0,
  };
  const wchar_t* label2 = mask2_[0] != L'\0' ? mask2_ : nullptr;
  Adesk::Int32 kind = 0;
  bool kindFixed = false;
  AcDbObjectId previous;
  runs->first();
  do {
    Adesk::Int32 first = 0;
    Adesk::Int32 last = 0;
    runs->runBounds(first, last, /*adjust=*/false);
    const bool firstRun = runs->isFirst();
    const bool lastRun = runs->isLast();
    const Adesk::Int32 runNumber = runs->runNumber();
    AcGePoint3d s;
    AcGeVector3d w;
    AcGeVector3d v;
    double angle = 0.0;
    double angleFollowing = 0.0;
    double angleOther = 0.0;
    {
      OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
      if (!dimension) return dimension.status();
      // Once a run gave kind 6, every later run is placed along the row the same way.
      Adesk::Int32 answered = kind;
      bool special = false;
      dimension->runGeometry(answered, s, w, v, first, last, firstRun, lastRun, special);
      if (!kindFixed) kind = answered;
      if (kind == kLeaderAlongRow) kindFixed = true;
      AcGePoint3d start;
      AcGePoint3d end;
      if (dimension->findRunEndPoints(start, end, first, last)) {
        angle = dimension->textAngle(start, end);
        angleFollowing = dimension->textAngleWith(true, start, end);
        angleOther = dimension->textAngleWith(false, start, end);
      }
    }
    const RunCurves shown(dimensionId, single, first, last);
    const AcGePoint3d along = s + v;
    const AcGePoint3d* secondEnd = firstRun && lastRun ? (rowStyle == 3 ? &s : &along) : nullptr;
    AcGePoint3d previousPosition;
    AcGeVector3d previousDirection;
    std::unique_ptr<MoShBarDescriptionJig> jig;
    switch (kind) {
      case kPlainBubble:
      case kArcBubble:
        jig = std::make_unique<MoShBarDescriptionJig>(AcGeVector3d::kXAxis.angleTo(v, AcGeVector3d::kZAxis),
                                                      kNumberRow, nullptr, mask1_, label2, dimensionId,
                                                      &params_.dialogOpen, kind == kArcBubble);
        break;
      case kLeaderAtStart:
      case kLeaderAtStartToo:
        jig = std::make_unique<MoShBarDescriptionJig>(s, kNumberRow, nullptr, mask1_, label2, dimensionId,
                                                      &params_.dialogOpen, nullptr, secondEnd);
        break;
      case kLeaderAlongRow:
        jig = std::make_unique<MoShBarDescriptionJig>(firstRun ? s : along, kNumberRow, nullptr, mask1_, label2,
                                                      dimensionId, &params_.dialogOpen, &v, secondEnd);
        break;
      case kSideDescription:
        jig = std::make_unique<MoShBarDescriptionJig>(s + w + v / 2.0, -v / 2.0, -w, v / 2.0, -w, kNumberRow, nullptr,
                                                      mask1_, label2, dimensionId, &params_.dialogOpen);
        break;
      default: {
        const bool follows = !firstRun && !previous.isNull();
        if (follows) {
          OpenedObject<MoShBarLineDescription> before(previous, AcDb::kForRead);
          if (!before) return before.status();
          previousPosition = before->position();
          previousDirection = before->lineDirection();
        }
        jig = std::make_unique<MoShBarDescriptionJig>(s, w, v, kNumberRow, nullptr, mask1_, label2, dimensionId,
                                                      &params_.dialogOpen, everyBar,
                                                      follows ? &previousPosition : nullptr,
                                                      follows ? &previousDirection : nullptr);
        break;
      }
    }
    jig->setPrompts(prompt.c_str(), nullptr);
    jig->setClosedDialogPrompt(hiddenPrompt.c_str());
    jig->setKeywordList(keywords.c_str());
    jig->setTextAngle(angle);
    jig->setXrecordValues(first, last);
    jig->setKeywordCallback(&CallOnRowDescParams);
    AcDbObjectId made;
    const bool placed = jig->runDrag(made, &bubbleLayerId_, &leaderLayerId_, &numberLayerId_, &textLayerId_,
                                     &dimensionLayerId_, /*snapLeaders=*/false, /*dragAngle=*/false, colours[0],
                                     colours[1], colours[2], colours[3], angleFollowing, angleOther);
    // A description that was not placed belongs to the caller that made the jig.
    if (!placed) delete jig->description();
    jig.reset();
    if (!placed || made.isNull()) return Acad::eOk;
    descriptionId = made;
    previous = made;
    if (keepDescriptionSettings_) {
      OpenedObject<MoShBarDescription> description(made, AcDb::kForWrite);
      if (description) {
        itemingBar_->textAngle = TextFollowsLine() ? angleFollowing : angleOther;
        description->applyItemingSettings(itemingBar_.get(), itemingNet_.get());
      }
    }
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
    if (!dimension) return dimension.status();
    dimension->setTextDirectionFlag(TextFollowsLine());
    dimension->addDescription(made, runNumber);
  } while (runs->next());
  return Acad::eOk;
}

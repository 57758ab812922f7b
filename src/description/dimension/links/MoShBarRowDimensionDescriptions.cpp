// MoShBarRowDimension: the line descriptions of its runs. For one run it makes the description
// kind that the run geometry's placement code asks for (a bar description beside the run or
// with a leader, a line description along the run, a side description over it), gives it the
// position number and the label rows, places it, appends it to model space and links it; and it
// hands the style of its first linked description to the row-description function.
//
// createDescriptions makes nothing and answers a null id when the run geometry gives no placement code; the line
// description keeps its line layer as its own layer; the limits of a side description (useLimits) are not applied (the
// side description has no distance setters).
#include <cmath>
#include <memory>
#include <utility>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/Angles.h"
#include "common/geometry/VectorHelpers.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/entities/MoShBarSideDescription.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "interfaces/settings/FQDataConcrete.h"

namespace {

constexpr const wchar_t* kPositionNumberMask = L"&I";
constexpr const wchar_t* kModelSpace = L"*Model_Space";
// An angle this close to zero is zero; a leader vector at most this long counts as none.
constexpr double kAngleTolerance = 1e-5;
constexpr double kShortestLeader = 1e-4;
// Code 0 lays the description out 1.2 text rows high; beside a bubble 1.5 text heights.
constexpr double kRowHeightShare = 1.2;
constexpr double kTextHeightShare = 1.5;
// Above this angle the half-size along the text points the other way.
const double kBackwardTextAngle = 185.0 / 180.0 * rebar::kPi;

enum PlacementCode : Adesk::Int32 { kBesideRun = 0, kLeaderFromMiddle = 2, kLineDescription = 4, kLeaderAtEnd = 5,
                                    kLeaderOverRange = 6 };

// v made unit; the zero vector stays zero.
AcGeVector3d Unit(const AcGeVector3d& v) { return v.isZeroLength() ? AcGeVector3d() : v.normal(); }

// The angle of v from +X about +Z, in [0, 2 pi).
double AngleAboutZ(const AcGeVector3d& v) {
  double angle = std::atan2(v.y, v.x);
  if (angle < 0.0) angle += 2.0 * rebar::kPi;
  return angle;
}

// The half-size S of the layout turned to point the way `offset` does.
AcGeVector3d TowardOffset(AcGeVector3d size, const AcGeVector3d& offset) {
  if (size.dotProduct(offset) <= 0.0) size = -size;
  return size;
}

// A bar description's one leader from the anchor, describing `described`.
void AddLeader(MoShBarDescription& description, const AcGePoint3d& anchor, AcDbObjectId described) {
  auto leader = std::make_unique<MoShRefLine>();
  static_cast<void>(leader->appendPoint(anchor));
  leader->setObjectId(described);
  auto node = std::make_unique<MoShRefLineNode>();
  node->appendLeader(std::move(leader));
  description.appendNode(std::move(node));
}

// The mask row and the label rows (label1 first; an empty text adds none).
void AddRows(MoShBarDescription& description, const wchar_t* label1, const wchar_t* label2) {
  description.addMaskRow(kPositionNumberMask);
  if (label1 != nullptr && *label1 != L'\0') description.addLabelRow(label1);
  if (label2 != nullptr && *label2 != L'\0') description.addLabelRow(label2);
}

// The distance of a description from the dimension line: 1 with texts beside the line, else
// the text height, as a stored text size; 1 without concrete settings.
double PlacementDistance() {
  double distance = 1.0;
  if (const FQDataConcrete* concrete = CurrentDataConcrete()) {
    distance = concrete->concreteDim.textSide ? 1.0 : concrete->concreteDim.textHeight;
  }
  UnitsAndInputs units;
  units.textSizeForSavingAcad(nullptr, &distance);
  return distance;
}

}  // namespace

Acad::ErrorStatus MoShBarRowDimension::createDescriptions(
    Adesk::Int32 start, Adesk::Int32 end, const wchar_t* label1, const wchar_t* label2, bool isFirstRun,
    bool isLastRun, AcDbObjectId& objectId, AcDbObjectId bubbleLayer, AcDbObjectId leaderLayer,
    AcDbObjectId maskLayer, AcDbObjectId labelLayer, Adesk::Int32 runNumber, const AcGeVector3d& lineLeader,
    double lineLength, const AcGeVector3d& rowOffset1, const AcGeVector3d& rowOffset2, bool, const AcGePoint3d&,
    const AcGePoint3d&) {
  const double d = PlacementDistance();
  double h = textAngle(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
  if (h < 0.0 && std::fabs(h) < kAngleTolerance) h = 0.0;
  if (h > rebar::TextFlipAngle) h += rebar::kPi;

  Adesk::Int32 code = -1;
  AcGePoint3d anchor;
  AcGeVector3d offset;
  AcGeVector3d run;
  bool special = false;
  runGeometry(code, anchor, offset, run, start, end, isFirstRun, isLastRun, special);
  // Without a placement code there is nothing to place.
  if (code < 0) {
    objectId = AcDbObjectId::kNull;
    return Acad::eOk;
  }
  const AcGeVector3d offsetUnit = Unit(offset);
  std::unique_ptr<MoShBarDescription> description;
  bool lineDescription = false;
  if (code == kBesideRun) {
    description = std::make_unique<MoShBarDescription>();
    AddRows(*description, label1, label2);
    description->setMainObjectId(this->objectId());
    const AcGeVector3d along = AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(textLayout_.angle, AcGeVector3d::kZAxis);
    description->setTextAngle(AngleAboutZ(along));
    description->setPosition(AcGePoint3d::kOrigin);
    double width = 0.0;
    double height = 0.0;
    description->layoutSize(width, height);
    const AcGeVector3d size = AcGeVector3d(width, kRowHeightShare * height, 0.0).rotateBy(h, AcGeVector3d::kZAxis);
    AcGeVector3d across = ProjectVector(size, PerpendicularXY(along));
    if (AngleAboutZ(across) > rebar::TextFlipAngleEnd) across = -across;
    AcGeVector3d lengthwise = ProjectVector(size, along);
    double w = AngleAboutZ(lengthwise);
    if (w > kBackwardTextAngle) {
      lengthwise = -lengthwise;
      w -= rebar::kPi;
    }
    if (w > rebar::TextFlipAngle) lengthwise = -lengthwise;
    description->setPosition(anchor - (across + lengthwise) / 2.0 + offsetUnit * d);
  } else if (code == kLeaderFromMiddle || code == kLeaderOverRange || code == kLeaderAtEnd) {
    description = std::make_unique<MoShBarDescription>();
    AddRows(*description, label1, label2);
    description->setMainObjectId(this->objectId());
    description->setStateFlag(true);
    AddLeader(*description, anchor, objectId);
    if (code == kLeaderFromMiddle) {
      double width = 0.0;
      double height = 0.0;
      description->layoutSize(width, height);
      const AcGeVector3d size = TowardOffset(AcGeVector3d(width, height, 0.0), offset);
      description->setPosition(anchor + size / 2.0 + offsetUnit * d);
    } else {
      const double k = description->bubbleRadius() + kTextHeightShare * description->maxTextHeight();
      AcGePoint3d position = anchor - Unit(run) * k;
      if (code == kLeaderAtEnd) position += offsetUnit * k;
      description->setPosition(position);
    }
  } else if (code == kLineDescription) {
    double distance = offset.length();
    AcGeVector3d leader;
    if (lineLeader.length() > kShortestLeader) {
      const AcGeVector3d across = lineLeader - ProjectVector(lineLeader, run);
      distance = lineLength < 0.0 ? across.length() : lineLength;
      leader = lineLeader;
    }
    auto line = std::make_unique<MoShBarLineDescription>(anchor, run, offsetUnit, distance, leader,
                                                         /*showDistance=*/true);
    AddRows(*line, label1, label2);
    line->setMainObjectId(this->objectId());
    line->setLineStyle(style_.colours.texts, style_.colours.line, style_.colours.marks, style_.colours.extLines);
    const AcDbObjectId lineLayer = layerId();
    line->setLayersWithLineLayer(&bubbleLayer, &leaderLayer, &maskLayer, &labelLayer, &lineLayer);
    description = std::move(line);
    lineDescription = true;
  } else {
    auto side = std::make_unique<MoShBarSideDescription>(anchor + offset + run / 2.0, -run / 2.0, -offset,
                                                         run / 2.0, -offset);
    side->addMaskRow(kPositionNumberMask);
    if (label1 != nullptr && *label1 != L'\0') {
      side->addLabelRow(label1);
      if (!rowOffset1.isZeroLength()) side->setRowOffset(1, rowOffset1);
    }
    if (label2 != nullptr && *label2 != L'\0') {
      side->addLabelRow(label2);
      if (!rowOffset2.isZeroLength()) side->setRowOffset(2, rowOffset2);
    }
    side->setMainObjectId(this->objectId());
    double width = 0.0;
    double height = 0.0;
    side->layoutSize(width, height);
    const AcGeVector3d size = TowardOffset(AcGeVector3d(width, height, 0.0), offset);
    side->setConstrainedPosition(anchor + run / 2.0 + size / 2.0);
    description = std::move(side);
  }
  description->setTextAngle(h);
  // A line description keeps its line layer as its own layer.
  if (!lineDescription) description->setLayers(&bubbleLayer, &leaderLayer, &maskLayer, &labelLayer);
  description->setXrecordValues(start, end);
  return appendDescription(std::move(description), objectId, runNumber);
}

Acad::ErrorStatus MoShBarRowDimension::appendDescription(std::unique_ptr<MoShBarDescription> description,
                                                         AcDbObjectId& objectId, Adesk::Int32 runNumber) {
  AcDbObjectId newId;
  if (AppendToCurrentSpace(description.get(), &newId, kModelSpace, /*closeEntity=*/true, /*useOpenRecord=*/true) !=
      Acad::eOk) {
    objectId = AcDbObjectId::kNull;
    return Acad::eOk;
  }
  description.release();
  objectId = newId;
  addDescription(objectId, runNumber);
  return Acad::eOk;
}

bool MoShBarRowDimension::firstDescriptionSettings(FQDataItemingBar& settings1, FQDataItemingNet&) {
  assertReadEnabled();
  for (const AcDbObjectId& id : links_.descriptionIds) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    const Acad::ErrorStatus status = description.status();
    // One that the running command holds open is read through a notify open.
    if (!description &&
        (status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForUndo || status == Acad::eWasOpenForModify)) {
      description.open(id, AcDb::kForNotify);
    }
    if (!description) continue;
    description->writeSettings(settings1, 0);
    return true;
  }
  return false;
}

// The drawings and picks of the description commands' growth benchmarks (DescribedDrawing.h).
#include "support/DescribedDrawing.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "description/entities/MoShBarDescription.h"
#include "description/scout/BarCutScout.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "rx/AcRxDynamicLinker.h"

namespace rebar::bench {

namespace {

// Prepares drawings on which the description commands can be scripted, and the helpers to aim at
// their cuts and check the outcome. Each drawing starts from newConcreteDrawing, has its section
// laid flat, and then gets its bars; the builders differ in where the bars stand and when the view
// hears of them. cutsByBar, labelPointOf and scriptPoint lead from a bar to the text that picks
// its cut. The model space helpers read the working database, so the drawing under test must be
// the working one when they are called.
constexpr double kBarSpacing = 100.0;

// The section the view cuts (the plane x = 500, looking along X) laid into the drawing's plane,
// as a cut view shows it: world Y to the right, world Z up, so that the cut of the bar at
// y = 100 i lies at (100 i, 0) and a row's cut along X.
void seeSectionInPlan(ConcreteDrawing& drawing) {
  // The builders call this before any bar is told to the view, so the axes are in place when the
  // cuts are made. A bar at y = 300 meets the plane at (500, 300, 0), which is 300 along the first
  // axis and 0 along the second.
  OpenedObject<MoRcFormworkCut> cut(drawing.formworkCut, AcDb::kForWrite);
  if (cut) {
    cut->setCoordinateSystem(AcGePoint3d(500.0, 0.0, 0.0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                             AcGeVector3d::kXAxis);
  }
}

// A placed bar of the drawing's definition `shape` at the point, listed by the formwork cut
// and told to the view (which makes its cut) when `tell`.
void placeBar(ConcreteDrawing& drawing, const AcGePoint3d& at, int shape, bool tell) {
  // Unlike placeBars, position and shape are free and the notice to the view can be put off;
  // `shape` indexes the three definitions and must be 0 to 2.
  const AcDbObjectId bar = appendToModelSpace(
      *drawing.db, new MoRcBarReference(at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                        drawing.formworkCut, drawing.definitions[shape], nullptr, 1.0));
  {
    OpenedObject<MoRcFormworkCut> cut(drawing.formworkCut, AcDb::kForWrite);
    if (cut) cut->appendBarReference(bar);
  }
  if (tell) tellView(bar);
  drawing.bars.push_back(bar);
}

}  // namespace

void loadDescriptionCommands() {
  for (const wchar_t* name : {L"MoShDescription", L"MoRcDescCommands"}) {
    if (!acrxDynamicLinker->isApplicationLoaded(name)) {
      acrxDynamicLinker->loadApp(name, AcadApp::kOnLoadRequest, /*printit=*/false);
    }
  }
}

std::unique_ptr<ConcreteDrawing> newBarsThenCuts(int count, int shapes) {
  std::unique_ptr<ConcreteDrawing> drawing = newConcreteDrawing();
  seeSectionInPlan(*drawing);
  for (int i = 0; i < count; ++i) {
    // `shapes` must be 1 to 3: it is the divisor here, and the remainder picks one of three
    // definitions.
    placeBar(*drawing, AcGePoint3d(0.0, kBarSpacing * i, 0.0), i % shapes, /*tell=*/false);
  }
  // A second pass, because telling a bar while placing it would put its cut between the bars in
  // model space.
  for (const AcDbObjectId& bar : drawing->bars) tellView(bar);
  return drawing;
}

std::unique_ptr<ConcreteDrawing> newRowDrawing(int bars) {
  std::unique_ptr<ConcreteDrawing> drawing = newConcreteDrawing();
  seeSectionInPlan(*drawing);
  placeRow(*drawing, bars, AcGePoint3d::kOrigin);
  return drawing;
}

std::unique_ptr<ConcreteDrawing> newWallDrawing(int inside, int outside) {
  constexpr double kFaceDistance = 250.0;
  std::unique_ptr<ConcreteDrawing> drawing = newConcreteDrawing();
  seeSectionInPlan(*drawing);
  // The inside bars stand in pairs, one per face, and an odd one still takes a column. With 5
  // inside there are 3 columns, at y = 0, 100 and 200, so the outside bars start at 300 + 1000 =
  // 1300.
  const double outsideFrom = kBarSpacing * ((inside + 1) / 2) + 1000.0;
  for (int i = 0; i < inside + outside; ++i) {
    const bool in = i < inside;
    // Two successive bars share a column and the parity of i picks the face. After an odd `inside`
    // the first outside bar lies on the far face, but each pair still fills both.
    const int k = (in ? i : i - inside) / 2;
    const AcGePoint3d at(0.0, (in ? 0.0 : outsideFrom) + kBarSpacing * k, kFaceDistance * (i % 2));
    placeBar(*drawing, at, i % 3, /*tell=*/true);
  }
  return drawing;
}

std::vector<AcDbObjectId> cutsByBar(const ConcreteDrawing& drawing) {
  AcDbObjectIdArray cuts;
  {
    OpenedObject<MoRcCutView> view(drawing.cutView, AcDb::kForRead);
    if (view) view->barCutIds(cuts);
  }
  std::map<AcDbObjectId, std::size_t> indexOf;
  // Indexing the bars first lets each cut find its bar by lookup instead of a search through all
  // bars.
  for (std::size_t i = 0; i < drawing.bars.size(); ++i) indexOf[drawing.bars[i]] = i;
  std::vector<AcDbObjectId> byBar(drawing.bars.size());
  for (const AcDbObjectId& id : cuts) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut) continue;
    // A cut of a bar not in `drawing.bars` is passed over; if a bar has several cuts, the last one
    // listed stays.
    if (const auto found = indexOf.find(cut->barReferenceId()); found != indexOf.end()) byBar[found->second] = id;
  }
  return byBar;
}

AcGePoint3d labelPointOf(AcDbObjectId cut) {
  const CBarCutScout scout(cut);
  AcGePoint3d point;
  scout.labelPoint(point, -1);
  return point;
}

std::wstring scriptPoint(const AcGePoint3d& point) {
  wchar_t text[64];
  // The comma separates the coordinates, so the C locale in force must write decimals with a
  // point. z is dropped, as the section lies in the drawing's plane.
  std::swprintf(text, 64, L"%.6f,%.6f", point.x, point.y);
  return text;
}

void zoomTo(const AcGePoint3d& centre, double height) {
  cadhost::ed::ViewState view = cadhost::ed::currentView();
  view.center = AcGePoint2d(centre.x, centre.y);
  // The width must be worked out before the height is overwritten, to keep the view's proportions:
  // 200 by 100 zoomed to a height of 50 becomes 100 by 50.
  view.width = height * view.width / view.height;
  view.height = height;
  cadhost::ed::setCurrentView(view);
}

namespace {

// The ids of model space, in drawing order.
std::vector<AcDbObjectId> modelSpaceIds() {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForRead) !=
      Acad::eOk) {
    // A space that cannot be opened looks like an empty one to the callers: modelSpaceCount then
    // gives 0.
    return ids;
  }
  AcDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator) == Acad::eOk) {
    for (; !iterator->done(); iterator->step()) {
      AcDbObjectId id;
      if (iterator->getEntityId(id) == Acad::eOk) ids.push_back(id);
    }
    delete iterator;
  }
  space->close();
  return ids;
}

}  // namespace

int modelSpaceCount() { return static_cast<int>(modelSpaceIds().size()); }

std::vector<AcDbObjectId> modelSpaceFrom(int from) {
  std::vector<AcDbObjectId> ids = modelSpaceIds();
  // With a count of 40 taken before a command and 43 entities after it, from = 40 leaves the 3
  // added. A `from` past the end gives an empty list; it must not be negative.
  ids.erase(ids.begin(), ids.begin() + std::min<std::ptrdiff_t>(from, static_cast<std::ptrdiff_t>(ids.size())));
  return ids;
}

bool runScriptLines(const std::vector<std::wstring>& lines) {
  cadhost::ed::clearPrintedText();
  cadhost::ed::input::clearPromptLog();
  // The lines go in as they are, without runScript's "{0}" replacement, so handles and points must
  // already be written out.
  for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
  const cadhost::ed::commands::CommandLineSummary summary = cadhost::ed::commands::runCommandLine();
  return summary.failed == 0 && summary.unknown == 0 && cadhost::ed::input::pendingCount() == 0;
}

int describedByLastEntity() {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForRead) !=
      Acad::eOk) {
    return -1;
  }
  AcDbBlockTableRecordIterator* iterator = nullptr;
  AcDbObjectId last;
  // Starting at the end reaches the last entity without a walk over the whole drawing.
  if (space->newIterator(iterator, /*atBeginning=*/false) == Acad::eOk) {
    if (!iterator->done()) iterator->getEntityId(last);
    delete iterator;
  }
  space->close();
  OpenedObject<MoShBarDescription> description(last, AcDb::kForRead);
  if (!description) return -1;
  AcDbObjectIdArray described;
  description->describedObjectIds(described, /*resolve=*/false);
  return described.length();
}

}  // namespace rebar::bench

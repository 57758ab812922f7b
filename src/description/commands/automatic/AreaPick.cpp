// The area pick of the automatic description and its transient outline.
#include "description/commands/automatic/AreaPick.h"

#include <cwctype>
#include <memory>
#include <optional>
#include <string>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/errors/Messages.h"
#include "common/errors/ResourceStrings.h"
#include "common/status/MessageNumbers.h"
#include "db/entities/AcDbPolyline.h"
#include "description/commands/automatic/AreaSorting.h"
#include "description/commands/automatic/SelectionSet.h"
#include "description/commands/automatic/layout/RectJig.h"
#include "description/commands/utilities/CommandStrings.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdView.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/AcEdSelectionSets.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Lets the user outline an area, then selects the entities inside or crossing it.
// PickDescriptionArea loads the strings, runs the AreaPick loop and passes the collected points to
// a crossing-polygon selection, which is then classified. The loop starts with one point and a
// dragged rectangle; a keyword turns it to polygon mode. Points are kept in user coordinates
// throughout, and conversions to world happen only at the edges. The EntityToDraw shows the area
// as a highlighted polyline in the drawing and erases it when destroyed, so its lifetime sets how
// long the outline stays visible.
constexpr const wchar_t* kFailureAlert = L"Chyba";

// The six strings of the pick, all or none.
struct AreaPickStrings {
  std::wstring firstPrompt;
  std::wstring nextPrompt;
  std::wstring undoKeyword;
  std::wstring rectangleKeywords;
  std::wstring rectanglePrompt;
  std::wstring heading;
};

// The strings, the library held from the first load to the last. Nothing when one is missing
// (the pick cannot prompt without it).
std::optional<AreaPickStrings> LoadAreaPickStrings() {
  // All six loads run before the test below. Returning early after a failed one would skip the
  // last call, whose flag frees the library this call keeps loaded.
  const auto first = LoadCommandString(message::kAreaFirstPointPrompt, kResourceLoadAndKeep);
  const auto next = LoadCommandString(message::kAreaNextPointPrompt, 0);
  const auto undo = LoadCommandString(message::kUndoPointKeyword, 0);
  const auto keywords = LoadCommandString(message::kPolygonKeywordList, 0);
  const auto rectangle = LoadCommandString(message::kRectangleCornerPrompt, 0);
  const auto heading = LoadCommandString(message::kAreaPickHeading, kResourceFreeAfter);
  if (!first || !next || !undo || !keywords || !rectangle || !heading) return std::nullopt;
  return AreaPickStrings{*first, *next, *undo, *keywords, *rectangle, *heading};
}

// Both strings must end together: "Undo" equals "UNDO" but not "Un", where the loop stops at 2 of
// 4 characters.
bool EqualWithoutCase(const std::wstring& a, const wchar_t* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != L'\0'; ++i) {
    if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) return false;
  }
  return i == a.size() && b[i] == L'\0';
}

AcGePoint3d UcsToWorld(const AcGePoint3d& point) {
  // The last argument, false, converts a position and not a displacement, so the origin of the
  // user system counts too.
  ads_point in = {point.x, point.y, point.z};
  ads_point out = {0.0, 0.0, 0.0};
  acdbUcs2Wcs(in, out, Adesk::kFalse);
  return AcGePoint3d(out[0], out[1], out[2]);
}

AcGePoint3d WorldToUcs(const AcGePoint3d& point) {
  ads_point in = {point.x, point.y, point.z};
  ads_point out = {0.0, 0.0, 0.0};
  acdbWcs2Ucs(in, out, Adesk::kFalse);
  return AcGePoint3d(out[0], out[1], out[2]);
}

// How a step of the pick ends.
enum class Step { kGoOn, kComplete, kCancelled };

// Holds only references to the outline, points and strings, so all three must outlive it. last_ is
// the end of points_ and means nothing while that list is empty.
class AreaPick {
 public:
  AreaPick(EntityToDraw& outline, AcGePoint3dArray& points, const AreaPickStrings& strings)
      : outline_(outline), points_(points), strings_(strings) {}

  // Prompts until the area is complete (true) or the pick is cancelled.
  bool run() {
    for (;;) {
      // An empty list comes first because neither other branch works without last_. Undoing back
      // to no points asks for the first point again, and polygon_ stays set, so the pick then goes
      // on as a polygon.
      const Step step = points_.isEmpty() ? askPoint(nullptr, nullptr, strings_.firstPrompt)
                        : polygon_        ? askPoint(strings_.undoKeyword.c_str(), &last_, strings_.nextPrompt)
                                          : dragRectangle();
      if (step == Step::kComplete) return true;
      if (step == Step::kCancelled) return false;
    }
  }

 private:
  Step askPoint(const wchar_t* keywords, const AcGePoint3d* base, const std::wstring& prompt) {
    // Holds for the next input call only, so it is repeated for each prompt. RSG_OTHER lets
    // arbitrary typed text come back as RTKWORD, which is why takeKeyword compares the text
    // itself.
    acedInitGet(RSG_OTHER, keywords);
    ads_point basePoint = {0.0, 0.0, 0.0};
    if (base != nullptr) {
      basePoint[0] = base->x;
      basePoint[1] = base->y;
      basePoint[2] = base->z;
    }
    ads_point picked = {0.0, 0.0, 0.0};
    switch (acedGetPoint(base != nullptr ? basePoint : nullptr, prompt.c_str(), picked)) {
      case RTNORM:
        addPoint(AcGePoint3d(picked[0], picked[1], picked[2]));
        return Step::kGoOn;
      case RTKWORD:
        return takeKeyword();
      case RTNONE:
        // Enter completes the area from three points on; with fewer, the user gets a message and
        // the same prompt again.
        if (points_.length() > 2) return Step::kComplete;
        ShowError(message::kAreaTooFewPoints, static_cast<int>(kMessageExclamation));
        return Step::kGoOn;
      default:
        return Step::kCancelled;
    }
  }

  // The point flattened onto the world's XY plane, kept in user coordinates.
  void addPoint(const AcGePoint3d& userPoint) {
    // The height is dropped in world coordinates, so in a tilted user system the stored point may
    // still have a z of its own.
    AcGePoint3d world = UcsToWorld(userPoint);
    world.z = 0.0;
    last_ = WorldToUcs(world);
    points_.append(last_);
    if (points_.length() > 1) outline_.update(points_, /*closed=*/true);
  }

  Step takeKeyword() {
    ACHAR input[kAcedInputBufferSize] = {};
    if (acedGetInput(input, kAcedInputBufferSize) != RTNORM) return Step::kCancelled;
    // Text other than the undo keyword, or any text before the first point, is ignored and the
    // prompt repeats.
    if (points_.isEmpty() || !EqualWithoutCase(strings_.undoKeyword, input)) return Step::kGoOn;
    points_.removeLast();
    if (!points_.isEmpty()) {
      outline_.update(points_, /*closed=*/true);
      // The next rubber-band line must start at the point that is now last.
      last_ = points_.last();
    }
    return Step::kGoOn;
  }

  // A corner adds the rectangle from the last point (its sides along the user axes) and
  // completes the area; the keyword switches to polygon mode; anything else cancels.
  Step dragRectangle() {
    RectJig jig;
    AcGePoint3d corner;
    int keywordIndex = 0;
    const int dragged = DragRectangle(jig, UcsToWorld(last_), corner, strings_.rectanglePrompt.c_str(),
                                      strings_.rectangleKeywords.c_str(), keywordIndex);
    if (dragged == kRectangleKeyword) {
      // The point already picked stays in the list as the polygon's first vertex.
      polygon_ = true;
      return Step::kGoOn;
    }
    if (dragged != kRectanglePoint) return Step::kCancelled;
    const AcGePoint3d start = last_;
    // Measured in user coordinates to keep the sides along the user axes. From (1,2) to corner
    // (5,4) the side is (4,2), which appends (5,2), (5,4), (1,4) and (1,2) again: five points with
    // the start.
    const AcGeVector3d side = WorldToUcs(corner) - start;
    points_.append(start + AcGeVector3d(side.x, 0.0, 0.0));
    points_.append(start + side);
    points_.append(start + AcGeVector3d(0.0, side.y, 0.0));
    points_.append(start);
    outline_.update(points_, /*closed=*/true);
    return Step::kComplete;
  }

  EntityToDraw& outline_;
  AcGePoint3dArray& points_;
  const AreaPickStrings& strings_;
  AcGePoint3d last_;
  bool polygon_ = false;
};

// Opens the outline's polyline for write; the alert "Chyba" when it does not open.
bool OpenOutline(OpenedObject<AcDbPolyline>& polyline, AcDbObjectId id) {
  if (polyline.open(id, AcDb::kForWrite) == Acad::eOk) return true;
  acedAlert(kFailureAlert);
  return false;
}

}  // namespace

EntityToDraw::~EntityToDraw() {
  // Null when no outline was ever added to the drawing, so there is nothing to erase.
  if (polyline_.isNull()) return;
  OpenedObject<AcDbPolyline> polyline;
  if (OpenOutline(polyline, polyline_)) polyline->erase();
}

// The first call adds the polyline to model space; later calls rebuild the same one from the full
// point list.
bool EntityToDraw::update(const AcGePoint3dArray& points, bool closed) {
  if (polyline_.isNull()) {
    auto polyline = std::make_unique<AcDbPolyline>();
    if (AppendToCurrentSpace(polyline.get(), &polyline_, L"*Model_Space", /*closeEntity=*/true,
                             /*useOpenRecord=*/false) != Acad::eOk) {
      // With a null id the next update tries again to create the polyline, and the destructor
      // leaves it alone. The unique_ptr still owns the object here and deletes it.
      polyline_ = AcDbObjectId();
      acedAlert(kFailureAlert);
      return false;
    }
    polyline.release();  // the database owns it now
  }
  {
    // Opened in a block of its own so that this open has ended before show() opens the polyline
    // again.
    OpenedObject<AcDbPolyline> polyline;
    if (!OpenOutline(polyline, polyline_)) return false;
    polyline->reset(Adesk::kFalse, 0);
    AcGeMatrix3d ucsToWorld;
    acedGetCurrentUCS(ucsToWorld);
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    polyline->setNormal(normal.transformBy(ucsToWorld).normal());
    const int count = points.length();
    // Runs one step past the last point to repeat the first when closed: three points give the
    // vertices 0, 1, 2, 0. The count test keeps an empty list from reading points[0].
    for (int i = 0; i <= count; ++i) {
      if (i == count && (!closed || count == 0)) break;
      const AcGePoint3d& point = points[i == count ? 0 : i];
      polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(point.x, point.y), 0.0, -1.0, -1.0);
    }
  }
  show();
  return true;
}

void EntityToDraw::show() const {
  OpenedObject<AcDbPolyline> polyline;
  if (OpenOutline(polyline, polyline_)) polyline->highlight();
}

// The caller owns the chain and must free it with acutRelRb; an empty list gives null.
resbuf* AreaPointList(const AcGePoint3dArray& points) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const AcGePoint3d& point : points) {
    resbuf* next = acutNewRb(RTPOINT);
    next->resval.rpoint[0] = point.x;
    next->resval.rpoint[1] = point.y;
    next->resval.rpoint[2] = point.z;
    (tail == nullptr ? head : tail->rbnext) = next;
    tail = next;
  }
  return head;
}

bool PickDescriptionArea(EntityToDraw& outline, AcGePoint3dArray& points) {
  const std::optional<AreaPickStrings> strings = LoadAreaPickStrings();
  if (!strings) return false;
  acutPrintf(L"\n%s\n", strings->heading.c_str());
  if (!AreaPick(outline, points, *strings).run()) return false;

  resbuf* pointList = AreaPointList(points);
  SelectionSet set;
  const int selected = acedSSGet(L"_CP", pointList, nullptr, nullptr, set.name);
  // Freed before the result is tested, so that both ways out release it.
  acutRelRb(pointList);
  // Anything but RTNORM, an empty selection included, shows a message and fails the pick.
  if (selected != RTNORM) {
    ShowError(message::kRunAlreadyAssigned, static_cast<int>(kMessageStop));
    return false;
  }
  set.held = true;
  ClassifyAreaSelection(set);
  return true;
}

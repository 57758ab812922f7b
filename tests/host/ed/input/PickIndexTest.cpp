// The pick index follows the drawing: after each edit of a table (moves, erases, undo, new
// entities, changed shapes, an entity whose drawing reads another or a list of others, a
// drawing file read into the database) the picks at points, windows, crossings and fences answer what they answer
// on an index built afresh, and a pick at a point answers what the whole regenerated drawing
// gives.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "db/DbChangeListener.h"
#include "db/entities/AcDbText.h"
#include "display/DisplayList.h"
#include "ed/AcEditorReactor.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/detail/PickGeometry.h"
#include "ed/input/detail/PickIndex.h"
#include "host/ed/input/InputTestSupport.h"
#include "rx/AcRxClass.h"

// A line drawn from its start to the end of another line (its leader), which its drawing opens.
class LeaderFollowingLine : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(LeaderFollowingLine);
  LeaderFollowingLine() = default;
  LeaderFollowingLine(const AcGePoint3d& start, AcDbObjectId leader) : AcDbLine(start, start), leader_(leader) {}
  static void registerClass() {
    if (acrxFindClass(L"LeaderFollowingLine") == nullptr) {
      newAcRxClass(L"LeaderFollowingLine", L"AcDbLine", 23, 0, 0,
                   [] { return static_cast<AcRxObject*>(new LeaderFollowingLine); }, L"LEADERFOLLOWINGLINE", L"PickTests");
    }
  }

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override {
    AcDbLine* leader = nullptr;
    if (acdbOpenObject(leader, leader_, AcDb::kForRead) != Acad::eOk) return Adesk::kTrue;
    const AcGePoint3d points[2] = {startPoint(), leader->endPoint()};
    leader->close();
    draw->geometry().polyline(2, points, nullptr);
    return Adesk::kTrue;
  }

 private:
  AcDbObjectId leader_;
};

ACRX_DEFINE_MEMBERS(LeaderFollowingLine);

// A line that counts how often it is drawn.
class DrawCountingLine : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(DrawCountingLine);
  DrawCountingLine() = default;
  DrawCountingLine(const AcGePoint3d& start, const AcGePoint3d& end) : AcDbLine(start, end) {}
  static void registerClass() {
    if (acrxFindClass(L"DrawCountingLine") == nullptr) {
      newAcRxClass(L"DrawCountingLine", L"AcDbLine", 23, 0, 0,
                   [] { return static_cast<AcRxObject*>(new DrawCountingLine); }, L"DRAWCOUNTINGLINE", L"PickTests");
    }
  }
  static int& draws() {
    static int count = 0;
    return count;
  }

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override {
    ++draws();
    return AcDbLine::subWorldDraw(draw);
  }
};

ACRX_DEFINE_MEMBERS(DrawCountingLine);

// A line drawn from its start to the end of the last line of a list of lines, read as a cache
// answers: the lines opened unrecorded and the list told whole. Counts how often it is drawn.
class ListReadingLine : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(ListReadingLine);
  ListReadingLine() = default;
  explicit ListReadingLine(const AcGePoint3d& start) : AcDbLine(start, start) {}
  static void registerClass() {
    if (acrxFindClass(L"ListReadingLine") == nullptr) {
      newAcRxClass(L"ListReadingLine", L"AcDbLine", 23, 0, 0,
                   [] { return static_cast<AcRxObject*>(new ListReadingLine); }, L"LISTREADINGLINE", L"PickTests");
    }
  }
  static std::shared_ptr<const cadhost::db::ReadList>& list() {
    static std::shared_ptr<const cadhost::db::ReadList> read;
    return read;
  }
  static int& draws() {
    static int count = 0;
    return count;
  }

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override {
    ++draws();
    if (list() == nullptr || list()->empty()) return Adesk::kTrue;
    AcGePoint3d end;
    {
      const cadhost::db::OpenRecording unrecorded(nullptr);
      AcDbLine* last = nullptr;
      if (acdbOpenObject(last, list()->back(), AcDb::kForRead) != Acad::eOk) return Adesk::kTrue;
      end = last->endPoint();
      last->close();
    }
    cadhost::db::noteReads(list());
    const AcGePoint3d points[2] = {startPoint(), end};
    draw->geometry().polyline(2, points, nullptr);
    return Adesk::kTrue;
  }
};

ACRX_DEFINE_MEMBERS(ListReadingLine);

namespace {

namespace detail = cadhost::ed::input::detail;

struct Hit {
  AcDbHandle entity;
  Adesk::GsMarker marker = 0;
  bool operator==(const Hit&) const = default;
};

std::vector<Hit> handles(const std::vector<detail::PickHit>& hits) {
  std::vector<Hit> out;
  for (const detail::PickHit& hit : hits) out.push_back({hit.entity.handle(), hit.marker});
  return out;
}

struct Answers {
  std::vector<std::optional<Hit>> points;
  std::vector<std::vector<Hit>> windows, crossings, fences;
  bool operator==(const Answers&) const = default;
};

constexpr double kTolerance = 0.4;

class PickIndexTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    LeaderFollowingLine::registerClass();
    leader_ = addLine(0, 0, 10, 0);
    addLine(0, 2, 10, 12);
    circle_ = addCircle(20, 5, 3);
    polyline_ = addPolyline({{30, 0}, {36, 0}, {36, 6}}, true);
    add(new AcDbText(AcGePoint3d(2, 20, 0), L"pick me", AcDbObjectId(), 2.0, 0.0));
    add(new LeaderFollowingLine(AcGePoint3d(5, 30, 0), leader_));
    for (int i = 0; i < 8; ++i) addLine(i * 5.0, 40, i * 5.0 + 3.0, 43);
  }

  void run(std::initializer_list<std::wstring> lines, const std::vector<AcDbObjectId>& ids = {}) {
    script(lines, ids);
    cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
  }

  // Every probe through the pick geometry as it is kept now.
  static Answers picks() {
    const detail::PickGeometry geometry;
    Answers answers;
    for (double y = -4; y <= 50; y += 1.5) {
      for (double x = -4; x <= 50; x += 1.25) {
        const auto hit = geometry.at(AcGePoint3d(x, y, 0), kTolerance);
        answers.points.push_back(hit ? std::optional<Hit>(Hit{hit->entity.handle(), hit->marker}) : std::nullopt);
      }
    }
    for (double x = -5; x <= 45; x += 7) {
      for (double y = -5; y <= 45; y += 9) {
        const auto box = detail::rectangle(AcGePoint3d(x, y, 0), AcGePoint3d(x + 14, y + 13, 0));
        answers.windows.push_back(handles(geometry.inPolygon(box, false)));
        answers.crossings.push_back(handles(geometry.inPolygon(box, true)));
        answers.fences.push_back(handles(geometry.onFence({AcGePoint3d(x, y, 0), AcGePoint3d(x + 9, y + 20, 0), AcGePoint3d(x + 20, y, 0)})));
      }
    }
    return answers;
  }

  // The same probes on an index built afresh from the whole drawing.
  Answers freshPicks() {
    cadhost::db::setChangeListener(*db_, nullptr);
    return picks();
  }

  // The pick at each point from the regenerated drawing, every outline tested in order.
  std::vector<std::optional<Hit>> regeneratedPointPicks() const {
    std::vector<detail::PickOutline> outlines;
    for (const cadhost::gi::DisplayItem& item : cadhost::gi::regenerate(db_.get()).items) {
      if (outlines.empty() || outlines.back().entity != item.entity) outlines.push_back({item.entity, {}});
      detail::addDisplayItem(outlines.back(), item);
    }
    std::vector<std::optional<Hit>> picks;
    for (double y = -4; y <= 50; y += 1.5) {
      for (double x = -4; x <= 50; x += 1.25) {
        std::optional<Hit> best;
        double bestDistance = kTolerance;
        for (const detail::PickOutline& outline : outlines) {
          for (const detail::PickSegment& s : outline.segments) {
            const double dx = s.bx - s.ax, dy = s.by - s.ay, length2 = dx * dx + dy * dy;
            const double t = length2 > 0 ? std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / length2, 0.0, 1.0) : 0.0;
            const double d = std::hypot(x - (s.ax + t * dx), y - (s.ay + t * dy));
            if (d <= bestDistance) {
              bestDistance = d;
              best = Hit{outline.entity.handle(), s.marker};
            }
          }
        }
        picks.push_back(best);
      }
    }
    return picks;
  }

  AcDbObjectId leader_, circle_, polyline_;
};

TEST_F(PickIndexTest, PicksAfterEachEditAnswerAsTheWholeDrawingDoes) {
  struct Edit {
    const char* name;
    std::function<void()> apply;
  };
  const Edit edits[] = {
      {"move a line", [this] { run({L"MOVE", L"#{0}", L"", L"0,0", L"3,4"}, {leader_}); }},
      {"undo the move", [this] { run({L"U"}); }},
      {"erase in a window", [this] { run({L"ERASE", L"W", L"-1,39", L"12,44", L""}); }},
      {"undo the erase", [this] { run({L"U"}); }},
      {"redo the erase", [this] { run({L"REDO"}); }},
      {"oops", [this] { run({L"OOPS"}); }},
      {"new lines", [this] {
         addLine(40, 10, 48, 18);
         addLine(12, 30, 18, 36);
       }},
      {"copies", [this] { run({L"COPY", L"#{0}", L"#{1}", L"", L"0,0", L"0,-10", L""}, {circle_, polyline_}); }},
      {"undo the copies", [this] { run({L"U"}); }},
      {"a line drawn by a command", [this] { run({L"LINE", L"1,47", L"9,47", L""}); }},
      {"a circle's radius", [this] {
         AcDbCircle* circle = nullptr;
         ASSERT_EQ(acdbOpenObject(circle, circle_, AcDb::kForWrite), Acad::eOk);
         circle->setRadius(1.5);
         circle->close();
       }},
      {"a polyline's vertex", [this] {
         AcDbPolyline* polyline = nullptr;
         ASSERT_EQ(acdbOpenObject(polyline, polyline_, AcDb::kForWrite), Acad::eOk);
         polyline->setPointAt(2, AcGePoint2d(44, 9));
         polyline->close();
       }},
      {"the leader of a following line", [this] {
         AcDbLine* leader = nullptr;
         ASSERT_EQ(acdbOpenObject(leader, leader_, AcDb::kForWrite), Acad::eOk);
         leader->setEndPoint(AcGePoint3d(25, 33, 0));
         leader->close();
       }},
      {"erase all", [this] { run({L"ERASE", L"ALL", L""}); }},
      {"undo erase all", [this] { run({L"U"}); }},
      {"rotate in a crossing window", [this] { run({L"ROTATE", L"C", L"15,-1", L"40,10", L"", L"20,5", L"30"}); }},
      {"a drawing file read into the database", [this] {
         AcDbDatabase other;
         AcDbBlockTableRecord* space = nullptr;
         ASSERT_EQ(acdbOpenObject(space, other.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
         for (int i = 0; i < 5; ++i) {
           auto* line = new AcDbLine(AcGePoint3d(i * 7.0, 3, 0), AcGePoint3d(i * 7.0 + 4, 9, 0));
           space->appendAcDbEntity(line);
           line->close();
         }
         space->close();
         std::stringstream file;
         ASSERT_EQ(other.dxfOut(file), Acad::eOk);
         ASSERT_EQ(db_->dxfIn(file, L"other.dxf"), Acad::eOk);
       }},
      {"a line after the read", [this] { addLine(2, 4, 30, 6); }},
  };
  picks();  // the index is built before the first edit
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.apply();
    const Answers kept = picks();
    EXPECT_EQ(kept.points, regeneratedPointPicks());
    EXPECT_TRUE(kept == freshPicks());
  }
}

TEST_F(PickIndexTest, APickByHandleDrawsOnlyThatEntityAndFindsNothingOutsideModelSpace) {
  const detail::PickGeometry geometry;
  const auto first = geometry.firstPointOf(polyline_);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->marker, 1);
  EXPECT_TRUE(first->point.isEqualTo(AcGePoint3d(33, 0, 0)));
  EXPECT_FALSE(geometry.firstPointOf(db_->layerZero()).has_value()) << "not an entity of model space";
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, db_->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId onPaper;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  ASSERT_EQ(paper->appendAcDbEntity(onPaper, line), Acad::eOk);
  line->close();
  paper->close();
  EXPECT_FALSE(geometry.firstPointOf(onPaper).has_value()) << "paper space is not drawn for picks";
}

// An entity whose drawing read a list of objects whole is drawn again when any of them changes,
// and answers as the whole drawing does; once its drawing reads another list, a change of the
// first list's objects no longer draws it.
TEST_F(PickIndexTest, AnEntityThatReadAListIsDrawnAgainWhenOneOfItsObjectsChanges) {
  ListReadingLine::registerClass();
  const AcDbObjectId first = addLine(40, 20, 44, 20);
  const AcDbObjectId last = addLine(40, 24, 46, 26);
  const AcDbObjectId other = addLine(40, 30, 42, 34);
  ListReadingLine::list() = std::make_shared<const cadhost::db::ReadList>(cadhost::db::ReadList{first, last});
  const AcDbObjectId reader = add(new ListReadingLine(AcGePoint3d(30, 24, 0)));
  const auto setEnd = [](AcDbObjectId id, const AcGePoint3d& end) {
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    line->setEndPoint(end);
    line->close();
  };
  picks();
  const struct {
    const char* name;
    std::function<void()> change;
    int draws;  // of the reader at the next pick
  } steps[] = {
      {"the list's first object changed", [&] { setEnd(first, AcGePoint3d(44, 21, 0)); }, 1},
      {"the list's last object moved its end", [&] { setEnd(last, AcGePoint3d(48, 10, 0)); }, 1},
      {"an object outside the list changed", [&] { setEnd(other, AcGePoint3d(43, 34, 0)); }, 0},
      {"the reader reads another list", [&] {
         ListReadingLine::list() = std::make_shared<const cadhost::db::ReadList>(cadhost::db::ReadList{other});
         AcDbLine* line = nullptr;
         ASSERT_EQ(acdbOpenObject(line, reader, AcDb::kForWrite), Acad::eOk);
         line->assertWriteEnabled();
         line->close();
       }, 1},
      {"an object of the first list changed", [&] { setEnd(first, AcGePoint3d(44, 22, 0)); }, 0},
      {"the new list's object changed", [&] { setEnd(other, AcGePoint3d(41, 38, 0)); }, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    ListReadingLine::draws() = 0;
    const Answers kept = picks();
    EXPECT_EQ(ListReadingLine::draws(), step.draws);
    EXPECT_EQ(kept.points, regeneratedPointPicks());
  }
  ListReadingLine::list() = nullptr;
}

// Once a command has ended, what it changed is drawn again when the drawing has been shown (a
// pick drew it), as a screen shows it, without waiting for the next pick; a drawing never
// shown is not drawn for the command.
TEST_F(PickIndexTest, ACommandsChangesAreDrawnWhenItEndsOnceTheDrawingIsShown) {
  DrawCountingLine::registerClass();
  struct Case {
    const char* what;
    bool shown;
    int drawsAfterTheCommand;
  };
  const Case cases[] = {
      {"the drawing shown", true, 1},
      {"the drawing never shown", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cadhost::db::setChangeListener(*db_, nullptr);  // no screen yet
    const AcDbObjectId line = add(new DrawCountingLine(AcGePoint3d(60, 0, 0), AcGePoint3d(70, 0, 0)));
    if (c.shown) static_cast<void>(detail::PickGeometry().at(AcGePoint3d(65, 0, 0), kTolerance));
    // The draws up to the command's end (its picks draw too), heard by an editor reactor.
    struct AtEnd : AcEditorReactor {
      int draws = -1;
      void commandEnded(const ACHAR*) override { draws = DrawCountingLine::draws(); }
    } atEnd;
    acedEditor->addReactor(&atEnd);
    DrawCountingLine::draws() = 0;
    run({L"MOVE", L"#{0}", L"", L"0,0", L"0,5"}, {line});
    acedEditor->removeReactor(&atEnd);
    ASSERT_GE(atEnd.draws, 0) << "MOVE ended";
    EXPECT_EQ(DrawCountingLine::draws() - atEnd.draws, c.drawsAfterTheCommand);
  }
}

}  // namespace

// A labelled drawing (placed bars with their cuts in one view, a bar description on each cut,
// rows each with a bar-row dimension and a line description) saved, one placed bar moved, and
// saved again: the second save draws the pictures of what the move touched, and writes what a
// save that draws everything anew writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "PictureCountingSaves.h"
#include "ScriptRunner.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/file/ProxyGraphicsKept.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarLineDescription.h"
#include "ed/EdHost.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace kept_pictures_labelled {
namespace {

constexpr double kSpacing = 100.0;
constexpr int kBarsPerRow = 5;

AcDbObjectId Append(AcDbDatabase& db, AcDbEntity* entity) {
  AcDbObjectId id;
  AppendToBlock(&db, L"*Model_Space", entity, id, /*ownEntity=*/true);
  return id;
}

// A straight definition (diameter 10) of two points filed under `number`, or a U when `bent`.
AcDbObjectId FileDefinition(AcDbDatabase& db, int number, bool bent) {
  const double factor = UnitsAndInputs().unitFactor();
  std::vector<AcGePoint3d> points = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};
  if (bent) points = {AcGePoint3d(0, 500, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 500, 0)};
  MoRcBarVertexArray vertices;
  for (const AcGePoint3d& point : points) {
    vertices.append(new MoRcBarVertex(AcGePoint3d(point.x / factor, point.y / factor, 0.0), AcGeVector3d::kIdentity,
                                      0.0, 0, Adesk::kFalse, 0.0, 0.0));
  }
  const BarEnd plainEnd;
  const std::wstring key = std::to_wstring(number);
  auto* definition = new MoRcBarDefinition(&vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(),
                                           AcGeVector3d(), &plainEnd, &plainEnd, 0.0, 0.0, 10.0 / factor,
                                           L"10 505,S220", 0.001, 0.001, 0.001, key.c_str(), 0, AcDbObjectId(), -1,
                                           Adesk::kTrue, -1, 0, L"L;1", 4.0, 7.0);
  definition->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  ItemNumberList numbers(&db);
  AcDbObjectId entry;
  numbers.addDefinition(definition, entry);
  const AcDbObjectId id = definition->objectId();
  if (id.isNull()) {
    delete definition;
  } else {
    definition->close();
  }
  return id;
}

// The bar or row listed by the formwork cut and told to the view, which makes its cut.
void ListAndTell(AcDbObjectId formworkCut, AcDbObjectId bar) {
  {
    OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    cut->appendBarReference(bar);
  }
  OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
  ASSERT_TRUE(opened);
  opened->notifyCutViews(AcDbObjectId::kNull);
}

// `bars` placed bars 100 apart along Y (two definitions in turn) crossing one view, a description
// on each bar cut, and bars / 10 rows beyond them, each row's cut with a dimension and its line
// description; the middle bar's id.
AcDbObjectId BuildLabelled(AcDbDatabase& db, int bars) {
  const AcDbObjectId definitions[2] = {FileDefinition(db, 1, false), FileDefinition(db, 2, true)};
  auto* formwork = new MoRcFormwork();
  formwork->setValue41(1.0);
  const AcDbObjectId formworkId = Append(db, formwork);
  auto* cut = new MoRcFormworkCut();
  cut->setFormworkId(formworkId);
  const AcDbObjectId formworkCut = Append(db, cut);
  auto* view = new MoRcCutView();
  view->setFormworkId(formworkId);
  view->storeCutPlane(AcGePlane(AcGePoint3d(500, 0, 0), AcGeVector3d::kXAxis), AcGeVector3d::kXAxis * 20.0);
  const AcDbObjectId viewId = Append(db, view);
  {
    OpenedObject<MoRcFormwork> opened(formworkId, AcDb::kForWrite);
    opened->addCutById(formworkCut, false);
    opened->addCutView(viewId);
  }
  std::vector<AcDbObjectId> placed;
  for (int i = 0; i < bars; ++i) {
    placed.push_back(Append(db, new MoRcBarReference(AcGePoint3d(0.0, kSpacing * i, 0.0), AcGeVector3d::kXAxis,
                                                     AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, formworkCut,
                                                     definitions[i % 2], nullptr, 1.0)));
    ListAndTell(formworkCut, placed.back());
  }
  const double rowsFrom = kSpacing * bars + 2000.0;
  for (int r = 0; r < bars / 10; ++r) {
    const AcGePoint3d at(0.0, rowsFrom + r * kSpacing * (kBarsPerRow + 1), 0.0);
    auto* row = new MoRcBarRowReference(definitions[0], formworkCut);
    AcGeDoubleArray subRow;
    subRow.append(kBarsPerRow - 1);
    subRow.append(kSpacing);
    row->appendSubRowValues(subRow);
    AcGePoint3dArray path;
    path.append(at);
    path.append(at + AcGeVector3d(0.0, kSpacing * kBarsPerRow, 0.0));
    row->setPathFromPoints(path, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    row->setPlacement(MoRcBarRowReference::kUnturned, at);
    ListAndTell(formworkCut, Append(db, row));
  }
  AcDbObjectIdArray cuts;
  {
    OpenedObject<MoRcCutView> opened(viewId, AcDb::kForRead);
    opened->barCutIds(cuts);
  }
  int descriptions = 0, dimensions = 0;
  for (const AcDbObjectId& id : cuts) {
    bool isRow = false;
    {
      OpenedObject<MoRcBarCut> opened(id, AcDb::kForRead);
      if (!opened) continue;
      isRow = MoRcBarRowCut::cast(opened.get()) != nullptr;
    }
    if (!isRow) {
      const AcGePoint3d end(500.0, kSpacing * descriptions++, 0.0);
      Append(db, new MoShBarDescription(end + AcGeVector3d(300.0, 150.0, 0.0), end, 0, id, L"&N&P&S&D1", L"&L1", true));
      continue;
    }
    AcDbObjectIdArray rowCut;
    rowCut.append(id);
    const AcDbObjectId dimensionId = Append(
        db, new MoShBarRowDimension({.isRow = true, .uniformBars = true, .cutIds = rowCut, .first = 0,
                                     .last = kBarsPerRow - 1}));
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
    if (!dimension) continue;
    dimension->attachToCuts();
    const AcGePoint3d start(0.0, rowsFrom + dimensions++ * kSpacing * (kBarsPerRow + 1), 0.0);
    auto* line = new MoShBarLineDescription(start, AcGeVector3d(0.0, kSpacing * (kBarsPerRow - 1), 0.0),
                                            AcGeVector3d::kXAxis, 300.0, AcGeVector3d(), true);
    line->setXrecordValues(0, kBarsPerRow - 1);
    line->setMainObjectId(dimensionId);
    dimension->addDescription(Append(db, line), 0);
  }
  EXPECT_EQ(descriptions, bars);
  EXPECT_EQ(dimensions, bars / 10);
  return placed[static_cast<std::size_t>(bars / 2)];
}

std::wstring HandleOf(AcDbObjectId id) { return L"#" + std::wstring(id.handle().text()); }

class KeptPicturesLabelled : public tool_tests::PictureCountingSaves {
 protected:
  KeptPicturesLabelled() : PictureCountingSaves("kept_pictures_labelled") {}
};

TEST_F(KeptPicturesLabelled, ASaveAfterOneMovedBarDrawsWhatTheMoveTouched) {
  // Drawn again: the bar, its cut, the view (whose frame holds its cuts) and the descriptions of
  // the view, whose count of the bars drawn on top of each other reads every cut of the view.
  // Not drawn again: the other bars and cuts, the rows, their cuts, dimensions and line
  // descriptions, the formwork and its cut.
  std::uint64_t drawnBesideDescriptions[2] = {};
  const int sizes[2] = {20, 40};
  for (int size = 0; size < 2; ++size) {
    for (const char* extension : {".dxf", ".dwg"}) {
      SCOPED_TRACE(std::to_string(sizes[size]) + " bars, saved as " + extension);
      cadhost::tool::DrawingSession session;
      session.create();
      const AcDbObjectId bar = BuildLabelled(*session.database(), sizes[size]);
      std::uint64_t drawnFirst = 0, drawnAgain = 0, drawnFresh = 0;
      const std::string first = save(session, std::string("first") + extension, drawnFirst);
      ASSERT_EQ(cadhost::tool::runScript({L"MOVE", HandleOf(bar), L"", L"0,0", L"0,10"}).summary.failed, 0);
      const std::string kept = save(session, std::string("kept") + extension, drawnAgain);
      EXPECT_NE(kept, first) << "the move changes the file";
      // Every picture drawn anew, in the same state.
      ASSERT_EQ(session.database()->setIsolines(session.database()->isolines()), Acad::eOk);
      const std::string fresh = save(session, std::string("fresh") + extension, drawnFresh);
      EXPECT_TRUE(kept == fresh) << tool_tests::FirstDifference(fresh, kept);
      EXPECT_EQ(drawnFresh, drawnFirst);
      ASSERT_GE(drawnAgain, static_cast<std::uint64_t>(sizes[size]));
      drawnBesideDescriptions[size] = drawnAgain - static_cast<std::uint64_t>(sizes[size]);
      EXPECT_GE(drawnBesideDescriptions[size], 2u) << "the bar and its cut";
      EXPECT_LE(drawnBesideDescriptions[size], 4u) << "only what the move touched is drawn again";
    }
  }
  EXPECT_EQ(drawnBesideDescriptions[0], drawnBesideDescriptions[1])
      << "beside the descriptions, as many pictures drawn again in a drawing twice the size";
}

// The objects of model space whose class is the given one (or derives from it), in order.
std::vector<AcDbObjectId> OfClass(AcDbDatabase& db, const AcRxClass* cls) {
  std::vector<AcDbObjectId> found;
  for (const AcDbObjectId& id : tool_tests::ModelSpaceIds(db)) {
    const AcRxClass* of = id.objectClass();
    if (of != nullptr && of->isDerivedFrom(cls)) found.push_back(id);
  }
  return found;
}

// The cut of the placed bar in the view.
AcDbObjectId CutOfBar(AcDbDatabase& db, AcDbObjectId bar) {
  for (const AcDbObjectId& id : OfClass(db, MoRcBarCut::desc())) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (cut && cut->barReferenceId() == bar) return id;
  }
  return AcDbObjectId();
}

// The rows every bar description shows, as LIST prints them ("Text : 1∅10"), under its
// handle.
std::wstring DescriptionTexts(AcDbDatabase& db) {
  std::wstring texts;
  for (const AcDbObjectId& id : OfClass(db, MoShBarDescription::desc())) {
    cadhost::ed::clearPrintedText();
    static_cast<void>(cadhost::tool::runScript({L"LIST", HandleOf(id), L""}));
    std::wistringstream listed(cadhost::ed::printedText());
    for (std::wstring line; std::getline(listed, line);) {
      const std::size_t at = line.find(L"Text : ");
      if (at != std::wstring::npos) texts += HandleOf(id) + L" " + line.substr(at) + L"\n";
    }
  }
  cadhost::ed::clearPrintedText();
  return texts;
}

// Ordinary edits of the labelled drawing, saved before the edit and after it: what the save
// after the edit writes, and what the descriptions show in the session, is what the drawing
// opened again writes and shows. An erased formwork cut (one without a name leaves its bars
// behind) takes the bars' pictures with it; the count of a description whose bar is erased is
// the one a read computes; a moved bar, row or cut saves what a read gives back.
TEST_F(KeptPicturesLabelled, EditsSaveAndShowWhatTheReopenedDrawingSavesAndShows) {
  struct Case {
    const char* what;
    // The script lines of the edit, given the drawing's objects.
    std::vector<std::wstring> (*lines)(AcDbDatabase& db, AcDbObjectId bar);
  };
  const Case cases[] = {
      {"erase the formwork cut",
       [](AcDbDatabase& db, AcDbObjectId) {
         return std::vector<std::wstring>{L"ERASE", HandleOf(OfClass(db, MoRcFormworkCut::desc()).at(0)), L""};
       }},
      {"erase a described bar",
       [](AcDbDatabase&, AcDbObjectId bar) { return std::vector<std::wstring>{L"ERASE", HandleOf(bar), L""}; }},
      {"erase the cut of a described bar",
       [](AcDbDatabase& db, AcDbObjectId bar) {
         return std::vector<std::wstring>{L"ERASE", HandleOf(CutOfBar(db, bar)), L""};
       }},
      {"erase a row",
       [](AcDbDatabase& db, AcDbObjectId) {
         return std::vector<std::wstring>{L"ERASE", HandleOf(OfClass(db, MoRcBarRowReference::desc()).at(0)), L""};
       }},
      {"move a bar",
       [](AcDbDatabase&, AcDbObjectId bar) {
         return std::vector<std::wstring>{L"MOVE", HandleOf(bar), L"", L"0,0", L"0.1,10.3"};
       }},
      {"move the cut of a bar",
       [](AcDbDatabase& db, AcDbObjectId bar) {
         return std::vector<std::wstring>{L"MOVE", HandleOf(CutOfBar(db, bar)), L"", L"0,0", L"0.1,10.3"};
       }},
      {"move a row",
       [](AcDbDatabase& db, AcDbObjectId) {
         return std::vector<std::wstring>{L"MOVE", HandleOf(OfClass(db, MoRcBarRowReference::desc()).at(0)), L"",
                                          L"0,0", L"0.1,10.3"};
       }},
      {"move a row's cut",
       [](AcDbDatabase& db, AcDbObjectId) {
         return std::vector<std::wstring>{L"MOVE", HandleOf(OfClass(db, MoRcBarRowCut::desc()).at(0)), L"", L"0,0",
                                          L"0.1,10.3"};
       }},
      {"move all", [](AcDbDatabase&, AcDbObjectId) {
         return std::vector<std::wstring>{L"MOVE", L"ALL", L"", L"0,0", L"0.1,10.3"};
       }},
  };
  for (const Case& c : cases) {
    for (const char* extension : {".dxf", ".dwg"}) {
      SCOPED_TRACE(std::string(c.what) + ", saved as " + extension);
      std::string kept;
      std::wstring shown;
      {
        cadhost::tool::DrawingSession session;
        session.create();
        const AcDbObjectId bar = BuildLabelled(*session.database(), 20);
        std::uint64_t drawn = 0;
        save(session, std::string("first") + extension, drawn);
        const cadhost::tool::ScriptRun run = cadhost::tool::runScript(c.lines(*session.database(), bar));
        ASSERT_EQ(run.summary.failed, 0) << "the edit failed";
        shown = DescriptionTexts(*session.database());
        kept = save(session, std::string("kept") + extension, drawn);
      }
      cadhost::tool::DrawingSession session;
      std::string error;
      ASSERT_TRUE(session.open((folder_ / (std::string("kept") + extension)).string(), error)) << error;
      EXPECT_EQ(shown, DescriptionTexts(*session.database()));
      std::uint64_t drawn = 0;
      const std::string again = save(session, std::string("again") + extension, drawn);
      EXPECT_TRUE(kept == again) << tool_tests::FirstDifference(kept, again);
    }
  }
}

}  // namespace
}  // namespace kept_pictures_labelled

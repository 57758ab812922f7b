// The kept layout of a bar description: regenerating a drawing that has not changed draws the
// description again without laying it out; every change of what its layout reads (its own
// fields through a setter, UNDO, a record read; a described cut's or its bar definition's
// change told through the cut; the text style; another command) makes the next drawing lay it
// out anew, and what it draws then is what a fresh layout draws. Descriptions outside a
// drawing, open for write, dragged, exploded or drawn for their proxy graphics are always laid
// out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "common/base/CutAnnotation.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbTextStyleTable.h"
#include "db/DbChangeListener.h"
#include "db/undo/UndoController.h"
#include "display/RecordingDraw.h"
#include "ed/EdHost.h"

namespace description_kept_layout_test {

using cadhost::gi::RecordedPrimitive;

// What a drawing shows, as compared here: kind, marker, text and points of each primitive.
struct Shown {
  int kind;
  Adesk::GsMarker marker;
  std::wstring text;
  std::vector<AcGePoint3d> points;  // a circle's centre, a text's position, a polyline's points
  double radius;
  bool operator==(const Shown& other) const {
    if (kind != other.kind || marker != other.marker || text != other.text || radius != other.radius ||
        points.size() != other.points.size()) {
      return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (!points[i].isEqualTo(other.points[i])) return false;
    }
    return true;
  }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  out << cadhost::gi::primitiveKindName(static_cast<cadhost::gi::PrimitiveKind>(shown.kind)) << " marker "
      << shown.marker << " \"" << std::string(shown.text.begin(), shown.text.end()) << "\"";
  for (const AcGePoint3d& p : shown.points) out << " (" << p.x << ", " << p.y << ")";
  return out;
}

class DescriptionKeptLayout : public description_test::DescriptionTest {
 protected:
  void SetUp() override {
    DescriptionTest::SetUp();
    drawing_ = buildSmallDrawing();
    description_ = appendToModelSpace(new MoShBarDescription(AcGePoint3d(300.0, 150.0, 0.0), AcGePoint3d::kOrigin, 0,
                                                             drawing_.barCuts[0], L"&N&P&S&D1", L"&L1", true));
  }

  // Draws the description as regeneration does (open for read, then closed) and counts the
  // layouts that drawing made.
  std::vector<Shown> draw(int& layouts, AcGiRegenType regen = kAcGiStandardDisplay, bool dragging = false) {
    return shownOf(drawPrimitives(layouts, regen, dragging));
  }
  std::vector<RecordedPrimitive> drawPrimitives(int& layouts, AcGiRegenType regen = kAcGiStandardDisplay,
                                                bool dragging = false) {
    const std::uint64_t before = MoShBarDescription::layoutsMade();
    cadhost::gi::RecordingDraw recording(db_.get());
    recording.setRegenType(regen);
    recording.setDragging(dragging);
    {
      OpenedObject<MoShBarDescription> description(description_, AcDb::kForRead);
      EXPECT_TRUE(description);
      if (description) {
        recording.beginEntity(description.get());
        description->worldDraw(recording.worldDraw());
      }
    }
    layouts = static_cast<int>(MoShBarDescription::layoutsMade() - before);
    return recording.primitives();
  }
  // Draws until a drawing lays nothing out (a layout is kept once the next one gives the
  // same); the drawings that laid out on the way.
  int settle() {
    int laidOut = 0;
    for (int round = 0; round < 4; ++round) {
      int layouts = 0;
      static_cast<void>(draw(layouts));
      if (layouts == 0) return laidOut;
      ++laidOut;
    }
    ADD_FAILURE() << "the layout is never kept";
    return laidOut;
  }
  // What the description draws when it is laid out anew.
  std::vector<Shown> drawFresh() {
    {
      OpenedObject<MoShBarDescription> description(description_, AcDb::kForRead);
      EXPECT_TRUE(description);
      if (description) description->dropKeptLayout();
    }
    int layouts = 0;
    std::vector<Shown> shown = draw(layouts);
    EXPECT_EQ(layouts, 1);
    return shown;
  }
  static std::vector<Shown> shownOf(const std::vector<RecordedPrimitive>& primitives) {
    std::vector<Shown> out;
    for (const RecordedPrimitive& p : primitives) {
      Shown shown{static_cast<int>(p.kind), p.traits.selectionMarker, p.text, {}, p.radius};
      if (p.points.empty()) {
        shown.points.push_back(p.center);
      } else {
        shown.points = p.points;
      }
      out.push_back(shown);
    }
    return out;
  }
  // Runs `change` on the description open for write.
  void withDescription(const std::function<void(MoShBarDescription&)>& change) {
    OpenedObject<MoShBarDescription> description(description_, AcDb::kForWrite);
    ASSERT_TRUE(description);
    change(*description);
  }
  cadhost::db::UndoController& undo() { return db_->undoController(); }

  concrete_test::SmallDrawing drawing_;
  AcDbObjectId description_;
};

// Drawn again and again while nothing changes, the description is laid out once and draws the
// same each time.
TEST_F(DescriptionKeptLayout, AnUnchangedDescriptionIsLaidOutOnce) {
  // The first drawings of a new description lay it out until a layout gives what the one
  // before gave (its bar definition's length is worked out while the first one draws its
  // leader); from then on it is kept, and shows what a fresh layout shows.
  EXPECT_LE(settle(), 3);
  int layouts = 0;
  const std::vector<Shown> first = draw(layouts);
  EXPECT_EQ(layouts, 0);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, drawFresh());
  EXPECT_EQ(settle(), 0);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(draw(layouts), first) << "round " << round;
    EXPECT_EQ(layouts, 0) << "round " << round;
  }
  // Opened for read elsewhere (grips, queries) it keeps its layout too.
  { OpenedObject<MoShBarDescription> reader(description_, AcDb::kForRead); }
  EXPECT_EQ(draw(layouts), first);
  EXPECT_EQ(layouts, 0);
}

// Each change of what the layout reads: the next drawing lays the description out again, shows
// the change, and shows what a fresh layout shows.
TEST_F(DescriptionKeptLayout, EveryChangeOfWhatTheLayoutReadsLaysItOutAgain) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool shows;  // the drawing differs afterwards
  };
  const Case cases[] = {
      {"the bar definition's diameter changed, told through the cut",
       [this] {
         withDefinition(drawing_.definition, [](MoRcBarDefinition& definition) {
           EXPECT_EQ(definition.setDiameter(16.0, Adesk::kTrue, nullptr, nullptr, nullptr), Acad::eOk);
         });
         OpenedObject<MoRcBarCut> cut(drawing_.barCuts[0], AcDb::kForRead);
         ASSERT_TRUE(cut);
         AcDbObjectIdArray described;
         described.append(description_);
         TellAnnotations(&described, cut.get(), nullptr);
       },
       true},
      {"moved (a setter, open for write)",
       [this] {
         withDescription([](MoShBarDescription& d) { d.setPosition(AcGePoint3d(320.0, 170.0, 0.0)); });
       },
       true},
      {"label rows rewritten",
       [this] {
         withDescription([](MoShBarDescription& d) { d.setLabelRows(L"ABC", L"DE"); });
       },
       true},
      {"text turned",
       [this] {
         withDescription([](MoShBarDescription& d) { d.setTextAngle(0.5); });
       },
       true},
      {"bubble made a rectangle",
       [this] {
         withDescription([](MoShBarDescription& d) { d.setCircleBubble(false); });
       },
       true},
      {"label height changed (the label text style)",
       [this] {
         withDescription(
             [](MoShBarDescription& d) { ASSERT_EQ(d.setTextSizeVector(AcGeVector3d(40.0, 0.0, 0.0)), Acad::eOk); });
       },
       true},
      {"a command ran",
       [] { cadhost::ed::CommandScope command(L"REGEN"); },
       false},
      {"the label text style record changed",
       [this] {
         AcDbObjectId id;
         {
           OpenedObject<MoShBarDescription> description(description_, AcDb::kForRead);
           ASSERT_TRUE(description);
           id = description->textStyleId();
         }
         if (id.isNull()) id = db_->textstyle();
         AcDbTextStyleTableRecord* style = nullptr;
         ASSERT_EQ(acdbOpenObject(style, id, AcDb::kForWrite), Acad::eOk);
         static_cast<void>(style->setObliquingAngle(0.2));
         style->close();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    static_cast<void>(settle());
    int layouts = 0;
    const std::vector<Shown> before = draw(layouts);
    ASSERT_EQ(layouts, 0) << "kept before the change";
    c.change();
    const std::vector<Shown> after = draw(layouts);
    EXPECT_EQ(layouts, 1);
    if (c.shows) {
      EXPECT_NE(after, before);
    }
    EXPECT_LE(settle(), 2);
    EXPECT_EQ(draw(layouts), after);
    EXPECT_EQ(after, drawFresh());
  }
}

// UNDO puts the description's record back: the drawing after it shows the description as it
// was, not the layout kept after the change.
TEST_F(DescriptionKeptLayout, UndoLaysTheRestoredDescriptionOut) {
  static_cast<void>(settle());
  int layouts = 0;
  const std::vector<Shown> original = draw(layouts);
  undo().beginGroup();
  withDescription([](MoShBarDescription& d) { d.setPosition(AcGePoint3d(400.0, 0.0, 0.0)); });
  undo().endGroup();
  const std::vector<Shown> moved = draw(layouts);
  EXPECT_EQ(layouts, 1);
  ASSERT_NE(moved, original);
  static_cast<void>(settle());
  EXPECT_EQ(draw(layouts), moved);
  EXPECT_EQ(layouts, 0);
  ASSERT_EQ(undo().undoGroups(1), 1);
  EXPECT_EQ(draw(layouts), original);
  EXPECT_EQ(layouts, 1);
}

// Drawings that always lay the description out, and keep nothing for the next one.
TEST_F(DescriptionKeptLayout, SomeDrawingsAlwaysLayOut) {
  struct Case {
    const char* name;
    AcGiRegenType regen;
    bool dragging;
  };
  const Case cases[] = {
      {"dragged", kAcGiStandardDisplay, true},
      {"proxy graphics", kAcGiSaveWorldDrawForProxy, false},
      {"explode", kAcGiForExplode, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int layouts = 0;
    static_cast<void>(settle());
    for (int round = 0; round < 2; ++round) {
      static_cast<void>(draw(layouts, c.regen, c.dragging));
      EXPECT_EQ(layouts, 1) << "round " << round;
    }
  }
  // A row counting the bars of the position over the model space (placed bars tell the
  // description nothing): laid out at each drawing, the count following the bars placed.
  for (const wchar_t* mask : {L"&T", L"&T1 x &L1", L"&T2"}) {
    SCOPED_TRACE(std::string(mask, mask + std::wcslen(mask)));
    withDescription([mask](MoShBarDescription& d) { d.setLabelRows(mask, nullptr); });
    int layouts = 0;
    const std::vector<Shown> before = draw(layouts);
    static_cast<void>(draw(layouts));
    EXPECT_EQ(layouts, 1);
    {
      cadhost::ed::CommandScope command(L"MORCPLACEBAR");
      static_cast<void>(addPlacedBar(drawing_.definition, drawing_.formworkCut));
    }
    const std::vector<Shown> after = draw(layouts);
    EXPECT_EQ(layouts, 1);
    // "&T" counts the placed bar; "&T1" and "&T2" count those of the current formwork only,
    // and there is none here.
    if (std::wcscmp(mask, L"&T") == 0) {
      EXPECT_NE(after, before);
    }
    EXPECT_EQ(after, drawFresh());
  }
  // Open for write: laid out at each drawing.
  withDescription([](MoShBarDescription& d) {
    for (int round = 0; round < 2; ++round) {
      const std::uint64_t before = MoShBarDescription::layoutsMade();
      cadhost::gi::RecordingDraw recording;
      recording.beginEntity(&d);
      d.worldDraw(recording.worldDraw());
      EXPECT_EQ(MoShBarDescription::layoutsMade() - before, 1u) << "open for write, round " << round;
    }
  });
  // Outside a drawing: laid out at each drawing.
  MoShBarDescription loose(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(10.0, 0.0, 0.0), 0, drawing_.barCuts[0], L"&L1",
                           nullptr, true);
  for (int round = 0; round < 2; ++round) {
    const std::uint64_t before = MoShBarDescription::layoutsMade();
    cadhost::gi::RecordingDraw recording;
    recording.beginEntity(&loose);
    loose.worldDraw(recording.worldDraw());
    EXPECT_EQ(MoShBarDescription::layoutsMade() - before, 1u) << "outside a drawing, round " << round;
    EXPECT_FALSE(loose.hasKeptLayout());
  }
}

// What the drawing reads beside the layout (the layers' colours, the text styles' records) is
// kept from one drawing to the next as well: each change of a record shows at the next
// drawing, and whoever records a drawing's reads (the editor's pick index) hears of the
// records at every drawing, kept or not.
TEST_F(DescriptionKeptLayout, LayerColoursAndTextStyleRecordsShowAtTheNextDrawing) {
  AcDbObjectId layer;
  {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(L"DESCRIPTIONS");
    ASSERT_EQ(record->setColorIndex(1), Acad::eOk);
    ASSERT_EQ(table->add(layer, record), Acad::eOk);
    record->close();
    table->close();
  }
  withDescription([&layer](MoShBarDescription& d) {
    d.setLayers(&layer, &layer, &layer, &layer);
    ASSERT_EQ(d.setColorIndex(256), Acad::eOk);
  });
  AcDbObjectId labelStyle;
  AcDbObjectId numberStyle;
  {
    OpenedObject<MoShBarDescription> description(description_, AcDb::kForRead);
    ASSERT_TRUE(description);
    labelStyle = description->textStyleId().isNull() ? db_->textstyle() : description->textStyleId();
    numberStyle = description->maskTextStyleId().isNull() ? db_->textstyle() : description->maskTextStyleId();
  }
  const auto setFont = [](AcDbObjectId style, const wchar_t* font) {
    AcDbTextStyleTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, style, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(record->setFileName(font), Acad::eOk);
    record->close();
  };
  setFont(labelStyle, L"first.shx");
  setFont(numberStyle, L"first.shx");
  // Every primitive in the layer's colour; every text in the font.
  const auto expectDrawn = [this](Adesk::UInt16 color, const std::wstring& font) {
    int layouts = 0;
    const std::vector<RecordedPrimitive> drawn = drawPrimitives(layouts);
    ASSERT_FALSE(drawn.empty());
    int texts = 0;
    for (const RecordedPrimitive& p : drawn) {
      EXPECT_EQ(p.traits.color, color) << "marker " << p.traits.selectionMarker;
      if (p.textStyle) {
        ++texts;
        EXPECT_EQ(std::wstring(p.textStyle->fileName()), font) << "marker " << p.traits.selectionMarker;
      }
    }
    EXPECT_GE(texts, 2) << "the number and a label row";
  };
  static_cast<void>(settle());
  expectDrawn(1, L"first.shx");
  expectDrawn(1, L"first.shx");
  {
    AcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, layer, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(record->setColorIndex(3), Acad::eOk);
    record->close();
  }
  expectDrawn(3, L"first.shx");
  setFont(labelStyle, L"second.shx");
  setFont(numberStyle, L"second.shx");
  expectDrawn(3, L"second.shx");
  static_cast<void>(settle());
  expectDrawn(3, L"second.shx");

  struct Reads final : cadhost::db::OpenRecorder {
    void opened(AcDbObjectId id) override { ids.push_back(id); }
    bool heard(AcDbObjectId id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    std::vector<AcDbObjectId> ids;
  };
  for (const char* round : {"first", "second"}) {
    SCOPED_TRACE(round);
    Reads reads;
    {
      const cadhost::db::OpenRecording recording(&reads);
      int layouts = 0;
      static_cast<void>(drawPrimitives(layouts));
    }
    EXPECT_TRUE(reads.heard(layer));
    EXPECT_TRUE(reads.heard(labelStyle));
    EXPECT_TRUE(reads.heard(numberStyle));
  }
}

}  // namespace description_kept_layout_test

// The line description as an entity: its construction (the bubble placed beside the line when no
// offset is given), the line moved through a point, the transform, the dimension settings it
// takes, its layers with the line layer, and its block (DWG: version 3 whole, the old block of versions 1 and 2
// converted, a newer or an unknown older version kept as a proxy; DXF: under its own marker).
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "VariantTestSupport.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "db/AcDbLayerTable.h"
#include "db/filer/DxfMemoryFiler.h"
#include "description/entities/MoShBarLineDescription.h"
#include "ge/AcGePlane.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "interfaces/settings/FQDataConcrete.h"
#include "interfaces/settings/FQDataItemingBar.h"

namespace line_description_test {

using description_test::DescriptionTest;
using variant_test::ExpectPoint;

class LineDescription : public DescriptionTest {
 protected:
  // The current itemising record gives new descriptions a fixed bubble of the radius.
  static void CurrentBubbleRadius(double radius) {
    FQDataItemingBar* bar = CurrentDataItemingBar();
    ASSERT_NE(bar, nullptr);
    bar->bubbleSizeMode = FQDataItemingBar::kFixedBubbleDiameter;
    bar->bubbleDiameter = 2.0 * radius;
  }
  // The run from (0, 0) along (10, 0), the line 2 above it.
  static std::unique_ptr<MoShBarLineDescription> Line(const AcGeVector3d& bubbleOffset = AcGeVector3d()) {
    return std::make_unique<MoShBarLineDescription>(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(10.0, 0.0, 0.0),
                                                    AcGeVector3d(0.0, 1.0, 0.0), 2.0, bubbleOffset, true);
  }
  AcDbObjectId addLayer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
};

// Without a bubble offset the bubble sits one radius beyond the line and one radius along it;
// a given offset is kept. The line runs from P + U*d for D.
TEST_F(LineDescription, ConstructionPlacesTheBubbleBesideTheLine) {
  CurrentBubbleRadius(0.5);
  struct Case {
    const char* name;
    AcGeVector3d given;
    AcGeVector3d bubble;
  };
  const Case cases[] = {{"no offset given", {}, {0.5, 2.5, 0.0}}, {"offset given", {3.0, -1.0, 0.0}, {3.0, -1.0, 0.0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Line(c.given);
    EXPECT_DOUBLE_EQ(d->bubbleRadius(), 0.5);
    EXPECT_TRUE(d->bubbleOffset().isEqualTo(c.bubble));
    EXPECT_EQ(d->lineStart(), AcGePoint3d(0.0, 2.0, 0.0));
    EXPECT_EQ(d->lineEnd(), AcGePoint3d(10.0, 2.0, 0.0));
    EXPECT_TRUE(d->showsDistance());
    EXPECT_EQ(d->textOffset(), AcGeVector3d());
    EXPECT_TRUE(d->lineLayerId().isNull());
  }
}

// The insertion point keeps its z (setPosition would flatten it).
TEST_F(LineDescription, InsertionPointKeepsItsHeight) {
  MoShBarLineDescription d(AcGePoint3d(1.0, 2.0, 3.0), AcGeVector3d(10.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0), 2.0,
                           AcGeVector3d(1.0, 1.0, 0.0), false);
  EXPECT_EQ(d.position(), AcGePoint3d(1.0, 2.0, 3.0));
}

// A default line description: zero vectors, no line distance, no distance text, colours by
// layer, no line layer.
TEST_F(LineDescription, DefaultConstruction) {
  MoShBarLineDescription d;
  EXPECT_EQ(d.lineDistance(), 0.0);
  EXPECT_FALSE(d.showsDistance());
  EXPECT_EQ(d.lineDirection(), AcGeVector3d());
  EXPECT_EQ(d.offsetDirection(), AcGeVector3d());
  EXPECT_EQ(d.bubbleOffset(), AcGeVector3d());
  EXPECT_TRUE(d.lineLayerId().isNull());
  EXPECT_EQ(d.textColor(), 256);
  EXPECT_EQ(d.lineColor(), 256);
  EXPECT_EQ(d.markColor(), 256);
  EXPECT_EQ(d.extensionColor(), 256);
}

// placeLine takes the point's distance from the run along U (negative on the other side) and
// moves the bubble with the line.
TEST_F(LineDescription, PlaceLineMovesTheLineAndTheBubbleWithIt) {
  CurrentBubbleRadius(0.5);
  struct Case {
    const char* name;
    AcGePoint3d point;
    double distance;
    AcGeVector3d bubble;
  };
  const Case cases[] = {
      {"other side", {3.0, -4.0, 0.0}, -4.0, {0.5, -3.5, 0.0}},
      {"farther out", {-7.0, 5.0, 0.0}, 5.0, {0.5, 5.5, 0.0}},
      {"on the run", {4.0, 0.0, 0.0}, 0.0, {0.5, 0.5, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Line();
    EXPECT_TRUE(d->placeLine(c.point));
    EXPECT_DOUBLE_EQ(d->lineDistance(), c.distance);
    EXPECT_TRUE(d->bubbleOffset().isEqualTo(c.bubble));
  }
}

// The end mark kind, its size and the extension overshoot come from the dimensioning settings,
// the lengths converted as text sizes; a kind the line description does not know is not taken.
TEST_F(LineDescription, TakesTheDimensionSettings) {
  settings_.setUnits(1.0, 50.0, 1.0, 0);
  auto loaded = [](double value) {
    UnitsAndInputs units;
    units.textSizeForLoadingAcad(&value);
    return value;
  };
  struct Case {
    const char* name;
    std::int32_t kind;
    Adesk::Int32 expectedKind;
  };
  // The itemising record's mark kind (0) stays when the dimension's is refused.
  const Case cases[] = {{"defaults", 3, 3}, {"a tick", 6, 6}, {"unknown kind", 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentDataBarDraw()->firstMarkKind = c.kind;
    MoShBarLineDescription d;
    EXPECT_EQ(d.markKind(), c.expectedKind);
    EXPECT_DOUBLE_EQ(d.markSize(), loaded(0.002));
    EXPECT_DOUBLE_EQ(d.extensionOvershoot(), loaded(0.0016));
    EXPECT_DOUBLE_EQ(d.markSize(), 0.1);
  }
}

// A line layer becomes the entity's own layer, also when a bubble layer is given; without one
// the bubble layer is.
TEST_F(LineDescription, LineLayerIsTheEntitysOwn) {
  const AcDbObjectId bubble = addLayer(L"BUBBLE");
  const AcDbObjectId line = addLayer(L"LINE");
  const AcDbObjectId leader = addLayer(L"LEADER");
  struct Case {
    const char* name;
    const AcDbObjectId* line;
    AcDbObjectId own;
  };
  const Case cases[] = {{"with a line layer", &line, line}, {"without", nullptr, bubble}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Line();
    d->setLayersWithLineLayer(&bubble, &leader, nullptr, nullptr, c.line);
    EXPECT_EQ(d->layerId(), c.own);
    AcDbObjectId layers[5];
    d->layersWithLineLayer(layers[0], layers[1], layers[2], layers[3], layers[4]);
    EXPECT_EQ(layers[0], bubble);
    EXPECT_EQ(layers[1], leader);
    EXPECT_EQ(layers[4], c.line != nullptr ? line : AcDbObjectId());
  }
}

// A transform moves the run's start and turns or scales the line, the bubble offset and the
// text offset with it; the offset direction stays of unit length and the line distance takes
// the scale, so the line and the bubble land where the matrix takes them. The sizes stay. A
// matrix that is not finite is refused and changes nothing.
TEST_F(LineDescription, TransformCarriesTheLineAndTheBubble) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  AcGeMatrix3d refused;
  refused.entry[0][3] = nan;
  struct Case {
    const char* name;
    AcGeMatrix3d matrix;
    Acad::ErrorStatus status;
    AcGePoint3d position;
    AcGeVector3d line, direction, bubble, text;
    double distance;
  };
  const Case cases[] = {
      {"a move", AcGeMatrix3d::translation(AcGeVector3d(5.0, -3.0, 0.0)), Acad::eOk, {6.0, -2.0, 0.0},
       {10.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {1.0, 3.0, 0.0}, {0.5, -0.5, 0.0}, 2.0},
      {"a quarter turn", AcGeMatrix3d::rotation(3.141592653589793 / 2.0, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin),
       Acad::eOk, {-1.0, 1.0, 0.0}, {0.0, 10.0, 0.0}, {-1.0, 0.0, 0.0}, {-3.0, 1.0, 0.0}, {0.5, 0.5, 0.0}, 2.0},
      {"a scale of 2", AcGeMatrix3d::scaling(2.0), Acad::eOk, {2.0, 2.0, 0.0}, {20.0, 0.0, 0.0}, {0.0, 1.0, 0.0},
       {2.0, 6.0, 0.0}, {1.0, -1.0, 0.0}, 4.0},
      {"a mirror across X", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis)), Acad::eOk,
       {1.0, -1.0, 0.0}, {10.0, 0.0, 0.0}, {0.0, -1.0, 0.0}, {1.0, -3.0, 0.0}, {0.5, 0.5, 0.0}, 2.0},
      {"refused", refused, Acad::eInvalidInput, {1.0, 1.0, 0.0}, {10.0, 0.0, 0.0}, {0.0, 1.0, 0.0},
       {1.0, 3.0, 0.0}, {0.5, -0.5, 0.0}, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarLineDescription d(AcGePoint3d(1.0, 1.0, 0.0), AcGeVector3d(10.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0),
                             2.0, AcGeVector3d(1.0, 3.0, 0.0), true);
    AcDbIntArray text;
    text.append(5);
    ASSERT_EQ(d.moveGripPointsAt(text, AcGeVector3d(0.5, -0.5, 0.0)), Acad::eOk);
    const double bubbleRadius = d.bubbleRadius();
    const double overshoot = d.extensionOvershoot();
    const double markSize = d.markSize();
    // Where the matrix takes the line's start and the bubble centre.
    AcGePoint3d lineStart = d.lineStart();
    AcGePoint3d bubble = d.position() + d.bubbleOffset();
    if (c.status == Acad::eOk) {
      lineStart.transformBy(c.matrix);
      bubble.transformBy(c.matrix);
    }
    EXPECT_EQ(d.transformBy(c.matrix), c.status);
    ExpectPoint(d.position(), c.position);
    EXPECT_TRUE(d.lineDirection().isEqualTo(c.line));
    EXPECT_TRUE(d.offsetDirection().isEqualTo(c.direction));
    EXPECT_NEAR(d.lineDistance(), c.distance, 1e-12);
    EXPECT_TRUE(d.bubbleOffset().isEqualTo(c.bubble));
    EXPECT_TRUE(d.textOffset().isEqualTo(c.text));
    ExpectPoint(d.lineStart(), lineStart);
    ExpectPoint(d.position() + d.bubbleOffset(), bubble);
    EXPECT_DOUBLE_EQ(d.bubbleRadius(), bubbleRadius);
    EXPECT_DOUBLE_EQ(d.extensionOvershoot(), overshoot);
    EXPECT_DOUBLE_EQ(d.markSize(), markSize);
  }
}

class LineDescriptionRecord : public LineDescription {
 protected:
  // Every field of the block set to a value of its own.
  std::unique_ptr<MoShBarLineDescription> filled() {
    auto d = std::make_unique<MoShBarLineDescription>(AcGePoint3d(5.0, 6.0, 0.0), AcGeVector3d(10.0, 0.0, 0.0),
                                                      AcGeVector3d(0.0, -1.0, 0.0), 3.0,
                                                      AcGeVector3d(1.0, -4.0, 0.0), true);
    const AcDbObjectId line = addLayer(L"LINE");
    d->setLayersWithLineLayer(nullptr, nullptr, nullptr, nullptr, &line);
    d->setLineStyle(1, 2, 3, 4);
    AcDbIntArray text;
    text.append(5);
    static_cast<void>(d->moveGripPointsAt(text, AcGeVector3d(0.5, 0.25, 0.0)));
    return d;
  }
  // The bar description's record of the description, then the block as given.
  template <class Block>
  static std::unique_ptr<DwgMemoryFiler> Record(const MoShBarLineDescription& d, Block block) {
    auto filer = std::make_unique<DwgMemoryFiler>();
    EXPECT_EQ(d.MoShBarDescription::dwgOutFields(filer.get()), Acad::eOk);
    block(*filer);
    filer->rewind();
    return filer;
  }
};

// The writer's record gives back every field of the block.
TEST_F(LineDescriptionRecord, DwgRoundTripKeepsEveryField) {
  auto written = filled();
  DwgMemoryFiler filer;
  ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  MoShBarLineDescription read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.position(), written->position());
  EXPECT_EQ(read.lineDirection(), written->lineDirection());
  EXPECT_EQ(read.offsetDirection(), written->offsetDirection());
  EXPECT_EQ(read.lineDistance(), 3.0);
  EXPECT_EQ(read.bubbleOffset(), AcGeVector3d(1.0, -4.0, 0.0));
  EXPECT_EQ(read.textOffset(), AcGeVector3d(0.5, 0.25, 0.0));
  EXPECT_EQ(read.extensionOvershoot(), written->extensionOvershoot());
  EXPECT_TRUE(read.showsDistance());
  EXPECT_EQ(read.lineLayerId(), written->lineLayerId());
  EXPECT_EQ(read.textColor(), 1);
  EXPECT_EQ(read.lineColor(), 2);
  EXPECT_EQ(read.markColor(), 3);
  EXPECT_EQ(read.extensionColor(), 4);
}

// The old block of versions 1 and 2 (a, b, k, d1, d2) moves the insertion point to the run's
// start and keeps the bubble one radius beyond the line; version 1 has no line layer and
// colours, so those of the construction stay.
TEST_F(LineDescriptionRecord, OldVersionsAreConverted) {
  CurrentBubbleRadius(0.5);
  MoShBarLineDescription written;
  written.setPosition(AcGePoint3d(100.0, 50.0, 0.0));
  const AcDbObjectId line = addLayer(L"LINE");
  for (const Adesk::Int16 version : {2, 1}) {
    SCOPED_TRACE(version);
    auto filer = Record(written, [&](DwgMemoryFiler& f) {
      f.writeInt16(23);
      f.writeInt16(version);
      f.writeVector3d(AcGeVector3d(0.0, 0.0, 0.0));   // a
      f.writeVector3d(AcGeVector3d(10.0, 0.0, 0.0));  // b
      f.writeVector3d(AcGeVector3d(0.0, -1.0, 0.0));  // k
      f.writeDouble(2.0);                             // d1
      f.writeDouble(99.0);                            // d2, not used
      f.writeDouble(0.25);                            // overshoot
      f.writeBoolean(true);                              // show distance
      if (version > 1) {
        f.writeHardPointerId(line);
        for (const Adesk::Int32 colour : {1, 2, 3, 4}) f.writeInt32(colour);
      }
    });
    MoShBarLineDescription read;
    ASSERT_EQ(read.dwgInFields(filer.get()), Acad::eOk);
    ASSERT_DOUBLE_EQ(read.bubbleRadius(), 0.5);
    EXPECT_TRUE(read.position().isEqualTo(AcGePoint3d(100.0, 48.0, 0.0)));
    EXPECT_EQ(read.lineDirection(), AcGeVector3d(10.0, 0.0, 0.0));
    EXPECT_EQ(read.offsetDirection(), AcGeVector3d(0.0, 1.0, 0.0));
    EXPECT_EQ(read.lineDistance(), 2.0);
    EXPECT_TRUE(read.bubbleOffset().isEqualTo(AcGeVector3d(0.0, 2.5, 0.0)));
    EXPECT_EQ(read.textOffset(), AcGeVector3d());
    EXPECT_EQ(read.extensionOvershoot(), 0.25);
    EXPECT_TRUE(read.showsDistance());
    EXPECT_EQ(read.lineLayerId(), version > 1 ? line : AcDbObjectId());
    EXPECT_EQ(read.lineColor(), version > 1 ? 2 : 256);
  }
}

// A block of a newer version, or of one below 1, is kept as a proxy: nothing of it is taken.
TEST_F(LineDescriptionRecord, NewerAndUnknownVersionsAreProxies) {
  auto written = filled();
  for (const Adesk::Int16 version : {4, 0, -1}) {
    SCOPED_TRACE(version);
    auto filer = Record(*written, [&](DwgMemoryFiler& f) {
      f.writeInt16(23);
      f.writeInt16(version);
      for (int i = 0; i < 4; ++i) f.writeVector3d(AcGeVector3d(7.0, 7.0, 7.0));
    });
    MoShBarLineDescription read;
    EXPECT_EQ(read.dwgInFields(filer.get()), Acad::eMakeMeProxy);
    EXPECT_EQ(read.lineDirection(), AcGeVector3d());
    EXPECT_EQ(read.lineDistance(), 0.0);
  }
}

// DXF files the block under its own marker after the bar description's record: the writer's
// record gives back every field; a record of the bar description's data alone (as other
// programs write it) reads and keeps the block's values; a version that only DWG files hold, or
// a newer one, is kept as a proxy with nothing of the block taken.
TEST_F(LineDescriptionRecord, DxfFilesTheBlockUnderItsOwnMarker) {
  auto written = filled();
  const auto code = [](int group) { return static_cast<AcDb::DxfCode>(group); };
  struct Case {
    const char* name;
    std::function<void(DxfMemoryFiler&)> record;
    Acad::ErrorStatus status;
    bool taken;
  };
  const Case cases[] = {
      {"the writer's record", [&](DxfMemoryFiler& f) { ASSERT_EQ(written->dxfOutFields(&f), Acad::eOk); },
       Acad::eOk, true},
      {"the bar description's data alone",
       [&](DxfMemoryFiler& f) { ASSERT_EQ(written->MoShBarDescription::dxfOutFields(&f), Acad::eOk); }, Acad::eOk,
       false},
      {"a newer version",
       [&](DxfMemoryFiler& f) {
         ASSERT_EQ(written->MoShBarDescription::dxfOutFields(&f), Acad::eOk);
         f.writeSubclassMarker(L"MoShBarLineDescription");
         f.writeInt16(code(70), 23);
         f.writeInt16(code(71), 4);
         f.writeVector3d(code(10), AcGeVector3d(7.0, 7.0, 7.0));
       },
       Acad::eMakeMeProxy, false},
      {"an old version",
       [&](DxfMemoryFiler& f) {
         ASSERT_EQ(written->MoShBarDescription::dxfOutFields(&f), Acad::eOk);
         f.writeSubclassMarker(L"MoShBarLineDescription");
         f.writeInt16(code(70), 23);
         f.writeInt16(code(71), 2);
         f.writeVector3d(code(10), AcGeVector3d(7.0, 7.0, 7.0));
       },
       Acad::eMakeMeProxy, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxfMemoryFiler filer;
    c.record(filer);
    filer.rewindFiler();
    MoShBarLineDescription read;
    ASSERT_EQ(read.dxfInFields(&filer), c.status);
    if (c.status == Acad::eOk) {
      EXPECT_EQ(read.position(), written->position());
    }
    EXPECT_EQ(read.lineDirection(), c.taken ? written->lineDirection() : AcGeVector3d());
    EXPECT_EQ(read.offsetDirection(), c.taken ? written->offsetDirection() : AcGeVector3d());
    EXPECT_EQ(read.lineDistance(), c.taken ? 3.0 : 0.0);
    EXPECT_EQ(read.bubbleOffset(), c.taken ? AcGeVector3d(1.0, -4.0, 0.0) : AcGeVector3d());
    EXPECT_EQ(read.textOffset(), c.taken ? AcGeVector3d(0.5, 0.25, 0.0) : AcGeVector3d());
    EXPECT_EQ(read.showsDistance(), c.taken);
    EXPECT_EQ(read.lineLayerId(), c.taken ? written->lineLayerId() : AcDbObjectId());
    EXPECT_EQ(read.textColor(), c.taken ? 1 : 256);
    EXPECT_EQ(read.lineColor(), c.taken ? 2 : 256);
    EXPECT_EQ(read.markColor(), c.taken ? 3 : 256);
    EXPECT_EQ(read.extensionColor(), c.taken ? 4 : 256);
  }
}

// Vectors and lengths that are not finite read as zero.
TEST_F(LineDescriptionRecord, ValuesReadThatAreNotFiniteBecomeZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto written = filled();
  auto filer = Record(*written, [&](DwgMemoryFiler& f) {
    f.writeInt16(23);
    f.writeInt16(3);
    f.writeVector3d(AcGeVector3d(nan, 0.0, 0.0));
    f.writeVector3d(AcGeVector3d(0.0, 1.0, 0.0));
    f.writeDouble(std::numeric_limits<double>::infinity());
    f.writeVector3d(AcGeVector3d(1.0, 1.0, 0.0));
    f.writeVector3d(AcGeVector3d(0.0, 0.0, 0.0));
    f.writeDouble(nan);
    f.writeBoolean(false);
    f.writeHardPointerId(AcDbObjectId());
    for (const Adesk::Int32 colour : {1, 2, 3, 4}) f.writeInt32(colour);
  });
  MoShBarLineDescription read;
  ASSERT_EQ(read.dwgInFields(filer.get()), Acad::eOk);
  EXPECT_EQ(read.lineDirection(), AcGeVector3d());
  EXPECT_EQ(read.lineDistance(), 0.0);
  EXPECT_EQ(read.extensionOvershoot(), 0.0);
  EXPECT_EQ(read.bubbleOffset(), AcGeVector3d(1.0, 1.0, 0.0));
}

}  // namespace line_description_test

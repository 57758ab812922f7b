// The arc description: its text turned by the arc of its bar-row dimension (tangential and
// radial, an arc dimension and a straight one, the second angle from the laid-out text, a
// dimension open for write elsewhere), and its DWG block after bar description records of
// versions 4, 5 and 7 and of a newer block version, and its DXF record.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "common/database/OpenedObject.h"
#include "common/units/SettingsAccess.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbExtents.h"
#include "db/filer/DxfMemoryFiler.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/entities/MoShBarArcDescription.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace arc_description_test {

using description_test::EditedRecord;
using description_test::Int32Bytes;
using dimension_test::DimensionRecord;

constexpr double kPi = 3.14159265358979323846;
constexpr double kUnset = 0.3;  // the text angle before the bubble is placed

enum class Main { kArcDimension, kStraightDimension, kNotCurved, kNone, kBarCut };

class ArcDescriptionTest : public description_test::DescriptionTest {
 protected:
  // A dimension about the centre (0, 0): an arc dimension there, or a row dimension over a row
  // cut whose three bars its systems turn about the centre.
  AcDbObjectId addDimension(bool arcKind, bool curved) {
    if (arcKind) return appendToModelSpace(new MoShBarArcDimension());
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId row = addBarRow(addDefinition(3), addFormworkCut(formwork), 3);
    const AcDbObjectId cut = addRowCut(addCutView(formwork), row, 3);
    std::vector<AcGeMatrix3d> systems;
    for (const double angle : {0.0, kPi / 2, kPi}) {
      systems.push_back(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin) *
                        AcGeMatrix3d::translation(AcGeVector3d(10.0, 0.0, 0.0)));
    }
    {
      AcArray<AcGeMatrix3d*> list;
      for (AcGeMatrix3d& system : systems) list.append(&system);
      OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
      EXPECT_TRUE(opened);
      if (opened) opened->setPositionSystems(list);
    }
    auto* dimension = new MoShBarRowDimension();
    AcDbObjectIdArray cuts;
    cuts.append(cut);
    dimension->setRow(/*isRow=*/true, /*uniformBars=*/true, cuts, 0, 2);
    RunsOf(*dimension).curved = curved;
    StyleOf(*dimension).aligned = false;
    LineOf(*dimension).offsetDistance = 0.0;
    return appendToModelSpace(dimension);
  }
  AcDbObjectId mainObject(Main main) {
    switch (main) {
      case Main::kArcDimension:
        return addDimension(true, true);
      case Main::kStraightDimension:
        return addDimension(false, true);
      case Main::kNotCurved:
        // A row dimension not laid out as an arc (an arc dimension always answers its arc).
        return addDimension(false, false);
      case Main::kBarCut: {
        const AcDbObjectId formwork = addFormwork();
        return addBarCut(addCutView(formwork), addPlacedBar(addDefinition(3), addFormworkCut(formwork)));
      }
      case Main::kNone:
        break;
    }
    return AcDbObjectId::kNull;
  }
  // A bubble without label rows: its laid-out middle is its centre.
  static std::unique_ptr<MoShBarArcDescription> bubbleOnly(AcDbObjectId main, bool radial) {
    auto description = std::make_unique<MoShBarArcDescription>();
    description->addMaskRow(L"7");
    description->setMainObjectId(main);
    description->setArcSide(radial);
    description->setTextAngle(kUnset);
    return description;
  }
};

TEST_F(ArcDescriptionTest, TextTurnedByTheArcOfItsDimension) {
  const struct {
    const char* name;
    Main main;
    bool radial;
    AcGePoint3d bubble;
    double angle;
  } cases[] = {
      {"tangential at (10, 0)", Main::kArcDimension, false, AcGePoint3d(10, 0, 0), kPi / 2},
      {"radial at (10, 0)", Main::kArcDimension, true, AcGePoint3d(10, 0, 0), 0.0},
      {"radial at (-10, 0): folded to be read", Main::kArcDimension, true, AcGePoint3d(-10, 0, 0), 0.0},
      {"tangential at (-10, 0): 270 degrees folded", Main::kArcDimension, false, AcGePoint3d(-10, 0, 0), kPi / 2},
      {"tangential at (0, -10)", Main::kArcDimension, false, AcGePoint3d(0, -10, 5), 0.0},
      {"radial at (5, 5)", Main::kArcDimension, true, AcGePoint3d(5, 5, 0), kPi / 4},
      {"a straight dimension, tangential", Main::kStraightDimension, false, AcGePoint3d(10, 0, 0), kPi / 2},
      {"a straight dimension keeps a radial text", Main::kStraightDimension, true, AcGePoint3d(10, 0, 0), kUnset},
      {"a dimension not drawn as an arc", Main::kNotCurved, false, AcGePoint3d(10, 0, 0), kUnset},
      {"no main object", Main::kNone, false, AcGePoint3d(10, 0, 0), kUnset},
      {"a main object that is no dimension", Main::kBarCut, false, AcGePoint3d(10, 0, 0), kUnset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<MoShBarArcDescription> description = bubbleOnly(mainObject(c.main), c.radial);
    description->setPosition(c.bubble);
    EXPECT_EQ(description->position(), AcGePoint3d(c.bubble.x, c.bubble.y, 0.0));
    EXPECT_NEAR(description->textAngle(), c.angle, 1e-9);
  }
}

TEST_F(ArcDescriptionTest, TheSecondAngleFollowsTheMiddleOfTheLaidOutText) {
  for (const bool radial : {false, true}) {
    SCOPED_TRACE(radial);
    std::unique_ptr<MoShBarArcDescription> description = bubbleOnly(addDimension(true, true), radial);
    description->addLabelRow(L"a long label row beside the bubble");
    description->setPosition(AcGePoint3d(10, 0, 0));
    AcDbExtents extents;
    description->extentsWithRows(extents, false);
    const AcGePoint3d low = extents.minPoint();
    const AcGePoint3d high = extents.maxPoint();
    AcGeVector3d v((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0);
    if (!radial) v.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
    double expected = AcGeVector3d::kXAxis.angleTo(v, AcGeVector3d::kZAxis);
    if (expected > 120.5 * kPi / 180.0 && expected < 300.5 * kPi / 180.0) expected -= kPi;
    // The extents are measured along the text as it now stands, turned by the second angle.
    EXPECT_NEAR(description->textAngle(), expected, 1e-5);
    // A tangential label moves the middle off the bubble's radius: not the bubble's own angle.
    // A radial one lies along the radius.
    if (radial) {
      EXPECT_NEAR(description->textAngle(), 0.0, 1e-9);
    } else {
      EXPECT_GT(std::abs(description->textAngle() - kPi / 2), 1e-4);
    }
  }
}

TEST_F(ArcDescriptionTest, ADimensionOpenForWriteElsewhereIsReadThroughNotify) {
  const AcDbObjectId dimension = addDimension(true, true);
  OpenedObject<MoShBarRowDimension> heldForWrite(dimension, AcDb::kForWrite);
  ASSERT_TRUE(heldForWrite);
  const std::unique_ptr<MoShBarArcDescription> description = bubbleOnly(dimension, false);
  description->setPosition(AcGePoint3d(10, 0, 0));
  EXPECT_NEAR(description->textAngle(), kPi / 2, 1e-9);
}

TEST_F(ArcDescriptionTest, SideFromTheSettings) {
  FQDataBarDraw* barDraw = CurrentDataBarDraw();
  ASSERT_NE(barDraw, nullptr);
  for (const int orientation : {0, 1, 2}) {
    barDraw->textDirectionChoice = orientation;
    MoShBarArcDescription description;
    description.setArcSide(true);
    description.arcSideFromSettings();
    EXPECT_EQ(description.arcSide(), orientation == 1) << orientation;
  }
  EXPECT_FALSE(MoShBarArcDescription().arcSide());
}

TEST_F(ArcDescriptionTest, DwgBlockAfterTheBarDescriptionRecord) {
  MoShBarArcDescription written;
  written.addMaskRow(L"&I");
  written.addLabelRow(L"&N");
  written.setArcSide(true);
  DwgMemoryFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
  DwgMemoryFiler base;
  ASSERT_EQ(written.MoShDescription::dwgOutFields(&base), Acad::eOk);
  const std::size_t barVersion = base.items().size() + 1;
  const std::size_t count = filer.items().size();
  const std::size_t arcNumber = count - 3;
  const std::size_t arcVersion = count - 2;
  const std::size_t countsAsRuns = count - 4;
  const std::size_t reserved = count - 5;
  ASSERT_EQ(filer.items()[arcNumber].kind, DwgItemKind::Int32);
  ASSERT_EQ(filer.items()[count - 1].kind, DwgItemKind::Boolean);

  const struct {
    const char* name;
    std::map<std::size_t, std::vector<std::uint8_t>> edits;
    Acad::ErrorStatus answer;
    bool radial;
    bool blockLeft;  // the arc block is still unread after the record
  } cases[] = {
      {"current", {}, Acad::eOk, true, false},
      {"bar 4: no arc block read",
       {{barVersion, Int32Bytes(4)}, {reserved, {}}, {countsAsRuns, {}}},
       Acad::eOk,
       false,
       true},
      {"bar 5", {{barVersion, Int32Bytes(5)}, {reserved, {}}, {countsAsRuns, {}}}, Acad::eOk, true, false},
      {"class number not compared", {{arcNumber, Int32Bytes(99)}}, Acad::eOk, true, false},
      {"arc block 2", {{arcVersion, Int32Bytes(2)}}, Acad::eMakeMeProxy, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<DwgMemoryFiler> record = EditedRecord(filer, c.edits);
    MoShBarArcDescription read;
    read.setArcSide(!c.radial);
    EXPECT_EQ(read.dwgInFields(record.get()), c.answer);
    EXPECT_EQ(read.arcSide(), c.radial);
    EXPECT_EQ(read.rowCount(), 2);
    if (c.blockLeft) {
      Adesk::Int32 next = 0;
      ASSERT_EQ(record->readInt32(&next), Acad::eOk);
      EXPECT_EQ(next, MoShBarArcDescription::kArcClassNumber);
    }
  }
}

TEST_F(ArcDescriptionTest, DxfRecordLeavesItTangential) {
  MoShBarArcDescription written;
  written.addLabelRow(L"&N");
  written.setArcSide(true);
  DxfMemoryFiler filer;
  ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  MoShBarArcDescription read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.rowCount(), 1);
  // Nothing of its own in DXF: a description read from DXF is tangential.
  EXPECT_FALSE(read.arcSide());
}

}  // namespace arc_description_test

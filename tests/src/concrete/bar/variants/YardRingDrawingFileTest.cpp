// Variable-length rings and springs in drawing files: their records do not file the link to
// the base definition, which comes back after the drawing is read from the base whose set
// lists them, whichever comes first in the file; and a variable spatial definition and a
// variable spring, which share one DXF name, each keep their class through DXF.
#include <filesystem>
#include <sstream>


#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"
#include "db/file/DrawingFiles.h"
#include "src/concrete/bar/variants/YardRingFixture.h"
#include "support/FuzzSeeds.h"
#include "support/ProcessTempFolder.h"

namespace variants_test {
namespace {

using bar_detail::OpenedObject;

// The tests write the fixture's db_ out and read it into a second database. Object ids belong to
// one database, so what was posted is found again by handle, which the drawing file keeps.
class YardRingDrawingFile : public VariantsTest {
 protected:
  // Hands the definition over to the database: after this the caller must not use the pointer,
  // only the id, which is taken before the close. The last argument asks for a check that the key
  // is not already taken, so two definitions posted in one database need different keys.
  static AcDbObjectId post(MoRcBarDefinition* definition) {
    EXPECT_EQ(definition->postToDictionary(nullptr, nullptr, nullptr, nullptr, Adesk::kTrue), Acad::eOk);
    const AcDbObjectId id = definition->objectId();
    definition->close();
    return id;
  }

  struct Set {
    AcDbHandle base, ring, spring;
  };

  // A base definition listing a variable ring and a variable spring, the base posted before
  // or after its members (so that the file holds it before or after them).
  Set buildSet(bool baseFirst) {
    const AcDbObjectId source = addDefinition(7);
    AcDbObjectId base;
    // Makes the base from a plain definition that is opened for reading and closed again before
    // the base is posted. It fills in the outer `base`, which stays null until this has run.
    auto postBase = [&] {
      OpenedObject<MoRcBarDefinition> plain(source, AcDb::kForRead);
      auto* made = new MoRcBarBaseDefinition(*plain, L"8");
      plain.close();
      base = post(made);
    };
    if (baseFirst) postBase();
    YardRingRecipe recipe;
    // 95 degrees is no multiple of the 10 degree vertex step, so the last piece is a short one: 0
    // to 90 gives 10 vertices and 95 one more, the 11 expected after reading.
    recipe.sweep = Degrees(95.0);
    const AcDbObjectId ring = post(recipe.make().release());
    const AcDbObjectId spring = post(MakeYardSpring({{50.0, 25.0}, {100.0, 100.0}}, 200.0, L"2").release());
    if (!baseFirst) postBase();
    // Listing the members has to wait until all three objects are posted, in either order, because
    // it needs the ids of both members and the open base.
    OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    EXPECT_EQ(opened->addYardId(ring, 2), Acad::eOk);
    EXPECT_EQ(opened->addYardId(spring, 3), Acad::eOk);
    return {base.handle(), ring.handle(), spring.handle()};
  }

  // The `false` asks for no new id when the handle is unknown. The status is dropped here; a
  // member that was not read shows up at the caller's ASSERT_TRUE on the opened object.
  static AcDbObjectId idOf(AcDbDatabase& database, AcDbHandle handle) {
    AcDbObjectId id;
    database.getAcDbObjectId(id, false, handle);
    return id;
  }
};

TEST_F(YardRingDrawingFile, MembersAreLinkedToTheirBaseAfterReading) {
  const auto folder = rebar_test::processTempFolder("rebar-yard-ring-file-test");
  std::filesystem::create_directories(folder);
  for (const bool baseFirst : {true, false}) {
    for (const bool dxf : {true, false}) {
      SCOPED_TRACE(std::string(baseFirst ? "base first, " : "members first, ") + (dxf ? "DXF" : "binary"));
      // gtest sets the fixture up once per test, but the four passes post the same keys "8", "1"
      // and "2". Each pass therefore starts the fixture afresh by hand.
      TearDown();
      SetUp();
      const Set set = buildSet(baseFirst);
      const auto drawing = folder / (dxf ? "set.dxf" : "set.dwg");
      ASSERT_EQ(dxf ? db_->dxfOut(drawing.wstring().c_str()) : db_->saveAs(drawing.wstring().c_str()), Acad::eOk)
          << acdbLastDrawingFileError();
      // `false` leaves out the default drawing contents, as a database that is about to be filled
      // from a file needs.
      AcDbDatabase reopened(false);
      ASSERT_EQ(dxf ? reopened.dxfIn(drawing.wstring().c_str()) : reopened.readDwgFile(drawing.wstring().c_str()),
                Acad::eOk)
          << acdbLastDrawingFileError();
      // The link read back is an id of the reopened database, so it has to be compared with the
      // base's id there and not with the one used while building.
      const AcDbObjectId base = idOf(reopened, set.base);
      OpenedObject<MoRcBarYardDefinitionRing> ring(idOf(reopened, set.ring), AcDb::kForRead);
      ASSERT_TRUE(ring);
      EXPECT_EQ(ring->isA(), MoRcBarYardDefinitionRing::desc());
      EXPECT_EQ(ring->baseDefinitionId(), base);
      EXPECT_EQ(ring->vertexCount(), 11);
      OpenedObject<MoRcBarYardDefinitionSpring> spring(idOf(reopened, set.spring), AcDb::kForRead);
      ASSERT_TRUE(spring);
      EXPECT_EQ(spring->baseDefinitionId(), base);
      // Height over pitch gives the turns: 25 / 50 + 100 / 100 = 1.5 turns, or 540 degrees. In
      // steps of 10 degrees that is 54 pieces and 55 vertices.
      EXPECT_EQ(spring->vertexCount(), 55);
    }
  }
  std::filesystem::remove_all(folder);
}

TEST_F(YardRingDrawingFile, VariableSpatialAndSpringKeepTheirClassesThroughDxf) {
  bardef_test::BarRecipe plain;
  plain.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}, {100, 0, 80}});
  auto* spatial = new MoRcBarYardDefinitionSpatial(
      &plain.vertices, AcGeMatrix3d::kIdentity, AcGeVector3d(), AcGeVector3d(), nullptr, nullptr, 0.0, 0.0, 10.0,
      L"10 505,S220", 0.001, 5.0, 5.0, L"3", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"L;1", 4.0, 7.0);
  const AcDbHandle spatialHandle = post(spatial).handle();
  const AcDbHandle springHandle = post(MakeYardSpring({{50.0, 100.0}}, 200.0, L"4").release()).handle();

  std::stringstream text;
  ASSERT_EQ(db_->dxfOut(text), Acad::eOk) << acdbLastDrawingFileError();
  const std::string saved = text.str();
  testing_support::keepAsFuzzSeed("dxf", saved);
  for (const char* className : {"MoRcBarYardDefinitionSpatial", "MoRcBarYardDefinitionSpring"}) {
    // In the CLASSES section group 1 holds the DXF name and group 2 the C++ class name. Both
    // entries carry the same group 1, so the search joins the two lines to reach the entry of one
    // class.
    const auto at = saved.find(std::string("  1\nMORCBARYARDDEFINITIONSPRING\n  2\n") + className + "\n");
    ASSERT_NE(at, std::string::npos) << className << " is listed under the shared name";
    // Group 91 is the number of records of the class. The line end after the 1 is compared too, so
    // that a count such as 12 does not pass.
    EXPECT_EQ(saved.compare(saved.find(" 91\n", at), 6, " 91\n1\n"), 0)
        << className << " counts its one record: " << saved.substr(at, 120);
  }

  AcDbDatabase reopened(false);
  std::istringstream in(saved);
  ASSERT_EQ(reopened.dxfIn(in, L"yard.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  // Opened as a plain AcDbObject, so that a record read back as the other class can still be
  // opened and is then reported by isA.
  OpenedObject<AcDbObject> readSpatial(idOf(reopened, spatialHandle), AcDb::kForRead);
  ASSERT_TRUE(readSpatial);
  EXPECT_EQ(readSpatial->isA(), MoRcBarYardDefinitionSpatial::desc());
  OpenedObject<MoRcBarYardDefinitionSpring> readSpring(idOf(reopened, springHandle), AcDb::kForRead);
  ASSERT_TRUE(readSpring);
  EXPECT_EQ(readSpring->isA(), MoRcBarYardDefinitionSpring::desc());
  EXPECT_EQ(readSpring->pitchCount(), 1);
}

}  // namespace
}  // namespace variants_test

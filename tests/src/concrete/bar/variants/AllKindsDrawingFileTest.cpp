// A drawing holding a plain and a variable-length definition of every kind (plain, spatial,
// binder, ring, spring) and the base definition of the variable ones, saved as DXF and in the
// binary form: an external DXF library opens and audits the DXF clean, and the host reopens
// both with the class of every definition kept, every member linked to its base and the base
// listing its members with their counts.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"
#include "db/file/DrawingFiles.h"
#include "src/concrete/bar/variants/YardRingFixture.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

namespace variants_test {
// Its own namespace: the variant tests are compiled together, and their helpers share names.
namespace all_kinds_file {
namespace {

using bar_detail::OpenedObject;

// The drawing's path comes as the first argument. Each audit error is printed before the count, so
// a failed comparison shows its code and message. The class names are sorted, which makes the
// output independent of the order in which the file lists them.
constexpr const char* kCheckScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors: print('error', e.code, e.message)
print('errors', len(auditor.errors))
print('classes', ' '.join(sorted(c.dxf.name for c in doc.classes if 'DEFINITION' in c.dxf.name)))
)";

// A definition of the drawing by its handle and the class it must keep.
struct SavedDefinition {
  const char* kind;
  // A handle is stored in the drawing file and survives saving, while an AcDbObjectId is valid
  // only for the database in memory. The definitions are therefore remembered by handle and looked
  // up again after reopening.
  AcDbHandle handle;
  AcRxClass* (*expectedClass)();
};

struct SavedDrawing {
  std::vector<SavedDefinition> plain;
  // Kept in the order in which the base lists its members: expectKept compares this list with
  // getYards and with kMemberCounts position by position.
  std::vector<SavedDefinition> members;
  AcDbHandle base;
};

// The counts the base lists its members with, in the order they were added.
constexpr Adesk::Int32 kMemberCounts[] = {0, 2, 3, 4, 5};

class AllKindsDrawingFile : public VariantsTest {
 protected:
  // Takes over a definition made with new or released from its unique_ptr and files it in the
  // working drawing, which owns it from then on. The definition is still open after posting, so it
  // is closed here; it must not be deleted by the caller.
  static AcDbObjectId post(MoRcBarDefinition* definition) {
    EXPECT_EQ(definition->postToDictionary(nullptr, nullptr, nullptr, nullptr, Adesk::kTrue), Acad::eOk);
    const AcDbObjectId id = definition->objectId();
    EXPECT_FALSE(id.isNull());
    definition->close();
    return id;
  }

  // The second leg of these vertices rises along Z, out of the XY plane; that of FlatVertices
  // stays in it. The spatial definitions are made from the first shape and the binders from the
  // second.
  static MoRcBarVertexArray BentVertices() { return bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}, {100, 0, 80}}); }
  static MoRcBarVertexArray FlatVertices() { return bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}}); }

  SavedDrawing build() {
    SavedDrawing saved;
    // The fixed-length definitions, one of each kind.
    saved.plain.push_back({"plain", addDefinition(1).handle(), &MoRcBarDefinition::desc});
    bardef_test::BarRecipe recipe;
    recipe.vertices = BentVertices();
    // The source made by the recipe is a temporary that ends with this statement, while the new
    // spatial definition lives on in the drawing. The recipe itself is used again below with other
    // vertices.
    const AcDbObjectId fixedSpatial = post(new MoRcBarDefinitionSpatial(*recipe.make(), L"2"));
    saved.plain.push_back({"spatial", fixedSpatial.handle(), &MoRcBarDefinitionSpatial::desc});
    recipe.vertices = FlatVertices();
    saved.plain.push_back(
        {"binder", post(new MoRcBarDefinitionBinder(*recipe.make(), L"3")).handle(), &MoRcBarDefinitionBinder::desc});
    RingRecipe ring;
    ring.itemKey = L"4";
    ring.sweep = Degrees(95.0);
    saved.plain.push_back({"ring", post(ring.make().release()).handle(), &MoRcBarDefinitionRing::desc});
    saved.plain.push_back(
        {"spring", post(MakeSpring({{50.0, 25.0}, {100.0, 100.0}}, 200.0, L"5").release()).handle(),
         &MoRcBarDefinitionSpring::desc});

    // The variable-length set: a base with a straight member, then one member of each other kind.
    AcDbObjectIdArray straight;
    // Fills straight with the ids of the members it makes; the one at index 0 becomes the first
    // entry of the set and is already listed in the base.
    const AcDbObjectId base = addBaseDefinition(8, {1}, straight);
    saved.base = base.handle();
    std::vector<AcDbObjectId> members = {straight[0]};
    saved.members.push_back({"variable plain", straight[0].handle(), &MoRcBarYardDefinition::desc});
    const BarEnd plainEnd;
    const MoRcBarVertexArray bent = BentVertices();
    auto* spatial = new MoRcBarYardDefinitionSpatial(
        &bent, AcGeMatrix3d::kIdentity, AcGeVector3d(), AcGeVector3d(), nullptr, nullptr, 0.0, 0.0, 10.0,
        L"10 505,S220", 0.001, 5.0, 5.0, L"2", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"L;1", 4.0, 7.0);
    // Every member is added to members and to saved.members in the same step, since the counts,
    // the ids and the expected classes are later matched by index. The keys 2 to 5 repeat those of
    // the fixed-length definitions, and post still expects the filing to succeed.
    members.push_back(post(spatial));
    saved.members.push_back({"variable spatial", members.back().handle(), &MoRcBarYardDefinitionSpatial::desc});
    const MoRcBarVertexArray flat = FlatVertices();
    auto* binder = new MoRcBarYardDefinitionBinder(
        &flat, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd,
        0.0, 0.0, 10.0, L"10 505,S220", 0.001, 5.0, 5.0, L"3", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"B;1",
        4.0, 7.0);
    binder->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    members.push_back(post(binder));
    saved.members.push_back({"variable binder", members.back().handle(), &MoRcBarYardDefinitionBinder::desc});
    YardRingRecipe yardRing;
    yardRing.itemKey = L"4";
    yardRing.sweep = Degrees(95.0);
    members.push_back(post(yardRing.make().release()));
    saved.members.push_back({"variable ring", members.back().handle(), &MoRcBarYardDefinitionRing::desc});
    members.push_back(post(MakeYardSpring({{50.0, 25.0}, {100.0, 100.0}}, 200.0, L"5").release()));
    saved.members.push_back({"variable spring", members.back().handle(), &MoRcBarYardDefinitionSpring::desc});

    OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    // Starts at 1 because the straight member at index 0 was listed when the base was made, with
    // the count 0 expected for it. The spatial member at index 1 gets 2 and the spring at index 4
    // gets 5. Testing opened in the condition skips the loop when the base could not be opened.
    for (std::size_t i = 1; opened && i < members.size(); ++i) {
      EXPECT_EQ(opened->addYardId(members[i], kMemberCounts[i]), Acad::eOk);
    }
    return saved;
  }

  static AcDbObjectId idOf(AcDbDatabase& database, const AcDbHandle& handle) {
    AcDbObjectId id;
    // The false asks for a lookup only, with no new id created for an unknown handle. If the
    // handle was lost in saving, the failure is recorded here and the callers stop when they
    // cannot open the id.
    EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  }

  static void expectKept(AcDbDatabase& reopened, const SavedDrawing& saved) {
    for (const SavedDefinition& definition : saved.plain) {
      SCOPED_TRACE(definition.kind);
      OpenedObject<MoRcBarDefinition> opened(idOf(reopened, definition.handle), AcDb::kForRead);
      ASSERT_TRUE(opened);
      EXPECT_EQ(opened->isA(), definition.expectedClass());
      EXPECT_GT(opened->vertexCount(), 1);
    }
    const AcDbObjectId base = idOf(reopened, saved.base);
    // The entries are copied out so that the base can be closed at the end of the block, before
    // its members are opened one by one.
    std::vector<YardEntry> yards;
    {
      OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForRead);
      ASSERT_TRUE(opened);
      EXPECT_EQ(opened->isA(), MoRcBarBaseDefinition::desc());
      yards = opened->getYards();
    }
    // Must hold before the loop, which reads yards at every index of saved.members.
    ASSERT_EQ(yards.size(), saved.members.size());
    for (std::size_t i = 0; i < saved.members.size(); ++i) {
      const SavedDefinition& member = saved.members[i];
      SCOPED_TRACE(member.kind);
      const AcDbObjectId id = idOf(reopened, member.handle);
      EXPECT_EQ(yards[i].id, id);
      EXPECT_EQ(yards[i].count, kMemberCounts[i]);
      OpenedObject<MoRcBarYardDefinition> opened(id, AcDb::kForRead);
      ASSERT_TRUE(opened);
      EXPECT_EQ(opened->isA(), member.expectedClass());
      // The link is checked from both sides: the base lists the member above, and here the member
      // points back to the base, by ids of the reopened database.
      EXPECT_EQ(opened->baseDefinitionId(), base);
      EXPECT_GT(opened->vertexCount(), 1);
    }
  }

  // Saves the drawing in the form given, reads it into a new database and checks it.
  void roundTrip(const SavedDrawing& saved, const std::filesystem::path& drawing, bool dxf) {
    ASSERT_EQ(dxf ? db_->dxfOut(drawing.wstring().c_str()) : db_->saveAs(drawing.wstring().c_str()), Acad::eOk)
        << acdbLastDrawingFileError();
    // The false leaves the new database without the default contents, as reading a drawing into it
    // requires.
    AcDbDatabase reopened(false);
    ASSERT_EQ(dxf ? reopened.dxfIn(drawing.wstring().c_str()) : reopened.readDwgFile(drawing.wstring().c_str()),
              Acad::eOk)
        << acdbLastDrawingFileError();
    // Calls that go by the working database must find the reopened drawing during the check. A
    // failing ASSERT in expectKept returns only to this function, so the next step still makes db_
    // the working database again before reopened is destroyed.
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectKept(reopened, saved);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
};

TEST_F(AllKindsDrawingFile, DxfOpensCleanElsewhereAndReopensWithEveryClassAndTheSet) {
  const SavedDrawing saved = build();
  const auto folder = rebar_test::processTempFolder("rebar-all-kinds-file-test");
  std::filesystem::create_directories(folder);
  const auto drawing = folder / "kinds.dxf";
  roundTrip(saved, drawing, /*dxf=*/true);

  // The script needs the file, so it runs before the folder is removed; printed keeps its output.
  // The folder goes before the skip below, so a machine without Python leaves nothing behind
  // either.
  const std::optional<std::string> printed = runEzdxfScript(folder, kCheckScript, drawing);
  std::filesystem::remove_all(folder);
  if (!printed) {
    // By now the host has already reopened and checked the drawing in roundTrip, so a skip leaves
    // out only the external audit.
    GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  }
  EXPECT_EQ(*printed,
            "errors 0\n"
            "classes MORCBARBASEDEFINITION MORCBARDEFINITION MORCBARDEFINITIONBINDER MORCBARDEFINITIONRING "
            "MORCBARDEFINITIONSPATIAL MORCBARDEFINITIONSPRING MORCBARYARDDEFINITION MORCBARYARDDEFINITIONBINDER "
            "MORCBARYARDDEFINITIONRING MORCBARYARDDEFINITIONSPRING MORCBARYARDDEFINITIONSPRING\n");
}

TEST_F(AllKindsDrawingFile, BinaryDrawingReopensWithEveryClassAndTheSet) {
  const SavedDrawing saved = build();
  const auto folder = rebar_test::processTempFolder("rebar-all-kinds-binary-test");
  std::filesystem::create_directories(folder);
  // With dxf false the same checks go through saveAs and readDwgFile. There is no external audit
  // for this form; the host's own reading is the whole test.
  roundTrip(saved, folder / "kinds.dwg", /*dxf=*/false);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace all_kinds_file
}  // namespace variants_test

// A drawing holding a base with a plain, a spatial and a binder member, saved as DXF and in
// the binary form: the host reopens both with every class kept, the members' links to their
// base and the base's members and counts; an external DXF library opens the DXF clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "YardFixture.h"
#include "db/file/DrawingFiles.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

namespace yard_test {
namespace {

// Run with the drawing's path as argv[1]. It prints one line per audit error, then their number,
// then the sorted names of the declared classes that contain YARD or BASE. The DXF test compares
// the whole text, so changing a print here means changing the expected string there.
constexpr const char* kYardCheckScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors: print('error', e.code, e.message)
print('errors', len(auditor.errors))
print('classes', ' '.join(sorted(c.dxf.name for c in doc.classes if 'YARD' in c.dxf.name or 'BASE' in c.dxf.name)))
)";

// Handles, not object ids: an id is valid only in its own database, while a handle is written to
// the file and finds the same object after reopening.
struct SavedSet {
  AcDbHandle base;
  AcDbHandle members[3];
};

class YardDrawingFile : public YardTest {
 protected:
  // The order plain, spatial, binder and the counts 2, 3, 4 must match the arrays in expectKept.
  // The factor 1.0005 differs from 1, the value stored for a factor not above zero, so a lost
  // factor shows.
  SavedSet build() {
    SavedSet saved;
    const AcDbObjectId base = addBase(7, 1.0005);
    saved.base = base.handle();
    saved.members[0] = addYard<MoRcBarYardDefinition>(base, 1, 1000.0, 2).handle();
    {
      // The spatial member from a plain member's copy form (its full forms have no point).
      std::unique_ptr<MoRcBarYardDefinition> shape = MakeYard<MoRcBarYardDefinition>(1200.0, L"2");
      auto spatial = std::make_unique<MoRcBarYardDefinitionSpatial>(*shape, L"2");
      spatial->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
      YardItemNumberList numbers(db_.get());
      AcDbObjectId entry;
      EXPECT_EQ(numbers.addDefinition(spatial.get(), entry), 0);
      // closeFiled closes the object and gives up its pointer only when filing gave it an id; an
      // unfiled one is deleted with the unique_ptr.
      const AcDbObjectId id = closeFiled(std::move(spatial));
      // The enclosing block closes the base again before addYard opens it for write for the binder
      // member.
      OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForWrite);
      EXPECT_TRUE(opened);
      if (opened) {
        EXPECT_EQ(opened->addYardId(id, 3), Acad::eOk);
      }
      saved.members[1] = id.handle();
    }
    saved.members[2] = addYard<MoRcBarYardDefinitionBinder>(base, 3, 1400.0, 4).handle();
    return saved;
  }

  static AcDbObjectId IdOf(AcDbDatabase& database, const AcDbHandle& handle) {
    AcDbObjectId id;
    // The false asks for no new id when the handle is unknown, so an object lost in saving fails
    // here.
    EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  }

  // A failed ASSERT returns from this function only, so the caller still sets the working database
  // back.
  static void expectKept(AcDbDatabase& reopened, const SavedSet& saved) {
    const AcDbObjectId base = IdOf(reopened, saved.base);
    const AcRxClass* classes[] = {MoRcBarYardDefinition::desc(), MoRcBarYardDefinitionSpatial::desc(),
                                  MoRcBarYardDefinitionBinder::desc()};
    const Adesk::Int32 counts[] = {2, 3, 4};
    OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForRead);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->isA(), MoRcBarBaseDefinition::desc());
    EXPECT_DOUBLE_EQ(opened->factor(), 1.0005);
    const std::vector<YardEntry> yards = opened->getYards();
    opened.close();
    ASSERT_EQ(yards.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const AcDbObjectId id = IdOf(reopened, saved.members[i]);
      EXPECT_EQ(yards[static_cast<std::size_t>(i)].id, id);
      EXPECT_EQ(yards[static_cast<std::size_t>(i)].count, counts[i]);
      OpenedObject<MoRcBarYardDefinition> member(id, AcDb::kForRead);
      ASSERT_TRUE(member);
      // The open above accepts all three classes, so only isA() shows that a member kept its exact
      // one.
      EXPECT_EQ(member->isA(), classes[i]);
      EXPECT_EQ(member->baseDefinitionId(), base);
      EXPECT_EQ(member->vertexCount(), 2);
    }
  }
};

TEST_F(YardDrawingFile, DxfReopensWithTheSetAndOpensCleanElsewhere) {
  const SavedSet saved = build();
  const auto folder = rebar_test::processTempFolder("rebar-yard-file-test");
  std::filesystem::create_directories(folder);
  const auto drawing = folder / "yard.dxf";
  ASSERT_EQ(db_->dxfOut(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  {
    AcDbDatabase reopened(false);
    ASSERT_EQ(reopened.dxfIn(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
    // Set back before the block ends, because `reopened` is destroyed there and must not remain
    // the working database.
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectKept(reopened, saved);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  const std::optional<std::string> printed = runEzdxfScript(folder, kYardCheckScript, drawing);
  // Removed before the skip below, which leaves the test; the script's output is already in
  // `printed`.
  std::filesystem::remove_all(folder);
  if (!printed) {
    GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  }
  // An audit error would add its own line and raise the number. Sorting keeps duplicates, so a
  // name declared twice is expected twice.
  EXPECT_EQ(*printed,
            "errors 0\n"
            "classes MORCBARBASEDEFINITION MORCBARYARDDEFINITION MORCBARYARDDEFINITIONBINDER "
            "MORCBARYARDDEFINITIONRING MORCBARYARDDEFINITIONSPRING MORCBARYARDDEFINITIONSPRING "
            "MORCBARYARDITEMSDEF\n");
}

TEST_F(YardDrawingFile, BinaryDrawingReopensWithTheSet) {
  const SavedSet saved = build();
  const auto folder = rebar_test::processTempFolder("rebar-yard-binary-test");
  std::filesystem::create_directories(folder);
  const auto drawing = folder / "yard.dwg";
  ASSERT_EQ(db_->saveAs(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  {
    AcDbDatabase reopened(false);
    ASSERT_EQ(reopened.readDwgFile(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectKept(reopened, saved);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  // The reopened database is already destroyed here, so it can no longer hold the file being
  // removed.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace yard_test

// A drawing holding a ring, a spring, a spatial and a binder definition, saved as DXF and in
// the binary form: an external DXF library opens and audits the DXF clean, and the host
// reopens both with every class kept and the rings' vertices generated again.
#include <filesystem>
#include <optional>
#include <sstream>

#include "concrete/bar/detail/OpenedObject.h"
#include "db/file/DrawingFiles.h"
#include "src/concrete/bar/variants/VariantsFixture.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

namespace variants_test {
namespace {

using bar_detail::OpenedObject;

constexpr const char* kCheckScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors: print('error', e.code, e.message)
print('errors', len(auditor.errors))
print('classes', ' '.join(sorted(c.dxf.name for c in doc.classes if c.dxf.name.startswith('MORCBARDEFINITION'))))
)";

struct Saved {
  AcDbHandle ring, spring, spatial, binder;
};

class VariantDrawingFile : public VariantsTest {
 protected:
  static AcDbHandle post(MoRcBarDefinition* definition) {
    EXPECT_EQ(definition->postToDictionary(nullptr, nullptr, nullptr, nullptr, Adesk::kTrue), Acad::eOk);
    const AcDbObjectId id = definition->objectId();
    EXPECT_FALSE(id.isNull());
    definition->close();
    return id.handle();
  }

  Saved build() {
    Saved saved;
    RingRecipe recipe;
    recipe.itemKey = L"1";
    recipe.sweep = Degrees(95.0);
    saved.ring = post(recipe.make().release());
    saved.spring = post(MakeSpring({{50.0, 25.0}, {100.0, 100.0}}, 200.0, L"2").release());
    bardef_test::BarRecipe plain;
    plain.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}, {100, 0, 80}});
    const auto source = plain.make();
    saved.spatial = post(new MoRcBarDefinitionSpatial(*source, L"3"));
    plain.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}});
    const auto other = plain.make();
    saved.binder = post(new MoRcBarDefinitionBinder(*other, L"4"));
    return saved;
  }

  template <class T>
  static void expectOpened(AcDbDatabase& database, const AcDbHandle& handle, void (*check)(const T&)) {
    AcDbObjectId id;
    ASSERT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    OpenedObject<T> object(id, AcDb::kForRead);
    ASSERT_TRUE(object) << "class of handle " << handle.value();
    EXPECT_EQ(object->isA(), T::desc());
    check(*object);
  }

  static void expectKept(AcDbDatabase& reopened, const Saved& saved) {
    expectOpened<MoRcBarDefinitionRing>(reopened, saved.ring, [](const MoRcBarDefinitionRing& ring) {
      EXPECT_EQ(ring.value5(), Degrees(95.0));
      EXPECT_EQ(ring.vertexCount(), 11);
      EXPECT_STREQ(ring.itemKey(), L"1");
    });
    expectOpened<MoRcBarDefinitionSpring>(reopened, saved.spring, [](const MoRcBarDefinitionSpring& spring) {
      EXPECT_EQ(spring.pitchCount(), 2);
      EXPECT_EQ(spring.vertexCount(), 55);
    });
    expectOpened<MoRcBarDefinitionSpatial>(reopened, saved.spatial, [](const MoRcBarDefinitionSpatial& spatial) {
      ASSERT_EQ(spatial.vertexCount(), 3);
      // Posting turned the shape into its own frame; its segments are as given.
      EXPECT_NEAR(spatial.vertices()->at(1)->point.distanceTo(spatial.vertices()->at(2)->point), 80.0, 1e-9);
    });
    expectOpened<MoRcBarDefinitionBinder>(reopened, saved.binder, [](const MoRcBarDefinitionBinder& binder) {
      EXPECT_EQ(binder.vertexCount(), 3);
    });
  }
};

TEST_F(VariantDrawingFile, DxfOpensCleanElsewhereAndReopensWithEveryClass) {
  const Saved saved = build();
  const auto folder = rebar_test::processTempFolder("rebar-variants-file-test");
  std::filesystem::create_directories(folder);
  const auto drawing = folder / "variants.dxf";
  ASSERT_EQ(db_->dxfOut(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();

  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.dxfIn(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  expectKept(reopened, saved);

  const std::optional<std::string> printed = runEzdxfScript(folder, kCheckScript, drawing);
  std::filesystem::remove_all(folder);
  if (!printed) {
    GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  }
  EXPECT_EQ(*printed,
            "errors 0\n"
            "classes MORCBARDEFINITION MORCBARDEFINITIONBINDER MORCBARDEFINITIONRING MORCBARDEFINITIONSPATIAL "
            "MORCBARDEFINITIONSPRING\n");
}

TEST_F(VariantDrawingFile, BinaryDrawingReopensWithEveryClass) {
  const Saved saved = build();
  const auto folder = rebar_test::processTempFolder("rebar-variants-binary-test");
  std::filesystem::create_directories(folder);
  const auto drawing = folder / "variants.dwg";
  ASSERT_EQ(db_->saveAs(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDwgFile(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  expectKept(reopened, saved);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace variants_test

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

// A spring of no parts writes nothing after its marker, so its record may end there and opens.
// A damaged marker that follows it, with the groups it takes along, is left to the drawing's
// reader, which keeps it aside: opened and saved again, the drawing keeps it in the same place
// instead of losing it to the parts' reader.
TEST_F(VariantDrawingFile, ASpringOfNoPartsOpensAndKeepsADamagedMarkerAfterIt) {
  post(MakeSpring({}).release());
  std::ostringstream saved;
  ASSERT_EQ(db_->dxfOut(saved), Acad::eOk) << acdbLastDrawingFileError();
  std::string text = saved.str();
  const std::string marker = "100\nMoRcBarDefinitionSpring\n";
  const std::string damaged = "100\nMoRcBarDefinitiqnSpring\n280\n1\n";
  const auto at = text.find(marker);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + marker.size(), damaged);

  std::string first;
  for (int round = 0; round < 2; ++round) {
    AcDbDatabase opened(false);
    std::istringstream in(round == 0 ? text : first);
    ASSERT_EQ(opened.dxfIn(in, L"damaged.dxf"), Acad::eOk) << acdbLastDrawingFileError();
    std::ostringstream out;
    ASSERT_EQ(opened.dxfOut(out), Acad::eOk) << acdbLastDrawingFileError();
    EXPECT_NE(out.str().find(marker + damaged), std::string::npos) << "round " << round;
    if (round == 1) {
      EXPECT_TRUE(out.str() == first) << "saved again, other bytes";
    }
    first = out.str();
  }
}

}  // namespace
}  // namespace variants_test

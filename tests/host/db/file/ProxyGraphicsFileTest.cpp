// Proxy graphics in the drawing files: an application's entity saved in either form carries
// what it draws, in the format other programs decode. Reopened where its class is not loaded,
// the proxy draws the same, keeps the graphics through saving (byte for byte, also through the
// other form) and shows in the picture of the drawing; reopened with its class, the class
// ignores them. Damaged graphics in a file refuse it; damaged graphics kept by a proxy draw
// nothing and are kept as they are. Files of earlier builds, whose graphics are the host's own
// block, open and show, and are saved in the format other programs decode.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileTestSupport.h"
#include "ProxyGraphicsSupport.h"
#include "base/detail/AcDbStub.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbSymbolTables.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/DxfProxyGraphics.h"
#include "db/file/ProxyGraphicsRecorder.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"
#include "rx/AcRxDictionary.h"
#include "support/ProcessTempFolder.h"

// An application's entity, registered only here: a line from its centre to its rim and its
// circle, in red on layer "Walls", each with a marker of its own.
class GraphicsTestShape : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(GraphicsTestShape);
  AcGePoint3d center;
  double radius = 1.0;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
    if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    filer->readPoint3d(&center);
    filer->readDouble(&radius);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
    if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writePoint3d(center);
    filer->writeDouble(radius);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
    if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"GraphicsTestShape")) return filer->setError(Acad::eBadDxfSequence, L"expected 100");
    while (!filer->atEndOfObject() && filer->filerStatus() == Acad::eOk) {
      resbuf item{};
      filer->readItem(&item);
      if (item.restype == 10) {
        center = AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
      } else if (item.restype == 40) {
        radius = item.resval.rreal;
      } else {
        return filer->setError(Acad::eBadDxfSequence, L"unexpected group %d", int{item.restype});
      }
    }
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
    if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeSubclassMarker(L"GraphicsTestShape");
    filer->writePoint3d(AcDb::kDxfXCoord, center);
    filer->writeDouble(AcDb::kDxfReal, radius);
    return filer->filerStatus();
  }

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override {
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(1);
    if (database() != nullptr) traits.setLayer(cadhost::db::detail::findSymbolRecord(database()->layerTableId(), L"Walls"));
    traits.setSelectionMarker(1);
    const AcGePoint3d spoke[2] = {center, center + AcGeVector3d(radius, 0, 0)};
    draw->geometry().polyline(2, spoke);
    traits.setSelectionMarker(2);
    draw->geometry().circle(center, radius, AcGeVector3d::kZAxis);
    return Adesk::kTrue;
  }
};

ACRX_DEFINE_MEMBERS(GraphicsTestShape);

// The shape with graphics of its own for other programs: its saveAs draws only the spoke and
// records how the save asked for it.
class SaveAsTestShape : public GraphicsTestShape {
 public:
  ACRX_DECLARE_MEMBERS(SaveAsTestShape);
  int saveAsCalls = 0;
  AcDb::SaveType lastSaveType = AcDb::kR13Save;
  AcGiRegenType lastRegenType = kAcGiStandardDisplay;

  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override {
    ++saveAsCalls;
    lastSaveType = saveType;
    lastRegenType = draw->regenType();
    const AcGePoint3d spoke[2] = {center, center + AcGeVector3d(0, radius, 0)};
    draw->geometry().polyline(2, spoke);
  }
};

ACRX_DEFINE_MEMBERS(SaveAsTestShape);

namespace proxy_graphics_test {
namespace {

using cadhost::db::file::ProxyRecord;

// Takes a class out of the class dictionary for its lifetime: drawings opened meanwhile find
// no class for its records, as in a process where its application is not loaded.
class ClassUnloaded {
 public:
  explicit ClassUnloaded(const wchar_t* name) : name_(name), cls_(acrxClassDictionary->remove(name)) {}
  ~ClassUnloaded() {
    if (cls_ != nullptr) acrxClassDictionary->atPut(name_.c_str(), cls_);
  }
  ClassUnloaded(const ClassUnloaded&) = delete;
  ClassUnloaded& operator=(const ClassUnloaded&) = delete;

 private:
  std::wstring name_;
  AcRxObject* cls_;
};

// The DXF text without its CLASSES section, whose was-a-proxy flags follow what is loaded.
std::string textWithoutClassList(const std::string& text) {
  const auto start = text.find("  2\nCLASSES\n");
  const auto end = text.find("  0\nENDSEC\n", start);
  return text.substr(0, start) + text.substr(end);
}

const Form kForms[] = {Form::kDxf, Form::kBinary};
const char* nameOf(Form form) { return form == Form::kDxf ? "DXF" : "binary"; }

class ProxyGraphicsFileTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    if (acrxFindClass(L"GraphicsTestShape") == nullptr) {
      newAcRxClass(L"GraphicsTestShape", L"AcDbEntity", 23, 0, /*proxyFlags: erase allowed*/ 1,
                   [] { return static_cast<AcRxObject*>(new GraphicsTestShape); }, L"GRAPHICSTEST_SHAPE",
                   L"GraphicsTests");
    }
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* walls = new AcDbLayerTableRecord();
    walls->setName(L"Walls");
    walls->setColorIndex(2);
    walls->setLinetypeObjectId(db_->continuousLinetype());  // (DXF names a layer's linetype always)
    AcDbObjectId wallsId;
    layers->add(wallsId, walls);
    walls->close();
    layers->close();
    auto* shape = new GraphicsTestShape();
    shape->center = AcGePoint3d(2, 3, 0);
    shape->radius = 1.5;
    shape->setColorIndex(5);
    shape_ = append(shape).handle();
  }

  std::string save(AcDbDatabase& db, Form form) { return form == Form::kDxf ? dxfText(db) : binaryBytes(db); }
  static Acad::ErrorStatus open(AcDbDatabase& db, const std::string& file, Form form) {
    std::istringstream in(file);
    return form == Form::kDxf ? db.dxfIn(in, L"shape.dxf") : db.readDwgFile(in, L"shape.dwg");
  }
  static AcDbObject* objectAt(AcDbDatabase& db, AcDbHandle handle) {
    AcDbObjectId id;
    if (db.getAcDbObjectId(id, false, handle) != Acad::eOk) return nullptr;
    return id.stub()->object();
  }
  // What the entity under the handle draws for the display, in full.
  static std::string drawingOf(AcDbDatabase& db, AcDbHandle handle) {
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    if (db.getAcDbObjectId(id, false, handle) != Acad::eOk ||
        acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) {
      return "cannot open";
    }
    cadhost::gi::RecordingDraw recording(&db);
    recording.beginEntity(entity);
    entity->worldDraw(recording.worldDraw());
    entity->close();
    return fullText(recording.primitives());
  }
  std::vector<std::uint8_t> graphicsOfTheShape() {
    AcDbObjectId id;
    db_->getAcDbObjectId(id, false, shape_);
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    if (entity == nullptr) return {};
    std::vector<std::uint8_t> graphics = cadhost::db::file::recordProxyGraphics(*entity);
    entity->close();
    return graphics;
  }
  // The shape's graphics as the files carry them.
  std::vector<std::uint8_t> filedGraphicsOfTheShape() {
    cadhost::db::file::DxfProxyGraphics translator(db_.get());
    return translator.dxfForm(graphicsOfTheShape());
  }
  // Where the shape's graphics start in a saved file (npos: not there).
  std::size_t filedGraphicsAt(const std::string& file) {
    const std::vector<std::uint8_t> graphics = filedGraphicsOfTheShape();
    return file.find(std::string(graphics.begin(), graphics.end()));
  }

  AcDbHandle shape_;
};

TEST_F(ProxyGraphicsFileTest, AProxyDrawsWhatItsEntityDrewAndSavesItsGraphicsBack) {
  const std::string drawn = drawingOf(*db_, shape_);
  ASSERT_NE(drawn.find("circle"), std::string::npos);
  const std::vector<std::uint8_t> graphics = filedGraphicsOfTheShape();
  ASSERT_FALSE(cadhost::db::file::isHostGraphicsBlock(graphics));
  for (Form form : kForms) {
    SCOPED_TRACE(nameOf(form));
    const std::string file = save(*db_, form);
    ClassUnloaded unloaded(L"GraphicsTestShape");
    AcDbDatabase reopened;
    ASSERT_EQ(open(reopened, file, form), Acad::eOk) << acdbLastDrawingFileError();
    const auto* proxy = dynamic_cast<AcDbProxyEntity*>(objectAt(reopened, shape_));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->proxyGraphics(), graphics);
    EXPECT_EQ(drawingOf(reopened, shape_), drawn);
    const std::string again = save(reopened, form);
    if (form == Form::kDxf) {
      EXPECT_EQ(textWithoutClassList(again), textWithoutClassList(file));
    } else {
      EXPECT_EQ(again, file);
    }
  }
}

// The shape with its own saveAs, registered for one test: every application class is listed
// in a DXF file's CLASSES, so it goes again with the drawing and the other files stay as
// they were.
class SaveAsGraphicsTest : public ProxyGraphicsFileTest {
 protected:
  void SetUp() override {
    ProxyGraphicsFileTest::SetUp();
    newAcRxClass(L"SaveAsTestShape", L"GraphicsTestShape", 23, 0, /*proxyFlags: erase allowed*/ 1,
                 [] { return static_cast<AcRxObject*>(new SaveAsTestShape); }, L"SAVEASTEST_SHAPE", L"GraphicsTests");
  }
  void TearDown() override {
    ProxyGraphicsFileTest::TearDown();
    deleteAcRxClass(SaveAsTestShape::desc());
    SaveAsTestShape::gpDesc = nullptr;
  }
};

// Both writers ask every application entity for its graphics through saveAs, once per save,
// with the proxy world draw; what an overriding saveAs draws (not its display) is what the
// entity's proxy shows where its class is not loaded.
TEST_F(SaveAsGraphicsTest, BothWritersAskTheEntitysOwnSaveAsForItsGraphics) {
  auto* shape = new SaveAsTestShape();
  shape->center = AcGePoint3d(10, 0, 0);
  const AcDbHandle handle = append(shape).handle();
  ASSERT_NE(drawingOf(*db_, handle).find("circle"), std::string::npos) << "its display draws the circle";
  for (Form form : kForms) {
    SCOPED_TRACE(nameOf(form));
    shape->saveAsCalls = 0;
    const std::string file = save(*db_, form);
    EXPECT_EQ(shape->saveAsCalls, 1);
    EXPECT_EQ(shape->lastSaveType, AcDb::kR13Save);
    EXPECT_EQ(shape->lastRegenType, kAcGiSaveWorldDrawForProxy);

    ClassUnloaded unloaded(L"SaveAsTestShape");
    AcDbDatabase reopened;
    ASSERT_EQ(open(reopened, file, form), Acad::eOk) << acdbLastDrawingFileError();
    ASSERT_NE(dynamic_cast<AcDbProxyEntity*>(objectAt(reopened, handle)), nullptr);
    const std::string proxyDrawing = drawingOf(reopened, handle);
    EXPECT_NE(proxyDrawing.find("polyline"), std::string::npos) << proxyDrawing;
    EXPECT_EQ(proxyDrawing.find("circle"), std::string::npos) << proxyDrawing;
  }
}

TEST_F(ProxyGraphicsFileTest, GraphicsPassThroughTheOtherFormUnchanged) {
  const std::string drawn = drawingOf(*db_, shape_);
  const std::string binary = save(*db_, Form::kBinary);
  const std::string dxf = save(*db_, Form::kDxf);
  ClassUnloaded unloaded(L"GraphicsTestShape");
  // Binary record -> DXF (ACAD_PROXY_ENTITY with its graphics) -> binary again.
  AcDbDatabase first, second;
  ASSERT_EQ(open(first, binary, Form::kBinary), Acad::eOk) << acdbLastDrawingFileError();
  const std::string asDxf = save(first, Form::kDxf);
  EXPECT_NE(asDxf.find("ACAD_PROXY_ENTITY"), std::string::npos);
  ASSERT_EQ(open(second, asDxf, Form::kDxf), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(drawingOf(second, shape_), drawn);
  EXPECT_EQ(save(second, Form::kBinary), binary);
  // DXF groups -> binary (the proxy's own record) -> DXF again.
  AcDbDatabase third, fourth;
  ASSERT_EQ(open(third, dxf, Form::kDxf), Acad::eOk) << acdbLastDrawingFileError();
  ASSERT_EQ(open(fourth, save(third, Form::kBinary), Form::kBinary), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(drawingOf(fourth, shape_), drawn);
  EXPECT_EQ(textWithoutClassList(save(fourth, Form::kDxf)), textWithoutClassList(dxf));
}

TEST_F(ProxyGraphicsFileTest, TheEntitysOwnClassIgnoresTheGraphics) {
  const std::string dxf = save(*db_, Form::kDxf);
  // In the AcDbEntity part, as the DXF reference places proxy graphics.
  const auto entityPart = dxf.find("100\nAcDbEntity\n", dxf.find("GRAPHICSTEST_SHAPE\n  5\n"));
  const auto size = dxf.find(" 92\n" + std::to_string(filedGraphicsOfTheShape().size()) + "\n310\n", entityPart);
  EXPECT_LT(size, dxf.find("100\nGraphicsTestShape\n", entityPart));
  for (Form form : kForms) {
    SCOPED_TRACE(nameOf(form));
    const std::string file = save(*db_, form);
    AcDbDatabase reopened;
    ASSERT_EQ(open(reopened, file, form), Acad::eOk) << acdbLastDrawingFileError();
    const auto* shape = dynamic_cast<GraphicsTestShape*>(objectAt(reopened, shape_));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->center, AcGePoint3d(2, 3, 0));
    EXPECT_EQ(shape->radius, 1.5);
    EXPECT_EQ(save(reopened, form), file);
  }
}

TEST_F(ProxyGraphicsFileTest, ThePictureShowsAnEntityWhoseClassIsNotLoaded) {
  const std::string dxf = save(*db_, Form::kDxf);
  ClassUnloaded unloaded(L"GraphicsTestShape");
  AcDbDatabase reopened;
  ASSERT_EQ(open(reopened, dxf, Form::kDxf), Acad::eOk) << acdbLastDrawingFileError();
  std::ostringstream svg;
  cadhost::gi::writeSvg(cadhost::gi::regenerate(&reopened), svg);
  EXPECT_NE(svg.str().find("<circle cx=\"2\" cy=\"-3\" r=\"1.5\""), std::string::npos) << svg.str();
  EXPECT_NE(svg.str().find("<polyline points=\"2,-3 3.5,-3\""), std::string::npos) << svg.str();
  EXPECT_NE(svg.str().find("data-layer=\"Walls\""), std::string::npos) << svg.str();
}

// Another DXF reader (ezdxf, Debian's python3-ezdxf) finds the graphics where the DXF
// reference puts them, its audit finds no error, and its decoder makes of them what the entity
// draws: the spoke and the circle, in red on layer "Walls". Skipped without it.
TEST_F(ProxyGraphicsFileTest, AnotherDxfReaderFindsTheGraphics) {
  const std::string python = pythonWithEzdxf();
  if (python.empty()) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf)";
  const auto folder = rebar_test::processTempFolder("cadhost-proxy-graphics-tests");
  std::filesystem::create_directories(folder);
  const auto drawing = folder / "shape.dxf";
  std::ofstream(drawing, std::ios::binary) << save(*db_, Form::kDxf);
  const std::string command = python + " -c \"import ezdxf, sys; d = ezdxf.readfile(sys.argv[1]); "
                              "a = d.audit(); e = d.modelspace()[0]; "
                              "print(len(a.errors), e.dxftype(), len(e.proxy_graphic or b'')); "
                              "from ezdxf.proxygraphic import ProxyGraphic; "
                              "[print(v.dxftype(), v.dxf.layer, v.dxf.color, [tuple(p) for p in v.points()] "
                              "if v.dxftype() == 'POLYLINE' else (tuple(v.dxf.center), v.dxf.radius)) "
                              "for v in ProxyGraphic(e.proxy_graphic, d).virtual_entities()]\" " +
                              drawing.string() + " 2>&1";
  EXPECT_EQ(runCommand(command), "0 GRAPHICSTEST_SHAPE " + std::to_string(filedGraphicsOfTheShape().size()) +
                                     "\nPOLYLINE Walls 1 [(2.0, 3.0, 0.0), (3.5, 3.0, 0.0)]\n"
                                     "CIRCLE Walls 1 ((2.0, 3.0, 0.0), 1.5)\n");
}

// The DXF groups of graphics: 92 the byte count, 310 chunks of 127 bytes in hexadecimal.
std::string graphicsGroups(const std::vector<std::uint8_t>& graphics) {
  std::string text = " 92\n" + std::to_string(graphics.size()) + "\n";
  for (std::size_t at = 0; at < graphics.size(); at += 127) {
    text += "310\n";
    for (std::size_t i = at; i < std::min(graphics.size(), at + 127); ++i) {
      text += "0123456789ABCDEF"[graphics[i] >> 4];
      text += "0123456789ABCDEF"[graphics[i] & 15];
    }
    text += "\n";
  }
  return text;
}

// A file as earlier builds saved the shape: its graphics the host's own block in either form.
TEST_F(ProxyGraphicsFileTest, AnEarlierBuildsFileShowsAndIsSavedInTheFormatOtherProgramsDecode) {
  const std::string drawn = drawingOf(*db_, shape_);
  const std::vector<std::uint8_t> hostBlock = graphicsOfTheShape(), filed = filedGraphicsOfTheShape();
  ASSERT_TRUE(cadhost::db::file::isHostGraphicsBlock(hostBlock));
  for (Form form : kForms) {
    SCOPED_TRACE(nameOf(form));
    const std::string today = save(*db_, form);
    std::string earlier = today;
    if (form == Form::kDxf) {
      const auto at = earlier.find(graphicsGroups(filed));
      ASSERT_NE(at, std::string::npos);
      earlier.replace(at, graphicsGroups(filed).size(), graphicsGroups(hostBlock));
    } else {
      const auto at = filedGraphicsAt(earlier);
      ASSERT_NE(at, std::string::npos);
      std::string block(4, '\0');
      for (int i = 0; i < 4; ++i) block[i] = static_cast<char>(hostBlock.size() >> (8 * i));
      block.append(hostBlock.begin(), hostBlock.end());
      earlier.replace(at - 4, 4 + filed.size(), block);
      resealBinary(earlier);
    }
    ClassUnloaded unloaded(L"GraphicsTestShape");
    AcDbDatabase reopened;
    ASSERT_EQ(open(reopened, earlier, form), Acad::eOk) << acdbLastDrawingFileError();
    EXPECT_EQ(drawingOf(reopened, shape_), drawn);
    const std::string saved = save(reopened, form);
    if (form == Form::kDxf) {
      EXPECT_EQ(textWithoutClassList(saved), textWithoutClassList(today));
    } else {
      EXPECT_EQ(saved, today);
    }
  }
}

TEST_F(ProxyGraphicsFileTest, DamagedGraphicsInAFileRefuseIt) {
  const std::string size = std::to_string(filedGraphicsOfTheShape().size());
  std::string dxf = save(*db_, Form::kDxf);
  const auto at = dxf.find(" 92\n" + size + "\n");
  ASSERT_NE(at, std::string::npos);
  dxf.replace(at + 4, size.size(), "9" + size);
  AcDbDatabase fromDxf;
  EXPECT_EQ(open(fromDxf, dxf, Form::kDxf), Acad::eBadDxfNumberList);
  EXPECT_NE(std::wstring(acdbLastDrawingFileError()).find(L"(group 92)"), std::wstring::npos) << acdbLastDrawingFileError();

  // The binary block's length, just before its bytes, beyond the bytes left.
  std::string binary = save(*db_, Form::kBinary);
  const auto mark = filedGraphicsAt(binary);
  ASSERT_NE(mark, std::string::npos);
  binary.replace(mark - 4, 4, std::string("\xff\xff\xff\x7f", 4));
  AcDbDatabase fromBinary;
  EXPECT_EQ(open(fromBinary, binary, Form::kBinary), Acad::eFilerError);
  EXPECT_NE(std::wstring(acdbLastDrawingFileError()).find(L"proxy graphics"), std::wstring::npos)
      << acdbLastDrawingFileError();
}

TEST_F(ProxyGraphicsFileTest, AProxyKeepsGraphicsItCannotPlayAndDrawsNothing) {
  std::string binary = save(*db_, Form::kBinary);
  const auto mark = filedGraphicsAt(binary);
  ASSERT_NE(mark, std::string::npos);
  binary[mark] = 'X';  // a block whose size is not its bytes
  resealBinary(binary);
  ClassUnloaded unloaded(L"GraphicsTestShape");
  AcDbDatabase reopened;
  ASSERT_EQ(open(reopened, binary, Form::kBinary), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(drawingOf(reopened, shape_), "");
  EXPECT_EQ(save(reopened, Form::kBinary), binary);
}

}  // namespace
}  // namespace proxy_graphics_test

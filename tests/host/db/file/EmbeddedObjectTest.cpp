// An entity that owns a polyline outside the database files it inside its own record, as an
// application's entity does with a path it owns: in DWG as a size-prefixed byte block that the
// polyline writes whole (dwgOut) into a filer of its own, its layer beside the block; in DXF as
// an embedded object after the entity's own groups, whose end the entity finds by a read that
// does not succeed. Both drawing forms, and the in-memory filers, give the polyline back equal.
// A layer id of another kind (a damaged binary record) is written to DXF as layer "0", for the
// embedded polyline and for the owner kept as a proxy.
#include <cstdint>
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "SavedInBothForms.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbPolyline.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace embedded_object_test {
namespace {

// A filer for the owned polyline's record: every id goes in as the null id, since ids of the
// drawing mean nothing inside the block (the owner files the layer itself).
class BlockFiler : public DwgMemoryFiler {
 public:
  BlockFiler() : DwgMemoryFiler(AcDb::kCopyFiler) {}
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId&) override {
    return DwgMemoryFiler::writeHardOwnershipId(AcDbHardOwnershipId());
  }
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId&) override {
    return DwgMemoryFiler::writeSoftOwnershipId(AcDbSoftOwnershipId());
  }
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId&) override {
    return DwgMemoryFiler::writeHardPointerId(AcDbHardPointerId());
  }
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId&) override {
    return DwgMemoryFiler::writeSoftPointerId(AcDbSoftPointerId());
  }
};

constexpr Adesk::UInt32 kLargestBlock = 1u << 20;

}  // namespace

// The owner: a spacing and the path it owns.
class PathOwnerEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(PathOwnerEntity);
  double spacing = 0.0;
  std::unique_ptr<AcDbPolyline> path;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
    if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeDouble(spacing);
    BlockFiler block;
    if (path != nullptr) path->dwgOut(&block);
    filer->writeUInt32(static_cast<Adesk::UInt32>(block.bytes().size()));
    filer->writeBytes(block.bytes().data(), block.bytes().size());
    filer->writeHardPointerId(path != nullptr ? path->layerId() : AcDbObjectId());
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
    if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    filer->readDouble(&spacing);
    Adesk::UInt32 size = 0;
    filer->readUInt32(&size);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (size > kLargestBlock) return Acad::eMakeMeProxy;
    std::vector<std::uint8_t> bytes(size);
    if (size > 0) filer->readBytes(bytes.data(), size);
    AcDbHardPointerId layer;
    filer->readHardPointerId(&layer);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    path.reset();
    if (size == 0) return Acad::eOk;
    BlockFiler block;
    block.assignBytes(bytes.data(), bytes.size());
    auto read = std::make_unique<AcDbPolyline>();
    if (read->dwgIn(&block) != Acad::eOk) return Acad::eMakeMeProxy;
    if (!layer.isNull()) read->setLayer(layer);
    path = std::move(read);
    return Acad::eOk;
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
    if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeSubclassMarker(L"PathOwnerEntity");
    filer->writeDouble(AcDb::kDxfReal, spacing);
    if (path != nullptr) {
      filer->writeEmbeddedObjectStart();
      path->dxfOutFields(filer);
    }
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
    if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"PathOwnerEntity")) return filer->setError(Acad::eBadDxfSequence, L"expected 100");
    // The owner's groups end where a read does not succeed (at the embedded object), or at the
    // end of the record or its extended data.
    while (!filer->atEndOfObject()) {
      resbuf item{};
      if (filer->readItem(&item) != Acad::eOk) break;
      if (item.restype == AcDb::kDxfReal) {
        spacing = item.resval.rreal;
        continue;
      }
      filer->pushBackItem();
      if (item.restype >= AcDb::kDxfXdAsciiString) break;
      return filer->setError(Acad::eBadDxfSequence, L"unexpected group %d", int{item.restype});
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    path.reset();
    if (!filer->atEmbeddedObjectStart()) return Acad::eOk;
    path = std::make_unique<AcDbPolyline>();
    return path->dxfInFields(filer);
  }
};

ACRX_DEFINE_MEMBERS(PathOwnerEntity);

namespace {

// The polyline as text: every vertex with bulge and widths, the closed flag, the normal and
// the elevation, so that two polylines compare whole.
std::string describePath(const AcDbPolyline* path) {
  if (path == nullptr) return "no path";
  std::ostringstream text;
  text.precision(17);
  for (unsigned i = 0; i < path->numVerts(); ++i) {
    AcGePoint2d point;
    double bulge = 0.0, start = 0.0, end = 0.0;
    path->getPointAt(i, point);
    path->getBulgeAt(i, bulge);
    path->getWidthsAt(i, start, end);
    text << "(" << point.x << " " << point.y << " b" << bulge << " w" << start << "/" << end << ") ";
  }
  const AcGeVector3d normal = path->normal();
  text << (path->isClosed() ? "closed" : "open") << " n(" << normal.x << " " << normal.y << " " << normal.z << ") e"
       << path->elevation();
  return text.str();
}

std::unique_ptr<AcDbPolyline> samplePath() {
  auto path = std::make_unique<AcDbPolyline>();
  path->addVertexAt(0, AcGePoint2d(0.0, 0.0));
  path->addVertexAt(1, AcGePoint2d(1000.0, 0.0), -0.41421356237309503);
  path->addVertexAt(2, AcGePoint2d(1500.0, 500.0), 0.0, 2.5, 4.0);
  path->addVertexAt(3, AcGePoint2d(1500.0, 1250.125));
  path->setElevation(12.5);
  return path;
}

class EmbeddedObjectTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    if (acrxFindClass(L"PathOwnerEntity") == nullptr) {
      newAcRxClass(L"PathOwnerEntity", L"AcDbEntity", 23, 0, /*proxyFlags: erase allowed*/ 1,
                   [] { return static_cast<AcRxObject*>(new PathOwnerEntity); }, L"PATHOWNER_ENTITY", L"FileTests");
    }
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* paths = new AcDbLayerTableRecord();
    paths->setName(L"Paths");
    paths->setLinetypeObjectId(db_->continuousLinetype());
    layers->add(pathsLayer_, paths);
    paths->close();
    layers->close();
  }
  // The class goes with the drawing: every application class is listed in a DXF file's
  // CLASSES, and the other tests' files stay as they were.
  void TearDown() override {
    FileTest::TearDown();
    deleteAcRxClass(PathOwnerEntity::desc());
    PathOwnerEntity::gpDesc = nullptr;
  }

  // An owner of the sample path on layer "Paths" in model space (or of no path).
  AcDbHandle appendOwner(bool withPath) {
    auto* owner = new PathOwnerEntity();
    owner->spacing = 150.0;
    if (withPath) {
      owner->path = samplePath();
      owner->path->setLayer(pathsLayer_);
    }
    return append(owner).handle();
  }

  // The owner under the handle, opened for read (closed by the caller).
  static PathOwnerEntity* openOwner(AcDbDatabase& db, AcDbHandle handle) {
    AcDbObjectId id;
    PathOwnerEntity* owner = nullptr;
    if (db.getAcDbObjectId(id, false, handle) != Acad::eOk) return nullptr;
    if (acdbOpenObject(owner, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    return owner;
  }

  static std::string layerName(AcDbObjectId layer) {
    AcDbLayerTableRecord* record = nullptr;
    if (acdbOpenObject(record, layer, AcDb::kForRead) != Acad::eOk) return "no layer";
    const ACHAR* name = nullptr;
    record->getName(name);
    std::string text;
    for (const ACHAR* c = name; c != nullptr && *c != 0; ++c) text += static_cast<char>(*c);
    record->close();
    return text;
  }

  AcDbObjectId pathsLayer_;
};

// The owned polyline goes through the drawing's writer and reader of either form whole, with
// its layer; a second save gives the same file. An owner without a path reads back without one.
TEST_F(EmbeddedObjectTest, AnOwnedPolylineTravelsInsideItsOwnersRecordInBothForms) {
  const AcDbHandle withPath = appendOwner(true);
  const AcDbHandle withoutPath = appendOwner(false);
  const std::string expected = describePath(samplePath().get());
  for (const Form form : {Form::kDxf, Form::kBinary}) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    const std::string file = form == Form::kDxf ? dxfText(*db_) : binaryBytes(*db_);
    AcDbDatabase reopened;
    std::istringstream in(file);
    ASSERT_EQ(form == Form::kDxf ? reopened.dxfIn(in, L"owner.dxf") : reopened.readDwgFile(in, L"owner.dwg"),
              Acad::eOk)
        << acdbLastDrawingFileError();

    PathOwnerEntity* owner = openOwner(reopened, withPath);
    ASSERT_NE(owner, nullptr) << "the owner reads as its class, not as a proxy";
    EXPECT_EQ(owner->spacing, 150.0);
    EXPECT_EQ(describePath(owner->path.get()), expected);
    if (owner->path != nullptr) {
      EXPECT_EQ(layerName(owner->path->layerId()), "Paths");
    }
    owner->close();
    PathOwnerEntity* bare = openOwner(reopened, withoutPath);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->path, nullptr);
    bare->close();

    EXPECT_EQ(form == Form::kDxf ? dxfText(reopened) : binaryBytes(reopened), file) << "saved again unchanged";
  }
}

// The DXF text holds the marker where the owner's groups end and the polyline's own record
// after it, its AcDbEntity part included.
TEST_F(EmbeddedObjectTest, TheDxfRecordCarriesThePolylineAfterTheEmbeddedObjectMarker) {
  appendOwner(true);
  const std::string text = dxfText(*db_);
  const auto record = text.find("PATHOWNER_ENTITY\n  5\n");
  ASSERT_NE(record, std::string::npos);
  const auto marker = text.find("101\nEmbedded Object\n", record);
  ASSERT_NE(marker, std::string::npos);
  EXPECT_LT(text.find(" 40\n150.0\n", record), marker) << "the owner's own groups come first";
  const std::string embedded = "101\nEmbedded Object\n100\nAcDbEntity\n  8\nPaths\n100\nAcDbPolyline\n 90\n4\n";
  EXPECT_EQ(text.substr(marker, embedded.size()), embedded);
}

// Groups the owner does not read are kept and written back before the embedded object: after
// it, the polyline would read them as its own and the drawing would change when opened and
// saved again. A group of another program among the owner's own groups (a 39, which the
// polyline would take as its thickness), and the embedded polyline's entity part under a
// damaged marker, which the owner meets among its own groups when the drawing is read again.
TEST_F(EmbeddedObjectTest, GroupsTheOwnerDoesNotReadAreKeptBeforeTheEmbeddedObject) {
  struct Case {
    const char* what;
    std::string from;  // in the owner's record
    std::string to;
    std::string kept;
  };
  const Case cases[] = {
      {"a group of another program", " 40\n150.0\n", " 40\n150.0\n 39\n2.0\n", " 39\n2.0\n"},
      {"the embedded entity part's marker damaged", "101\nEmbedded Object\n100\nAcDbEntity\n",
       "101\nEmbedded Object\n100\nAcDbEn!!ty\n", "100\nAcDbEn!!ty\n  8\nPaths\n"},
  };
  appendOwner(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = dxfText(*db_);
    const auto record = text.find("PATHOWNER_ENTITY\n  5\n");
    ASSERT_NE(record, std::string::npos);
    const auto own = text.find(c.from, record);
    ASSERT_NE(own, std::string::npos);
    text.replace(own, c.from.size(), c.to);

    std::string saved;
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "the foreign file" : "saved once");
      AcDbDatabase reopened;
      std::istringstream in(pass == 0 ? text : saved);
      ASSERT_EQ(reopened.dxfIn(in, L"owner.dxf"), Acad::eOk) << acdbLastDrawingFileError();
      const std::string again = dxfText(reopened);
      const auto at = again.find("PATHOWNER_ENTITY\n  5\n");
      const auto kept = again.find(c.kept, at);
      ASSERT_NE(kept, std::string::npos) << again.substr(at, 800);
      EXPECT_LT(kept, again.find("101\nEmbedded Object\n", at));
      if (pass == 1) {
        EXPECT_EQ(again, saved) << "saved again unchanged";
      }
      saved = again;
    }
  }
}

// A little-endian integer of `size` bytes, as the binary form files it.
std::string filedInteger(std::uint64_t value, std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// A damaged binary record whose layer id names the continuous linetype, a record that is no
// layer, on the two paths the readers' rule for such an entity ("put on layer 0") does not
// reach by itself: the embedded polyline (its layer beside the owner's block), and the owner
// kept as a proxy (its block too large to read), whose kept bytes name the linetype when the
// DXF reader reads the entity part out of them again. DXF writes such a layer as "0", and the
// drawing read from the binary form, and the DXF saved from it, save into what opens.
TEST_F(EmbeddedObjectTest, ALayerIdOfAnotherKindIsWrittenAsLayerZeroEmbeddedOrKeptAsAProxy) {
  const AcDbHandle owner = appendOwner(true);
  const std::string continuous = filedInteger(db_->continuousLinetype().handle().value(), 8);
  struct Case {
    const char* what;
    std::uint64_t layer;  // the handle the record names, replaced by the linetype's
    bool proxy;           // the block's size damaged too
  };
  const Case cases[] = {
      {"the embedded polyline's layer", pathsLayer_.handle().value(), false},
      {"the owner's layer, kept as a proxy", db_->layerZero().handle().value(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = binaryBytes(*db_);
    std::string className = filedInteger(15, 4);
    for (const char ch : std::string("PathOwnerEntity")) className += std::string{ch, '\0'};
    const auto record = bytes.rfind(className);
    ASSERT_NE(record, std::string::npos);
    const auto layerAt = bytes.find(filedInteger(c.layer, 8), record);
    ASSERT_NE(layerAt, std::string::npos);
    bytes.replace(layerAt, 8, continuous);
    if (c.proxy) {
      const std::string spacing("\0\0\0\0\0\xC0\x62\x40", 8);  // 150.0
      const auto sizeAt = bytes.find(spacing, record);
      ASSERT_NE(sizeAt, std::string::npos);
      bytes.replace(sizeAt + 8, 4, filedInteger(0x7FFFFFFF, 4));
    }
    resealBinary(bytes);
    AcDbDatabase read;
    std::istringstream in(bytes);
    ASSERT_EQ(read.readDwgFile(in, L"damaged.dwg"), Acad::eOk) << acdbLastDrawingFileError();
    AcDbObjectId ownerId;
    ASSERT_EQ(read.getAcDbObjectId(ownerId, false, owner), Acad::eOk);
    EXPECT_EQ(ownerId.objectClass() == PathOwnerEntity::desc(), !c.proxy);
    const std::string dxf = dxfText(read);
    const std::wstring handle = owner.text();
    const auto at = dxf.find("\n  5\n" + std::string(handle.begin(), handle.end()) + "\n");
    ASSERT_NE(at, std::string::npos);
    // The entity part the layer is written in: the record's own, or the embedded polyline's.
    const auto part = c.proxy ? at : dxf.find("101\nEmbedded Object\n", at);
    ASSERT_NE(part, std::string::npos);
    const auto layerGroup = dxf.find("\n  8\n", part);
    ASSERT_NE(layerGroup, std::string::npos);
    EXPECT_EQ(dxf.substr(layerGroup, 7), "\n  8\n0\n") << dxf.substr(at, 600);
    saved_in_both_forms::expectSavesIntoWhatOpens(read);
    AcDbDatabase fromDxf;
    std::istringstream dxfIn(dxf);
    ASSERT_EQ(fromDxf.dxfIn(dxfIn, L"damaged.dxf"), Acad::eOk) << acdbLastDrawingFileError();
    // The proxy's entity part is read out of its kept bytes again: on layer "0" all the same.
    AcDbObjectId readAgain;
    ASSERT_EQ(fromDxf.getAcDbObjectId(readAgain, false, owner), Acad::eOk);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, readAgain, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->layerId(), fromDxf.layerZero());
    entity->close();
    saved_in_both_forms::expectSavesIntoWhatOpens(fromDxf);
  }
}

// Through the in-memory filers (as a copy or an undo snapshot files an object) the owner and
// its path come back equal too; its reading ends at the marker without a failure.
TEST_F(EmbeddedObjectTest, TheInMemoryFilersCarryTheOwnedPolyline) {
  PathOwnerEntity owner;
  owner.spacing = 75.0;
  owner.path = samplePath();

  DxfMemoryFiler dxf;
  ASSERT_EQ(owner.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  PathOwnerEntity fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk) << dxf.errorMessage();
  EXPECT_TRUE(dxf.atEOF());
  EXPECT_EQ(fromDxf.spacing, 75.0);
  EXPECT_EQ(describePath(fromDxf.path.get()), describePath(owner.path.get()));

  DwgMemoryFiler dwg;
  ASSERT_EQ(owner.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  PathOwnerEntity fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(describePath(fromDwg.path.get()), describePath(owner.path.get()));
}

}  // namespace
}  // namespace embedded_object_test

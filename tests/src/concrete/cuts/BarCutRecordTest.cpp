// The bar cut's DWG and DXF records: records of every older version read, written back as the
// current one, a newer one refused; the shown and visible bytes; the recompute that runs around
// the records; the member comparison; and the ring and row cuts through both filers.
//
// The record listed once (fileFields, run by the filing walkers): the DWG record (versions 0–5 read, written as 5, a
// newer one 301; soft-pointer id lists before version 5; what an older one lacks made up by read-only steps) and the
// DXF record (read in order, groups skipped when out of place, the id lists read even past its end). Every DWG
// write, every DXF read and the read of a record older than version 2 run recompute, then the finish step when it
// succeeds; a newer DWG record read from a drawing file runs it before a save draws its pictures (proxy graphics,
// saveAs), as a DXF record runs it when read, so that the geometry it held (which DXF does not carry) saves the same
// through either form. A drawing file (either form) gets only the live ids of the description and dimension lists:
// the id of an erased dimension or description, kept in memory for an undo, would name nothing where the file is
// read (DXF leaves erased objects out); copies and undo keep it. Counts never size an allocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/file/DrawingFiles.h"
#include "db/file/DxfProxyGraphics.h"
#include "db/file/ProxyGraphicsRecorder.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "rx/AcRxClass.h"
#include "support/ConcreteDrawing.h"

namespace bar_cut_record_test {

using concrete_test::ConcreteDrawing;

// Counts the pointer kinds a record reads.
class PointerKindFiler : public DwgMemoryFiler {
 public:
  using DwgMemoryFiler::DwgMemoryFiler;
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override {
    ++softReads;
    return DwgMemoryFiler::readSoftPointerId(id);
  }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override {
    ++hardReads;
    return DwgMemoryFiler::readHardPointerId(id);
  }
  int softReads = 0;
  int hardReads = 0;
};

// A view drawn once has its limits, as its creation leaves it; the damaged cuts below then do
// not decide the limits that the first save would otherwise compute from them.
void GiveTheViewItsLimits(AcDbObjectId view) {
  OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
  ASSERT_TRUE(opened);
  opened->resetLimits();
}

// What a hand-made record holds.
struct RecordValues {
  AcDbObjectId ids[4];  // definition, placed bar, owner cut, view
  std::vector<AcDbObjectId> descriptions;
  std::vector<AcDbObjectId> dimensions;
  AcGeMatrix3d barMatrix = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  AcGePoint3d viewVertices[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
  AcGePoint3d endPoints[4] = {AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0), AcGePoint3d(3, 3, 0), AcGePoint3d(4, 4, 0)};
  Adesk::Int8 shown = 0;
  Adesk::Int8 visible = 0;
};

void WriteSystem(DwgMemoryFiler& f, const AcGeMatrix3d& m) {
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  m.getCoordSystem(o, x, y, z);
  f.writePoint3d(o);
  f.writeVector3d(x);
  f.writeVector3d(y);
  f.writeVector3d(z);
}

void WriteIds(DwgMemoryFiler& f, const std::vector<AcDbObjectId>& ids, bool hard) {
  f.writeUInt32(static_cast<Adesk::UInt32>(ids.size()));
  for (const AcDbObjectId& id : ids) {
    if (hard) {
      f.writeHardPointerId(id);
    } else {
      f.writeSoftPointerId(id);
    }
  }
}

void WriteChain(DwgMemoryFiler& f, const AcGePoint3d (&points)[2]) {
  f.writeUInt32(2);
  for (const AcGePoint3d& p : points) {
    f.writePoint3d(p);
    f.writePoint3d(p + AcGeVector3d(0, 5, 0));
    f.writeDouble(1.0);
    f.writeVector3d(AcGeVector3d::kXAxis);
    f.writeBoolean(Adesk::kFalse);
    f.writeBoolean(Adesk::kTrue);
    f.writeDouble(0.25);
    f.writeDouble(0.0);
  }
}

// A bar-cut record of `version` laid out as that version filed it.
void WriteRecord(DwgMemoryFiler& f, Adesk::UInt32 version, const RecordValues& v) {
  MoRcBarCut base;
  base.MoRcEntity::dwgOutFields(&f);
  f.writeUInt32(23);
  f.writeUInt32(version);
  for (const AcDbObjectId& id : v.ids) f.writeSoftPointerId(id);
  WriteSystem(f, v.barMatrix);
  WriteSystem(f, AcGeMatrix3d::scaling(2.0));
  WriteSystem(f, AcGeMatrix3d::scaling(2.0));
  f.writePoint3d(AcGePoint3d(0, 0, 5));
  f.writeVector3d(AcGeVector3d::kZAxis);
  f.writePoint3d(AcGePoint3d(0, 0, -5));
  f.writeVector3d(AcGeVector3d::kZAxis);
  f.writeVector3d(-AcGeVector3d::kZAxis);
  f.writeBoolean(Adesk::kTrue);                                  // wideLines
  for (Adesk::Int8 value : {1, 2, 3, 1, 1}) f.writeInt8(value);  // edgeOn and the four options
  WriteIds(f, v.descriptions, version >= 5);
  if (version >= 3) WriteIds(f, v.dimensions, version >= 5);
  f.writeBoolean(Adesk::kTrue);
  f.writeDouble(12.0);
  WriteChain(f, v.viewVertices);
  if (version >= 2) {
    WriteChain(f, v.viewVertices);
    f.writeUInt32(1);
    f.writePoint3d(AcGePoint3d(7, 7, 0));
    f.writeBool(true);
    f.writeBool(false);
    f.writeDouble(1.0);
    f.writeDouble(6.0);
    f.writeBoolean(Adesk::kFalse);
    f.writeBoolean(Adesk::kTrue);
  }
  for (int end = 0; end < 2; ++end) {
    f.writeInt16(0);
    f.writeDouble(0.0);
    f.writeDouble(0.0);
    f.writeVector3d(AcGeVector3d::kXAxis);
    f.writeDouble(0.0);
    f.writeDouble(0.0);
  }
  for (int i = 0; i < (version >= 2 ? 4 : 2); ++i) f.writePoint3d(v.endPoints[i]);
  if (version >= 1) f.writeInt8(v.shown);
  if (version >= 4) f.writeInt8(v.visible);
  f.rewind();
}

std::vector<AcDbObjectId> IdsOf(const AcDbObjectIdArray* ids) {
  std::vector<AcDbObjectId> out;
  if (ids != nullptr) {
    for (int i = 0; i < ids->length(); ++i) out.push_back((*ids)[i]);
  }
  return out;
}

class BarCutRecord : public ConcreteDrawing {
 protected:
  // The pointer reads of the MoRcEntity part alone.
  struct Reads {
    int softReads;
    int hardReads;
  };
  Reads baseReads() {
    PointerKindFiler filer(AcDb::kFileFiler, db_.get());
    MoRcBarCut base;
    base.MoRcEntity::dwgOutFields(&filer);
    filer.rewind();
    MoRcBarCut read;
    read.MoRcEntity::dwgInFields(&filer);
    return {filer.softReads, filer.hardReads};
  }

  RecordValues filledValues() {
    RecordValues v;
    for (AcDbObjectId& id : v.ids) id = addFormwork();
    v.descriptions = {addFormwork(), addFormwork()};
    v.dimensions = {addFormwork()};
    return v;
  }
};

struct VersionCase {
  Adesk::UInt32 version;
  bool shownRead;
  bool derivedRead;  // the model chain, crossing points, width and the four end points
  bool dimensionsRead;
  bool visibleRead;
  bool hardLists;
};

TEST_F(BarCutRecord, EveryOlderVersionIsReadAndWrittenBackAsTheCurrentOne) {
  const VersionCase cases[] = {
      {0, false, false, false, false, false}, {1, true, false, false, false, false},
      {2, true, true, false, false, false},   {3, true, true, true, false, false},
      {4, true, true, true, true, false},     {5, true, true, true, true, true},
  };
  const RecordValues values = filledValues();
  const Reads base = baseReads();
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    PointerKindFiler filer(AcDb::kFileFiler, db_.get());
    WriteRecord(filer, c.version, values);
    MoRcBarCut cut;
    ASSERT_EQ(cut.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(cut.classVersion(), c.version);
    EXPECT_EQ(cut.barReferenceId(), values.ids[1]);
    EXPECT_EQ(cut.cutViewId(), values.ids[3]);
    EXPECT_TRUE(cut.barTransform().isEqualTo(values.barMatrix));
    EXPECT_EQ(cut.shown(), c.shownRead ? 0 : 1) << "a record's shown 0 is read from version 1";
    EXPECT_EQ(cut.visible(), c.visibleRead ? 0 : 1) << "a record's visible 0 is read from version 4";
    EXPECT_EQ(IdsOf(cut.descriptionIds()), values.descriptions);
    EXPECT_EQ(IdsOf(cut.dimensionIds()), c.dimensionsRead ? values.dimensions : std::vector<AcDbObjectId>{});
    EXPECT_EQ(filer.hardReads - base.hardReads, c.hardLists ? 3 : 0);
    EXPECT_EQ(filer.softReads - base.softReads, 4 + (c.hardLists ? 0 : (c.dimensionsRead ? 3 : 2)));
    ASSERT_EQ(cut.modelVertexArray()->length(), 2) << "an older record's model chain is a copy of the drawn one";
    EXPECT_EQ(cut.modelVertexArray()->isSameShape(*cut.vertexArray()), 1);
    EXPECT_EQ(cut.vertexArray()->at(1)->secondPoint, AcGePoint3d(10, 5, 0));
    EXPECT_EQ(cut.vertexArray()->at(1)->halfBend, 0.25) << "the bend is taken as filed";
    EXPECT_EQ(cut.endPoint(2), c.derivedRead ? values.endPoints[2] : values.endPoints[0]);
    EXPECT_EQ(cut.endPoint(3), c.derivedRead ? values.endPoints[3] : values.endPoints[1]);
    EXPECT_EQ(cut.recomputeRuns(), c.derivedRead ? 0 : 1) << "a record without derived values is recomputed";

    DwgMemoryFiler written(AcDb::kFileFiler, db_.get());
    ASSERT_EQ(cut.dwgOutFields(&written), Acad::eOk);
    written.rewind();
    PointerKindFiler again(AcDb::kFileFiler, db_.get());
    again.assignBytes(written.bytes().data(), written.bytes().size());
    MoRcBarCut reread;
    ASSERT_EQ(reread.dwgInFields(&again), Acad::eOk);
    EXPECT_EQ(reread.classVersion(), MoRcBarCut::kClassVersion);
    EXPECT_EQ(again.hardReads - base.hardReads, c.dimensionsRead ? 3 : 2) << "both lists written as hard pointers";
    EXPECT_EQ(reread.isEqualCut(cut), Acad::eOk);
    EXPECT_EQ(IdsOf(reread.dimensionIds()), IdsOf(cut.dimensionIds()));
  }
}

TEST_F(BarCutRecord, ANewerVersionIsKeptAsAProxy) {
  DwgMemoryFiler filer(AcDb::kFileFiler, db_.get());
  WriteRecord(filer, 6, RecordValues{});
  MoRcBarCut cut;
  EXPECT_EQ(cut.dwgInFields(&filer), Acad::eMakeMeProxy);
  EXPECT_EQ(cut.classVersion(), MoRcBarCut::kClassVersion);
}

TEST_F(BarCutRecord, AStoredVisibleOfZeroClearsItAndOneKeepsTheCutsValue) {
  struct Case {
    Adesk::Int8 before;  // the record read first (-1: none, a new cut)
    Adesk::Int8 stored;
    int expected;
  };
  const Case cases[] = {{-1, 0, 0}, {-1, 1, 1}, {0, 1, 0}, {-1, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "before " << int{c.before} << ", stored " << int{c.stored});
    MoRcBarCut cut;
    RecordValues v;
    if (c.before >= 0) {
      v.visible = c.before;
      DwgMemoryFiler first(AcDb::kFileFiler, db_.get());
      WriteRecord(first, 5, v);
      ASSERT_EQ(cut.dwgInFields(&first), Acad::eOk);
    }
    v.visible = c.stored;
    DwgMemoryFiler filer(AcDb::kFileFiler, db_.get());
    WriteRecord(filer, 5, v);
    ASSERT_EQ(cut.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(cut.visible(), c.expected);
    DwgMemoryFiler written(AcDb::kFileFiler, db_.get());
    ASSERT_EQ(cut.dwgOutFields(&written), Acad::eOk);
    const DwgItem last = written.items().back();
    EXPECT_EQ(last.kind, DwgItemKind::Int8);
    EXPECT_EQ(written.bytes()[static_cast<std::size_t>(last.offset)], c.expected) << "visible is filed as 0 or 1";
  }
}

TEST_F(BarCutRecord, TheRecomputeRunsBeforeEveryDwgWriteAndAfterADxfRead) {
  MoRcBarCut cut;
  DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(cut.dwgOutFields(&dwg), Acad::eOk);
  EXPECT_EQ(cut.recomputeRuns(), 1);
  ASSERT_EQ(cut.dwgOutFields(&dwg), Acad::eOk);
  EXPECT_EQ(cut.recomputeRuns(), 2);
  DxfMemoryFiler dxf(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(cut.dxfOutFields(&dxf), Acad::eOk);
  EXPECT_EQ(cut.recomputeRuns(), 2) << "a DXF write carries no derived values";
  dxf.rewindFiler();
  MoRcBarCut read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(read.recomputeRuns(), 1);
}

// A binary drawing whose cut holds other geometry than its bar gives (a damaged file): read, the
// cut is recomputed before a save draws its pictures, as a DXF read recomputes it (DXF does not
// carry the geometry), so the drawing saves the same through either form: saved as DXF, opened
// again and saved, the pictures of the cut are the same bytes.
TEST_F(BarCutRecord, ABinaryCutIsRecomputedBeforeItsPicturesAreSaved) {
  const concrete_test::SmallDrawing drawing = buildSmallDrawing();
  std::ostringstream saved;
  ASSERT_EQ(db_->saveAs(saved), Acad::eOk) << acdbLastDrawingFileError();
  double x = 0.0;
  {
    OpenedObject<MoRcBarCut> cut(drawing.barCuts[0], AcDb::kForRead);
    ASSERT_TRUE(cut);
    ASSERT_GT(cut->vertexArray()->length(), 0);
    // The rounded position of the chain's last vertex: a value no other record holds.
    x = cut->vertexArray()->at(cut->vertexArray()->length() - 1)->secondPoint.x;
  }
  // Every occurrence of it in the file (the cuts' records) moved.
  std::string bytes = std::move(saved).str();
  const double damaged = x + 123.25;
  const std::string from(reinterpret_cast<const char*>(&x), sizeof x);
  const std::string to(reinterpret_cast<const char*>(&damaged), sizeof damaged);
  int replaced = 0;
  for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()), ++replaced) {
    bytes.replace(at, from.size(), to);
  }
  ASSERT_GT(replaced, 0);

  AcDbDatabase read(/*buildDefaultDrawing=*/false);
  std::wstring error;
  ASSERT_EQ(cadhost::db::file::detail::readBinaryDrawingUnverified(bytes, read, error), Acad::eOk)
      << std::string(error.begin(), error.end());
  AcDbDatabase opened;
  AcDbDrawingFileAccess::replaceContents(opened, read);
  acdbHostApplicationServices()->setWorkingDatabase(&opened);
  std::ostringstream dxf;
  ASSERT_EQ(opened.dxfOut(dxf), Acad::eOk) << acdbLastDrawingFileError();
  {
    AcDbObjectId id;
    ASSERT_EQ(opened.getAcDbObjectId(id, false, drawing.barCuts[0].handle()), Acad::eOk);
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    ASSERT_TRUE(cut);
    ASSERT_GT(cut->vertexArray()->length(), 0);
    EXPECT_EQ(cut->vertexArray()->at(cut->vertexArray()->length() - 1)->secondPoint.x, x)
        << "the pictures were drawn of the geometry its bar gives";
  }
  {
    AcDbDatabase again;
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    std::istringstream in(dxf.str());
    ASSERT_EQ(again.dxfIn(in, L"saved.dxf"), Acad::eOk) << acdbLastDrawingFileError();
    std::ostringstream second;
    ASSERT_EQ(again.dxfOut(second), Acad::eOk) << acdbLastDrawingFileError();
    EXPECT_TRUE(second.str() == dxf.str()) << "saved again, other bytes";
  }
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

// A cut whose placement holds entries too large to be multiplied (finite themselves, as a
// damaged file holds them) has no finite recompute: every binary write recomputes the cut and
// writes what it held, so the drawing saves in the binary form, and opened again saves the same
// bytes; read, the cut gives what it gives from DXF (no chain) and keeps the one its record held
// for the writes. Through DXF (which carries the placement but no geometry) the cut read
// recomputes to nothing it could store, and the drawing saves in the binary form too.
TEST_F(BarCutRecord, ACutWithoutAFiniteRecomputeSavesWhatItHeldInTheBinaryForm) {
  const concrete_test::SmallDrawing drawing = buildSmallDrawing();
  GiveTheViewItsLimits(drawing.cutView);
  std::vector<AcGePoint3d> held;
  {
    OpenedObject<MoRcBarCut> cut(drawing.barCuts[0], AcDb::kForWrite);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->recompute(-1, nullptr), Acad::eOk);
    cut->finishRecompute();
    for (int i = 0; i < cut->vertexArray()->length(); ++i) held.push_back(cut->vertexArray()->at(i)->secondPoint);
    ASSERT_FALSE(held.empty());
    AcGeMatrix3d placement = cut->barTransform();
    for (int column = 0; column < 4; ++column) placement(2, column) = -1.5e308;
    cut->setBarTransform(placement);
    ASSERT_EQ(cut->recompute(-1, nullptr), Acad::eInvalidInput) << "no finite result";
  }
  const auto heldBy = [&held, &drawing](AcDbDatabase& database) {
    AcDbObjectId id;
    ASSERT_EQ(database.getAcDbObjectId(id, false, drawing.barCuts[0].handle()), Acad::eOk);
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    ASSERT_TRUE(cut);
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < cut->vertexArray()->length(); ++i) points.push_back(cut->vertexArray()->at(i)->secondPoint);
    EXPECT_EQ(points, held);
  };
  std::ostringstream binary;
  ASSERT_EQ(db_->saveAs(binary), Acad::eOk) << acdbLastDrawingFileError();
  heldBy(*db_);
  std::ostringstream dxf;
  ASSERT_EQ(db_->dxfOut(dxf), Acad::eOk) << acdbLastDrawingFileError();
  {
    AcDbDatabase again;
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    std::istringstream in(binary.str());
    ASSERT_EQ(again.readDwgFile(in, L"saved.dwg"), Acad::eOk) << acdbLastDrawingFileError();
    std::ostringstream second;
    ASSERT_EQ(again.saveAs(second), Acad::eOk) << acdbLastDrawingFileError();
    EXPECT_TRUE(second.str() == binary.str()) << "saved again, other bytes";
    AcDbObjectId id;
    ASSERT_EQ(again.getAcDbObjectId(id, false, drawing.barCuts[0].handle()), Acad::eOk);
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->keepsRecordOnly()) << "what its record held, kept for the writes";
    EXPECT_EQ(cut->vertexArray()->length(), 0) << "a chain no recompute confirms is not given";
  }
  {
    AcDbDatabase again;
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    std::istringstream in(dxf.str());
    ASSERT_EQ(again.dxfIn(in, L"saved.dxf"), Acad::eOk) << acdbLastDrawingFileError();
    std::ostringstream second;
    ASSERT_EQ(again.saveAs(second), Acad::eOk) << acdbLastDrawingFileError();
  }
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

// A cut whose placed bar is missing cannot be recomputed once its DXF record is read (DXF does
// not carry the geometry it held): it keeps the pictures the record brought, so that the drawing
// saves the same bytes again, in DXF and through the binary form; once recomputed (its bar back)
// it draws itself again.
TEST_F(BarCutRecord, ACutThatCannotBeRecomputedKeepsThePicturesItsDxfRecordBrought) {
  const concrete_test::SmallDrawing drawing = buildSmallDrawing();
  GiveTheViewItsLimits(drawing.cutView);
  const AcDbHandle cutHandle = drawing.barCuts[0].handle();
  for (const AcDbObjectId id : {drawing.barCuts[0], drawing.barCuts[1], drawing.rowCut}) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->recompute(-1, nullptr), Acad::eOk);
    cut->finishRecompute();
  }
  {
    OpenedObject<MoRcBarCut> cut(drawing.barCuts[0], AcDb::kForWrite);
    ASSERT_TRUE(cut);
    cut->setBarReferenceId(AcDbObjectId());
  }
  std::ostringstream dxf;
  ASSERT_EQ(db_->dxfOut(dxf), Acad::eOk) << acdbLastDrawingFileError();
  std::vector<std::uint8_t> pictures;
  {
    OpenedObject<MoRcBarCut> cut(drawing.barCuts[0], AcDb::kForWrite);
    ASSERT_TRUE(cut);
    pictures = cadhost::db::file::recordProxyGraphics(*cut.get());
    ASSERT_FALSE(pictures.empty()) << "the cut draws the geometry it holds";
    pictures = cadhost::db::file::DxfProxyGraphics(db_.get()).dxfForm(pictures);  // as the file carries them
  }
  auto cutOf = [&](AcDbDatabase& db) {
    AcDbObjectId id;
    EXPECT_EQ(db.getAcDbObjectId(id, false, cutHandle), Acad::eOk);
    return id;
  };

  AcDbDatabase again;
  acdbHostApplicationServices()->setWorkingDatabase(&again);
  std::istringstream in(dxf.str());
  ASSERT_EQ(again.dxfIn(in, L"saved.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  {
    OpenedObject<MoRcBarCut> cut(cutOf(again), AcDb::kForWrite);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->keptPictures() == pictures) << "the pictures its record brought";
    EXPECT_TRUE(cadhost::db::file::DxfProxyGraphics(&again).dxfForm(cadhost::db::file::recordProxyGraphics(*cut.get())) ==
                pictures)
        << "drawn as they were";
  }
  std::ostringstream second;
  ASSERT_EQ(again.dxfOut(second), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(second.str() == dxf.str()) << "saved again as DXF, other bytes";

  std::ostringstream binary;
  ASSERT_EQ(again.saveAs(binary), Acad::eOk) << acdbLastDrawingFileError();
  AcDbDatabase third;
  acdbHostApplicationServices()->setWorkingDatabase(&third);
  std::istringstream binaryIn(binary.str());
  ASSERT_EQ(third.readDwgFile(binaryIn, L"saved.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  std::ostringstream thirdDxf;
  ASSERT_EQ(third.dxfOut(thirdDxf), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(thirdDxf.str() == dxf.str()) << "through the binary form, other bytes";
  std::ostringstream thirdBinary;
  ASSERT_EQ(third.saveAs(thirdBinary), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(thirdBinary.str() == binary.str()) << "the binary form saved again, other bytes";

  {
    AcDbObjectId bar;
    ASSERT_EQ(third.getAcDbObjectId(bar, false, drawing.bars[0].handle()), Acad::eOk);
    OpenedObject<MoRcBarCut> cut(cutOf(third), AcDb::kForWrite);
    ASSERT_TRUE(cut);
    ASSERT_FALSE(cut->keptPictures().empty());
    cut->setBarReferenceId(bar);
    ASSERT_EQ(cut->recompute(-1, nullptr), Acad::eOk);
    cut->finishRecompute();
    EXPECT_TRUE(cut->keptPictures().empty()) << "recomputed, the cut draws itself";
    EXPECT_FALSE(cadhost::db::file::recordProxyGraphics(*cut.get()).empty());
  }
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

TEST_F(BarCutRecord, ADxfRoundTripKeepsIdsPlacementsPlanesOptionsAndBothLists) {
  const RecordValues values = filledValues();
  DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
  WriteRecord(dwg, 5, values);
  MoRcBarCut cut;
  ASSERT_EQ(cut.dwgInFields(&dwg), Acad::eOk);
  DxfMemoryFiler dxf(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(cut.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  MoRcBarCut read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(read.barDefinitionId(), values.ids[0]);
  EXPECT_EQ(read.barReferenceId(), values.ids[1]);
  EXPECT_EQ(read.formworkCutId(), values.ids[2]);
  EXPECT_EQ(read.cutViewId(), values.ids[3]);
  EXPECT_TRUE(read.barTransform().isEqualTo(cut.barTransform()));
  EXPECT_TRUE(read.viewTransform().isEqualTo(cut.viewTransform()));
  EXPECT_TRUE(read.scaleTransform().isEqualTo(cut.scaleTransform()));
  EXPECT_EQ(read.cutPlane().pointOnPlane(), AcGePoint3d(0, 0, 5));
  EXPECT_EQ(read.depthPlane().pointOnPlane(), AcGePoint3d(0, 0, -5));
  EXPECT_EQ(read.projectionDirection(), -AcGeVector3d::kZAxis);
  int lineMode = 0, endMode = 0, endOption = 0, lineOption = 0;
  bool wideLines = false;
  read.getDisplayOptions5(lineMode, endMode, endOption, lineOption, wideLines);
  EXPECT_EQ((std::vector<int>{lineMode, endMode, endOption, lineOption, wideLines ? 1 : 0}),
            (std::vector<int>{2, 3, 1, 1, 1}));
  EXPECT_EQ(IdsOf(read.descriptionIds()), values.descriptions);
  EXPECT_EQ(IdsOf(read.dimensionIds()), values.dimensions);
  EXPECT_EQ(read.shown(), 0);
  EXPECT_EQ(read.visible(), 0);
  EXPECT_EQ(read.recomputeRuns(), 1) << "the chains are the recompute's";
}

// A damaged DXF record, read in order: a group out of place is passed over (its field keeps
// the cut's value, the fields after it read on), and a record ending before its lists leaves the
// fields after its end as they were while the lists are read on past it; the reader answers eOk.
TEST_F(BarCutRecord, ADamagedDxfRecordPassesOverAGroupOutOfPlaceAndReadsItsListsPastItsEnd) {
  const RecordValues values = filledValues();
  DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
  WriteRecord(dwg, 5, values);
  MoRcBarCut cut;
  ASSERT_EQ(cut.dwgInFields(&dwg), Acad::eOk);
  DxfMemoryFiler written(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(cut.dxfOutFields(&written), Acad::eOk);
  std::vector<DxfPair> pairs = written.pairs();
  std::size_t ownStart = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].code == 100 && pairs[i].value == DxfPair::Value(std::wstring(L"MoRcBarCut"))) ownStart = i;
  }
  std::size_t lineModeAt = ownStart;
  while (lineModeAt < pairs.size() && pairs[lineModeAt].code != 281) ++lineModeAt;
  ASSERT_LT(lineModeAt + 3, pairs.size());
  const auto read = [this](const std::vector<DxfPair>& record, MoRcBarCut& into) {
    DxfMemoryFiler filer(AcDb::kFileFiler, db_.get());
    for (const DxfPair& pair : record) filer.appendPair(pair);
    filer.rewindFiler();
    EXPECT_EQ(into.dxfInFields(&filer), Acad::eOk);
    return filer.filerStatus();
  };
  int lineMode = 0, endMode = 0, endOption = 0, lineOption = 0;
  {
    std::vector<DxfPair> outOfPlace = pairs;
    outOfPlace[lineModeAt] = DxfPair{290, std::int64_t{1}};
    MoRcBarCut damaged;
    damaged.setDisplayOptions(false, 4, 4, 4, 4);
    EXPECT_EQ(read(outOfPlace, damaged), Acad::eOk);
    damaged.getDisplayOptions(lineMode, endMode, endOption, lineOption);
    EXPECT_EQ((std::vector<int>{lineMode, endMode, endOption, lineOption}), (std::vector<int>{4, 3, 1, 1}));
    EXPECT_EQ(IdsOf(damaged.descriptionIds()), values.descriptions);
    EXPECT_EQ(damaged.shown(), 0);
  }
  {
    const std::vector<DxfPair> ended(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(lineModeAt + 4));
    MoRcBarCut damaged;
    EXPECT_EQ(read(ended, damaged), Acad::eEndOfFile) << "the lists are read past the record's end";
    damaged.getDisplayOptions(lineMode, endMode, endOption, lineOption);
    EXPECT_EQ((std::vector<int>{lineMode, endMode, endOption, lineOption}), (std::vector<int>{2, 3, 1, 1}));
    EXPECT_TRUE(IdsOf(damaged.descriptionIds()).empty());
    EXPECT_EQ(damaged.shown(), 1);
    EXPECT_EQ(damaged.visible(), 1);
  }
}

TEST_F(BarCutRecord, CutsCompareByTheirPersistentMembersNotByTheirLists) {
  struct Case {
    const char* name;
    void (*change)(RecordValues&);
    Acad::ErrorStatus expected;
  };
  const Case cases[] = {
      {"the same record", [](RecordValues&) {}, Acad::eOk},
      {"drawn chains differ", [](RecordValues& v) { v.viewVertices[1] = AcGePoint3d(11, 0, 0); },
       status::kRefusedOrUnavailable},
      {"description lists differ", [](RecordValues& v) { v.descriptions.pop_back(); }, Acad::eOk},
      {"dimension lists differ", [](RecordValues& v) { v.dimensions.clear(); }, Acad::eOk},
      {"visible differs", [](RecordValues& v) { v.visible = 1; }, Acad::eOk},
      {"shown differs", [](RecordValues& v) { v.shown = 1; }, status::kRefusedOrUnavailable},
      {"end points differ", [](RecordValues& v) { v.endPoints[3] = AcGePoint3d(9, 9, 9); }, status::kRefusedOrUnavailable},
      {"placed bars differ", [](RecordValues& v) { v.ids[1] = AcDbObjectId::kNull; }, status::kRefusedOrUnavailable},
  };
  const RecordValues values = filledValues();
  DwgMemoryFiler first(AcDb::kFileFiler, db_.get());
  WriteRecord(first, 5, values);
  MoRcBarCut cut;
  ASSERT_EQ(cut.dwgInFields(&first), Acad::eOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordValues changed = values;
    c.change(changed);
    DwgMemoryFiler filer(AcDb::kFileFiler, db_.get());
    WriteRecord(filer, 5, changed);
    MoRcBarCut other;
    ASSERT_EQ(other.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(cut.isEqualCut(other), c.expected);
    EXPECT_EQ(other.isEqualCut(cut), c.expected);
  }
}

TEST_F(BarCutRecord, ARingCutFilesAsTheSingleCutUnderItsOwnClass) {
  const RecordValues values = filledValues();
  DwgMemoryFiler source(AcDb::kFileFiler, db_.get());
  WriteRecord(source, 5, values);
  MoRcBarCutRing ring;
  ASSERT_EQ(ring.dwgInFields(&source), Acad::eOk);
  {
    SCOPED_TRACE("DWG");
    DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
    ASSERT_EQ(ring.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    MoRcBarCutRing read;
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(read.isEqualCut(ring), Acad::eOk);
    EXPECT_EQ(IdsOf(read.descriptionIds()), values.descriptions);
  }
  {
    SCOPED_TRACE("DXF");
    DxfMemoryFiler dxf(AcDb::kFileFiler, db_.get());
    ASSERT_EQ(ring.dxfOutFields(&dxf), Acad::eOk);
    bool singleMarker = false;
    for (const DxfPair& pair : dxf.pairs()) {
      if (pair.code == 100 && pair.value == DxfPair::Value(std::wstring(L"MoRcBarCut"))) singleMarker = true;
      EXPECT_FALSE(pair.code == 100 && pair.value == DxfPair::Value(std::wstring(L"MoRcBarCutRing")));
    }
    EXPECT_TRUE(singleMarker);
    dxf.rewindFiler();
    MoRcBarCutRing read;
    ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(read.barReferenceId(), values.ids[1]);
    EXPECT_EQ(IdsOf(read.dimensionIds()), values.dimensions);
  }
}

// A row cut with `count` positions, every third without a matrix, and the given flags.
MoRcBarRowCut* NewRowCut(int count, const AcArray<Adesk::Int32>& flags) {
  std::vector<AcGeMatrix3d> matrices;
  for (int i = 0; i < count; ++i) {
    matrices.push_back(AcGeMatrix3d::translation(AcGeVector3d(100.0 * i, 0, 0)) *
                       AcGeMatrix3d::rotation(0.1 * i, AcGeVector3d::kZAxis));
  }
  AcArray<AcGeMatrix3d*> positions;
  for (int i = 0; i < count; ++i) positions.append(i % 3 == 1 ? nullptr : &matrices[static_cast<std::size_t>(i)]);
  auto* row = new MoRcBarRowCut(AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, positions, AcGePlane(),
                                AcGePlane(), AcGeVector3d::kZAxis, AcDbObjectId::kNull);
  row->setPositionFlags(&flags);
  return row;
}

void ExpectSameRow(const MoRcBarRowCut& read, const MoRcBarRowCut& written) {
  AcArray<AcGeMatrix3d*> a, b;
  read.positionSystems(a);
  written.positionSystems(b);
  ASSERT_EQ(a.length(), b.length());
  for (int i = 0; i < a.length(); ++i) {
    ASSERT_EQ(a[i] == nullptr, b[i] == nullptr) << "position " << i;
    if (a[i] != nullptr) {
      EXPECT_TRUE(a[i]->isEqualTo(*b[i])) << "position " << i;
    }
  }
  EXPECT_EQ(read.positionFlags(), written.positionFlags());
  EXPECT_EQ(read.isEqualCut(written), Acad::eOk);
}

TEST_F(BarCutRecord, ARowCutKeepsNullPositionsAndFlagsThroughBothFilers) {
  struct Case {
    int positions;
    std::vector<Adesk::Int32> flags;
  };
  const Case cases[] = {{0, {}}, {4, {1, 0}}, {5, {1, 0, 1}}, {200, {1, 0, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.positions << " positions");
    AcArray<Adesk::Int32> flags;
    for (Adesk::Int32 flag : c.flags) flags.append(flag);
    std::unique_ptr<MoRcBarRowCut> row(NewRowCut(c.positions, flags));
    DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
    ASSERT_EQ(row->dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    MoRcBarRowCut fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    ExpectSameRow(fromDwg, *row);

    DxfMemoryFiler dxf(AcDb::kFileFiler, db_.get());
    ASSERT_EQ(row->dxfOutFields(&dxf), Acad::eOk);
    dxf.rewindFiler();
    MoRcBarRowCut fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    ExpectSameRow(fromDxf, *row);
  }
}

TEST_F(BarCutRecord, ARowCutCountAbove127IsWrittenUnderGroup90AndANegativeOneIsDamaged) {
  AcArray<Adesk::Int32> none;
  std::unique_ptr<MoRcBarRowCut> small(NewRowCut(127, none));
  std::unique_ptr<MoRcBarRowCut> large(NewRowCut(128, none));
  const auto firstCountCode = [&](const MoRcBarRowCut& row) {
    DxfMemoryFiler dxf(AcDb::kFileFiler, db_.get());
    row.dxfOutFields(&dxf);
    for (std::size_t i = 0; i + 1 < dxf.pairs().size(); ++i) {
      if (dxf.pairs()[i].code == 100 && dxf.pairs()[i].value == DxfPair::Value(std::wstring(L"MoRcBarRowCut"))) {
        return dxf.pairs()[i + 1].code;
      }
    }
    return -1;
  };
  EXPECT_EQ(firstCountCode(*small), 280);
  EXPECT_EQ(firstCountCode(*large), 90);

  // A stored count that reads as a negative 8-bit value.
  DxfMemoryFiler dxf(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(small->dxfOutFields(&dxf), Acad::eOk);
  std::vector<DxfPair> pairs = dxf.pairs();
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
    if (pairs[i].code == 100 && pairs[i].value == DxfPair::Value(std::wstring(L"MoRcBarRowCut"))) {
      pairs[i + 1] = DxfPair{280, DxfPair::Value(std::int64_t{-3})};
    }
  }
  DxfMemoryFiler damaged(AcDb::kFileFiler, db_.get());
  for (const DxfPair& pair : pairs) damaged.appendPair(pair);
  damaged.rewindFiler();
  std::unique_ptr<MoRcBarRowCut> read(NewRowCut(2, none));
  EXPECT_EQ(read->dxfInFields(&damaged), Acad::eFilerError);
  AcArray<AcGeMatrix3d*> kept;
  read->positionSystems(kept);
  EXPECT_EQ(kept.length(), 2) << "nothing half-read";
}

TEST_F(BarCutRecord, ARowCutOfAnotherOwnVersionIsKeptAsAProxy) {
  AcArray<Adesk::Int32> none;
  std::unique_ptr<MoRcBarRowCut> row(NewRowCut(2, none));
  DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(row->dwgOutFields(&dwg), Acad::eOk);
  // The own version follows the bar-cut part and the level mark.
  MoRcBarCut single;
  DwgMemoryFiler singlePart(AcDb::kFileFiler, db_.get());
  single.dwgOutFields(&singlePart);
  const DwgItem version = dwg.items()[singlePart.items().size() + 1];
  ASSERT_EQ(version.kind, DwgItemKind::UInt32);
  std::vector<std::uint8_t> bytes = dwg.bytes();
  bytes[static_cast<std::size_t>(version.offset)] = 1;
  DwgMemoryFiler changed(AcDb::kFileFiler, db_.get());
  changed.assignBytes(bytes.data(), bytes.size());
  MoRcBarRowCut read;
  EXPECT_EQ(read.dwgInFields(&changed), Acad::eMakeMeProxy);
}

TEST(BarCutRegistration, TheSingleCutHandsTheHostItsApplicationNameChangeFunction) {
  concrete_test::LoadConcreteApplications();
  const AcRxClass* cut = acrxFindClass(L"MoRcBarCut");
  ASSERT_NE(cut, nullptr);
  EXPECT_NE(cut->appNameCallback(), nullptr);
  ASSERT_NE(acrxFindClass(L"MoRcBarCutRing"), nullptr);
  EXPECT_TRUE(MoRcBarCutRing::desc()->isDerivedFrom(MoRcBarCut::desc()));
}

}  // namespace bar_cut_record_test

// A drawing holding one entity of each geometry class and the string list of the formwork
// names, saved as DXF: an external DXF library (ezdxf) opens and audits it clean, and the host
// reopens it with the same classes and fields. The binary drawing form keeps everything,
// including the partial ellipse's angles and drawing step, which the DXF record does not carry.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/formwork/FQStringArray.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShCircle.h"
#include "concrete/geometry/MoShEllipse.h"
#include "concrete/geometry/MoShLine.h"
#include "concrete/geometry/MoShPolyline.h"
#include "db/AcDbDictionary.h"
#include "db/file/DrawingFiles.h"
#include "support/ConcreteDrawing.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

namespace {

// Round-trips a drawing through its DXF and binary forms and compares what comes back. Each test
// fills the fixture's drawing through buildDrawing, which returns the handles of the new objects,
// then writes it out and reads it into a fresh database. There expectCommonFields finds the
// objects by handle through expectOpened and checks class and fields. The tests differ in what
// they add: the external audit by this script, the ellipse's angles, or a group inserted into the
// DXF text.
constexpr const char* kCheckScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors: print('error', e.code, e.message)
print('errors', len(auditor.errors))
print('model', ' '.join(e.dxftype() for e in doc.modelspace()))
print('objects', ' '.join(sorted({e.dxftype() for e in doc.objects if e.dxftype() == 'FQSTRINGARRAY'})))
)";

// Handles rather than object ids, because an id is valid only for the database it came from, while
// handles are stored in the file.
struct SavedIds {
  AcDbHandle line, arc, circle, ellipse, polyline, names;
};

class GeometryDrawingFile : public concrete_test::ConcreteDrawing {
 protected:
  AcDbHandle append(AcDbEntity* entity) {
    AcDbObjectId id;
    EXPECT_EQ(AppendToBlock(db_.get(), L"*Model_Space", entity, id, /*ownEntity=*/true), Acad::eOk);
    return id.handle();
  }

  // The model space entities are appended in the order the external check expects in its model
  // line. The numbers (0.5, 2.5, whole numbers) have exact binary forms, so the reopened values
  // can be compared with plain equality.
  SavedIds buildDrawing() {
    SavedIds saved;
    auto* line = new MoShLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    line->setNormal(AcGeVector3d(0, 0, 1));
    saved.line = append(line);
    auto* arc = new MoShArc();
    arc->set(AcGePoint3d(10, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 2.5, 0.5, 2.0);
    saved.arc = append(arc);
    auto* circle = new MoShCircle();
    // The vector is compared as a whole later, so its direction along Y has to survive and not
    // just the radius 3.
    circle->set(AcGePoint3d(20, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 3, 0));
    saved.circle = append(circle);
    auto* ellipse = new MoShEllipse();
    // Angles 0.5 to 2.5 make the ellipse partial, which is what tells the two file forms apart
    // later.
    ellipse->set(AcGePoint3d(30, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), AcGeVector3d(0, 2, 0), 0.5, 2.5);
    saved.ellipse = append(ellipse);
    auto* polyline = new MoShPolyline();
    // A bulge is the tangent of a quarter of the arc's angle: 0.5 gives 4 * atan(0.5), about 106
    // degrees, on the segment from (40, 0) to (45, 0).
    polyline->addVertexAt(0, AcGePoint2d(40, 0), 0.5);
    polyline->addVertexAt(1, AcGePoint2d(45, 0));
    polyline->addVertexAt(2, AcGePoint2d(45, 5));
    saved.polyline = append(polyline);

    OpenedObject<AcDbDictionary> dictionary(db_->namedObjectsDictionaryId(), AcDb::kForWrite);
    EXPECT_EQ(dictionary.status(), Acad::eOk);
    auto* names = new FQStringArray();
    names->add(L"wall");
    names->add(L"slab");
    AcDbObjectId namesId;
    EXPECT_EQ(dictionary->setAt(L"FQ_FORMWORK_NAMES", names, namesId), Acad::eOk);
    // setAt leaves the new object open, and closing it is up to the caller.
    names->close();
    saved.names = namesId.handle();
    return saved;
  }

  // The handle is looked up in the given database and opened as T, so an object of another class
  // fails at the open. A failed ASSERT returns from this helper alone; the caller goes on with its
  // next object.
  template <class T>
  static void expectOpened(AcDbDatabase& database, const AcDbHandle& handle, void (*check)(const T&)) {
    AcDbObjectId id;
    // With false, an unknown handle is an error instead of getting a new id.
    ASSERT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    OpenedObject<T> object(id, AcDb::kForRead);
    ASSERT_EQ(object.status(), Acad::eOk) << "class of handle " << handle.value();
    check(*object);
  }

  // The fields every reopened drawing keeps, whatever its form.
  static void expectCommonFields(AcDbDatabase& reopened, const SavedIds& saved) {
    expectOpened<MoShLine>(reopened, saved.line, [](const MoShLine& line) {
      EXPECT_EQ(line.startPoint(), AcGePoint3d(1, 2, 3));
      EXPECT_EQ(line.endPoint(), AcGePoint3d(4, 5, 6));
      EXPECT_EQ(line.normal(), AcGeVector3d(0, 0, 1));
    });
    expectOpened<MoShArc>(reopened, saved.arc, [](const MoShArc& arc) {
      EXPECT_EQ(arc.center(), AcGePoint3d(10, 0, 0));
      EXPECT_EQ(arc.radius(), 2.5);
      EXPECT_EQ(arc.startAngle(), 0.5);
      EXPECT_EQ(arc.endAngle(), 2.0);
    });
    expectOpened<MoShCircle>(reopened, saved.circle, [](const MoShCircle& circle) {
      EXPECT_EQ(circle.radiusVector(), AcGeVector3d(0, 3, 0));
    });
    expectOpened<MoShEllipse>(reopened, saved.ellipse, [](const MoShEllipse& ellipse) {
      EXPECT_EQ(ellipse.center(), AcGePoint3d(30, 0, 0));
      EXPECT_EQ(ellipse.firstAxis(), AcGeVector3d(4, 0, 0));
      EXPECT_EQ(ellipse.secondAxis(), AcGeVector3d(0, 2, 0));
    });
    expectOpened<MoShPolyline>(reopened, saved.polyline, [](const MoShPolyline& polyline) {
      EXPECT_EQ(polyline.numVerts(), 3u);
      double bulge = 0.0;
      polyline.getBulgeAt(0, bulge);
      EXPECT_EQ(bulge, 0.5);
    });
    expectOpened<FQStringArray>(reopened, saved.names, [](const FQStringArray& names) {
      // Asserted, so that index 1 is not read from a shorter list.
      ASSERT_EQ(names.count(), 2);
      EXPECT_STREQ(names.at(1), L"slab");
    });
  }
};

TEST_F(GeometryDrawingFile, DxfOpensCleanInEzdxfAndReopensWithTheSameClassesAndFields) {
  const SavedIds saved = buildDrawing();
  const auto folder = rebar_test::processTempFolder("rebar-geometry-file-test");
  std::filesystem::create_directories(folder);
  const auto drawing = folder / "geometry.dxf";
  ASSERT_EQ(db_->dxfOut(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();

  const std::string python = pythonWithEzdxf();
  if (!python.empty()) {
    const auto script = folder / "check.py";
    std::FILE* out = std::fopen(script.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(kCheckScript, out);
    // Closed before the run, so that Python finds the whole script on disk.
    std::fclose(out);
    // Standard error joins the compared text, so a Python exception fails the test with its own
    // message shown.
    EXPECT_EQ(runCommand(python + " " + script.string() + " " + drawing.string() + " 2>&1"),
              "errors 0\n"
              "model MOSHLINE MOSHARC MOSHCIRCLE MOSHELLIPSE MOSHPOLYLINE\n"
              "objects FQSTRINGARRAY\n");
  }

  // A database that a file is read into has to start without the default drawing, hence false.
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.dxfIn(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  expectCommonFields(reopened, saved);
  // The DXF record carries no angles: the partial ellipse comes back whole.
  expectOpened<MoShEllipse>(reopened, saved.ellipse, [](const MoShEllipse& ellipse) {
    EXPECT_TRUE(ellipse.isFullEllipse());
    EXPECT_EQ(ellipse.drawingStep(), 0.0);
  });
  std::filesystem::remove_all(folder);
  // GTEST_SKIP returns from the test, so it comes after the reopening checks and the cleanup.
  if (python.empty()) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
}

TEST_F(GeometryDrawingFile, BinaryDrawingKeepsThePartialEllipse) {
  const SavedIds saved = buildDrawing();
  const auto folder = rebar_test::processTempFolder("rebar-geometry-binary-test");
  std::filesystem::create_directories(folder);
  const auto drawing = folder / "geometry.dwg";
  ASSERT_EQ(db_->saveAs(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDwgFile(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  expectCommonFields(reopened, saved);
  expectOpened<MoShEllipse>(reopened, saved.ellipse, [](const MoShEllipse& ellipse) {
    // The starting values differ from both expected angles, so calls that set nothing would fail
    // the checks.
    double start = 0.0, end = 0.0;
    ellipse.startAngle(start);
    ellipse.endAngle(end);
    EXPECT_EQ(start, 0.5);
    EXPECT_EQ(end, 2.5);
  });
  std::filesystem::remove_all(folder);
}

// A group another program put at the end of a line's record, which the line's reader leaves,
// is kept with the record: the line reads as before and the group is written back.
TEST_F(GeometryDrawingFile, AForeignGroupInALinesRecordIsKeptAndWrittenBack) {
  const SavedIds saved = buildDrawing();
  std::ostringstream out;
  ASSERT_EQ(db_->dxfOut(out), Acad::eOk) << acdbLastDrawingFileError();
  std::string text = out.str();
  // In the CLASSES section the name stands under group 1, so only the entity has it right after a
  // group 0.
  const auto record = text.find("  0\nMOSHLINE\n");  // the entity, not its CLASSES entry
  ASSERT_NE(record, std::string::npos);
  const auto next = text.find("\n  0\n", record + 1);
  ASSERT_NE(next, std::string::npos);
  // The match starts at the line break ending the record's last value; inserting after it puts the
  // group before the following group 0, still inside the line's record.
  text.insert(next + 1, "300\nnote of another program\n");

  std::istringstream in(text);
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.dxfIn(in, L"foreign.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  expectCommonFields(reopened, saved);
  std::ostringstream again;
  ASSERT_EQ(reopened.dxfOut(again), Acad::eOk) << acdbLastDrawingFileError();
  const std::string written = again.str();
  const auto line = written.find("  0\nMOSHLINE\n");
  ASSERT_NE(line, std::string::npos);
  EXPECT_NE(written.find("300\nnote of another program\n", line), std::string::npos);
  // Finding the group is not enough, as it could have moved to a later record: it has to come
  // before the next group 0.
  EXPECT_LT(written.find("300\nnote of another program\n", line), written.find("\n  0\n", line + 1));
}

}  // namespace

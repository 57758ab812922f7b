// Drawings with bar rows in both file forms, opened where the bar definition application is
// missing: every row comes back as a proxy of its class, and the drawing saves back byte for
// byte (in DXF all but the CLASSES section, which lists what is registered where it is
// written); opened again with the application, the file the proxies wrote holds the rows as
// they were, each in the record version it had.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RowRecordFixture.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "db/AcDbDatabase.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/filer/DwgMemoryFiler.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"
#include "support/BarProxyFiles.h"

namespace rowrecord_test {
// Its own namespace: the record tests are compiled together, and their helpers share names.
namespace row_proxy_file_test {
namespace {

using concrete_test::BarApplicationMissing;
using concrete_test::DrawingForm;
using concrete_test::FormName;
using concrete_test::ReopenFile;
using concrete_test::SavedFile;
using concrete_test::WithoutClassesSection;

std::string Number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string PointText(const AcGePoint3d& point) {
  return Number(point.x) + "," + Number(point.y) + "," + Number(point.z);
}

std::string VectorText(const AcGeVector3d& vector) {
  return Number(vector.x) + "," + Number(vector.y) + "," + Number(vector.z);
}

// Everything the row part of a record holds, doubles exactly, one line per member, with the
// definition's handle.
std::string Described(const MoRcBarRowReference& row) {
  const std::wstring definition = row.definitionId().handle().text();
  std::string out = "version " + std::to_string(row.version()) + "\ndefinition " +
                    std::string(definition.begin(), definition.end()) + "\nfixed angle " +
                    Number(row.fixedAngle()) + "\nrow length " + Number(row.rowLength()) +
                    "\noffsets " + Number(row.nominalStartOffset()) + " " + Number(row.nominalEndOffset()) + " " +
                    Number(row.startOffset(false)) + " " + Number(row.endOffset(false)) + "\nremainders " +
                    Number(row.startRemainder()) + " " + Number(row.endRemainder());
  Adesk::Int32 flag = 0;
  double thickness = 0.0;
  row.overlapCheck(flag, thickness);
  out += "\noverlap " + std::to_string(flag) + " " + Number(thickness) + "\nkind " +
         std::to_string(row.placementKind()) + " about " + PointText(row.referencePoint()) + "\nnormal " +
         VectorText(row.rowNormal()) + " reference " + VectorText(row.referenceDirection()) + "\npath";
  for (unsigned int i = 0; row.path() != nullptr && i < row.path()->numVerts(); ++i) {
    AcGePoint3d point;
    double bulge = 0.0;
    row.path()->getPointAt(i, point);
    row.path()->getBulgeAt(i, bulge);
    out += " " + PointText(point) + "/" + Number(bulge);
  }
  out += "\nsub-rows";
  for (int i = 0; row.subRows() != nullptr && i < row.subRows()->length(); ++i) {
    out += " " + Number(row.subRows()->at(i));
  }
  AcArray<Adesk::Int32> positions;
  row.positionList(positions);
  out += "\nvariants";
  for (const Adesk::Int32 position : positions) out += " " + std::to_string(position);
  out += "\nbar vectors";
  for (int i = 0; row.barVectors() != nullptr && i < row.barVectors()->length(); ++i) {
    out += " " + VectorText(row.barVectors()->at(i));
  }
  return out + "\n";
}

class RowProxyFile : public rowmodel_test::RowModel {
 protected:
  // A row of the definition read from a record of the version (the record fixture's fields:
  // a path with an arc, two sub-rows, variants and a reference point), so that it keeps that
  // version; in model space.
  static AcDbObjectId addRowReadFromRecord(AcDbObjectId definition, Adesk::Int32 version) {
    RowFields fields;
    fields.version = version;
    DwgMemoryFiler record;
    WriteDwgRecord(record, fields);
    record.rewind();
    auto* row = new MoRcBarRowReference();
    EXPECT_EQ(row->dwgInFields(&record), Acad::eOk);
    EXPECT_EQ(row->version(), version);
    EXPECT_EQ(row->setDefinitionId(definition, 0), Acad::eOk);
    return appendToModelSpace(row);
  }

  // A straight row and one on a path with an arc, written as current records, and rows read
  // from records of versions 0 and 1; their handles, and each row as Described gave it.
  void build(std::vector<AcDbHandle>& handles, std::vector<std::string>& described) {
    const AcDbObjectId definition = addDefinition(1);
    const AcDbObjectId rows[] = {
        appendToModelSpace(newRow(definition, {{0, 0, 0}, {400, 0, 0}}, {3, 100}).release()),
        appendToModelSpace(newRow(definition, {{0, 0, 0}, {600, 0, 0}, {900, 300, 0}}, {3, 100, 2, 150},
                                  {0.0, 0.41421356237309503, 0.0})
                               .release()),
        addRowReadFromRecord(definition, 0),
        addRowReadFromRecord(definition, 1),
    };
    for (const AcDbObjectId& id : rows) {
      OpenedObject<MoRcBarRowReference> row(id, AcDb::kForRead);
      ASSERT_TRUE(row) << row.status();
      handles.push_back(id.handle());
      described.push_back(Described(*row));
    }
  }

  static AcDbObjectId idOf(AcDbDatabase& database, const AcDbHandle& handle) {
    AcDbObjectId id;
    EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  }
};

TEST_F(RowProxyFile, WithoutTheBarApplicationTheRowsAreProxiesThatSaveBackUnchanged) {
  std::vector<AcDbHandle> handles;
  std::vector<std::string> described;
  build(handles, described);
  ASSERT_EQ(described.size(), 4u);
  EXPECT_EQ(described[2].rfind("version 0\n", 0), 0u);
  EXPECT_EQ(described[3].rfind("version 1\n", 0), 0u);
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    std::string savedBack;
    {
      const BarApplicationMissing missing;
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      for (const AcDbHandle& handle : handles) {
        OpenedObject<AcDbProxyEntity> proxy(idOf(reopened, handle), AcDb::kForRead);
        ASSERT_TRUE(proxy) << proxy.status();
        EXPECT_STREQ(proxy->originalClassName(), L"MoRcBarRowReference");
        EXPECT_STREQ(proxy->originalDxfName(), L"MORCBARROWREFERENCE");
        EXPECT_EQ(proxy->proxyFlags(), MoRcBarRowReference::kProxyFlags);
      }
      savedBack = SavedFile(reopened, form);
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    }
    if (form == DrawingForm::kBinary) {
      EXPECT_EQ(savedBack, file);
    } else {
      EXPECT_EQ(WithoutClassesSection(savedBack), WithoutClassesSection(file));
      EXPECT_NE(savedBack.find("  1\nMORCBARROWREFERENCE\n  2\nMoRcBarRowReference\n  3\nMoRcBarRowReference\n"
                               " 90\n125\n 91\n4\n280\n1\n281\n1\n"),
                std::string::npos)
          << "the row class listed as a proxy class with its four rows";
    }

    // With the application back, the file the proxies wrote holds the rows as they were.
    AcDbDatabase again(false);
    ReopenFile(again, savedBack, form);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    for (std::size_t i = 0; i < handles.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      OpenedObject<MoRcBarRowReference> row(idOf(again, handles[i]), AcDb::kForRead);
      ASSERT_TRUE(row) << row.status();
      EXPECT_EQ(Described(*row), described[i]);
    }
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

}  // namespace
}  // namespace row_proxy_file_test
}  // namespace rowrecord_test

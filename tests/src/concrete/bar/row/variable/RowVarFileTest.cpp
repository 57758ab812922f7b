// Drawings holding variable rows of both shape versions, saved in both file forms and opened
// again: the rows come back with their guide curves; opened where the bar application is
// missing they are proxies that save back unchanged, and the file the proxies wrote holds the
// rows as they were. The saved drawings are kept as fuzz seeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RowVarFixture.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbDatabase.h"
#include "db/file/AcDbProxyEntity.h"
#include "support/BarProxyFiles.h"
#include "support/FuzzSeeds.h"

namespace rowvar_test {
namespace file_test {

using concrete_test::BarApplicationMissing;
using concrete_test::DrawingForm;
using concrete_test::FormName;
using concrete_test::ReopenFile;
using concrete_test::SavedFile;
using concrete_test::ExpectSavedBackAsWritten;
using Row = MoRcBarRowVarReference;

// Rows are found again by handle, since a handle is stored with the drawing while an object id
// belongs to one open database. Both tests build the rows in db_, save it, and compare each
// reopened row with the guides recorded at the same index.
class RowVarFile : public RowVar {
 protected:
  // One row of each shape version in model space; their handles and guides.
  void build(std::vector<AcDbHandle>& handles, std::vector<Guides>& guides) {
    const AcDbObjectId definition = addDefinition(1);
    // One version-0 and one version-1 set. All their entries are open, so an exact comparison
    // after reading holds; a closed track would come back open with its first point repeated.
    for (const Guides& given : {BoundaryGuides(), TracksGuides()}) {
      std::unique_ptr<Row> row = newVarRow(definition);
      setGuides(*row, given);
      // release() gives up the unique_ptr's ownership, so from here on the row is reached by its
      // id.
      const AcDbObjectId id = appendToModelSpace(row.release());
      handles.push_back(id.handle());
      guides.push_back(given);
    }
  }

  static void expectRows(AcDbDatabase& database, const std::vector<AcDbHandle>& handles,
                         const std::vector<Guides>& guides) {
    for (std::size_t i = 0; i < handles.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      OpenedObject<Row> row(idOf(database, handles[i]), AcDb::kForRead);
      // A failed ASSERT leaves this helper but not the calling test, which still goes on to
      // restore the working database.
      ASSERT_TRUE(row) << row.status();
      EXPECT_EQ(GuidesOf(*row), guides[i]);
      EXPECT_EQ(pathOf(*row), (std::vector<AcGePoint3d>{{0, 0, 0}, {1000, 0, 0}}));
      // The values newVarRow gave: 4 gaps of 250 fill the path of 1000.
      EXPECT_EQ(subRowsOf(*row), (std::vector<double>{4.0, 250.0}));
    }
  }

  static AcDbObjectId idOf(AcDbDatabase& database, const AcDbHandle& handle) {
    AcDbObjectId id;
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The false argument
    // asks for no new id when the handle is unknown.
    EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  }
};

TEST_F(RowVarFile, VariableRowsComeBackFromEitherFileForm) {
  std::vector<AcDbHandle> handles;
  std::vector<Guides> guides;
  build(handles, guides);
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    testing_support::keepAsFuzzSeed(form == DrawingForm::kDxf ? "dxf" : "binary", file);
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectRows(reopened, handles, guides);
    // Must come before the end of the iteration, where reopened is destroyed; otherwise the host
    // would keep pointing at a dead database.
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

TEST_F(RowVarFile, WithoutTheBarApplicationTheRowsAreProxiesThatSaveBackUnchanged) {
  std::vector<AcDbHandle> handles;
  std::vector<Guides> guides;
  build(handles, guides);
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    std::string savedBack;
    {
      // Declared before reopened, so it is destroyed after it: the proxies' database is gone
      // before the application returns.
      const BarApplicationMissing missing;
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      for (const AcDbHandle& handle : handles) {
        OpenedObject<AcDbProxyEntity> proxy(idOf(reopened, handle), AcDb::kForRead);
        ASSERT_TRUE(proxy) << proxy.status();
        EXPECT_STREQ(proxy->originalClassName(), L"MoRcBarRowVarReference");
        EXPECT_STREQ(proxy->originalDxfName(), L"MORCBARROWVARREFERENCE");
        EXPECT_EQ(proxy->proxyFlags(), 125);
      }
      // Saved while the application is still missing, so it is the proxies that write the records.
      savedBack = SavedFile(reopened, form);
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    }
    ExpectSavedBackAsWritten(savedBack, file, form);
    // The block above has ended, so the class is available again and the file written by proxies
    // must load as real rows.
    AcDbDatabase again(false);
    ReopenFile(again, savedBack, form);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    expectRows(again, handles, guides);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

}  // namespace file_test
}  // namespace rowvar_test

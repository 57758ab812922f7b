// Drawings holding a plain and an arc description in both file forms: reopened, each keeps what
// its records hold (the plain description its described cuts, the arc description its side in
// DWG only); opened where the description application is missing, each is a proxy that saves
// back byte for byte and whose recorded graphics the picture shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DescriptionTestSupport.h"
#include "db/file/AcDbProxyEntity.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"
#include "description/entities/MoShBarArcDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "support/BarProxyFiles.h"

namespace variant_description_file_test {

using concrete_test::DrawingForm;
using concrete_test::ExpectSavedBackAsWritten;
using concrete_test::FormName;
using concrete_test::ReopenFile;
using concrete_test::SavedFile;

// Builds one drawing with two descriptions, saves it in either form and checks what comes back
// from the saved bytes. Handles carry an object from one database to the next: the build keeps
// them, and each lookup turns them into an id of the database at hand. The working database is
// switched to the reopened drawing while that is examined and set back before it is destroyed. The
// second test makes a further round trip, from proxies back to the real classes.
constexpr const wchar_t* kDescriptionClasses[] = {
    L"MoShDescription",        L"MoShBarDescription",      L"MoShBarArcDescription", L"MoShBarSideDescription",
    L"MoShBarLineDescription", L"MoShBarDescriptionPlain", L"MoShDimension",         L"MoShBarRowDimension",
    L"MoShBarArcDimension"};

// Lives as a scoped object: the classes listed above are missing only while it exists, and the
// second test relies on having them back once its block ends.
class DescriptionApplicationMissing : public concrete_test::ApplicationMissing {
 public:
  DescriptionApplicationMissing() : ApplicationMissing(L"MoShDescription.arx", kDescriptionClasses) {}
};

class VariantDescriptionFile : public description_test::DescriptionTest {
 protected:
  // A plain description of the two bar cuts and a radial arc description.
  void build() {
    const concrete_test::SmallDrawing drawing = buildSmallDrawing();
    cuts_.append(drawing.barCuts[0]);
    cuts_.append(drawing.barCuts[1]);
    auto* plain = new MoShBarDescriptionPlain();
    plain->addLabelRow(L"plain label");
    plain->setDescribedIds(cuts_);
    // The main object is also the first described cut, yet the reopened description must link two
    // objects, not three.
    plain->setMainObjectId(cuts_[0]);
    plain->setPosition(AcGePoint3d(40.0, 50.0, 0.0));
    // The handle is kept instead of the id because it is saved with the drawing, while an id
    // belongs to one open database.
    plain_ = appendToModelSpace(plain).handle();
    auto* arc = new MoShBarArcDescription();
    arc->addMaskRow(L"&I");
    arc->addLabelRow(L"arc label");
    // Set to true so that the two forms can be told apart after reopening: DWG gives true back,
    // DXF gives false.
    arc->setArcSide(true);
    arc->setPosition(AcGePoint3d(-30.0, 20.0, 0.0));
    arc_ = appendToModelSpace(arc).handle();
  }
  static AcDbObjectId idIn(AcDbDatabase& database, const AcDbHandle& handle) {
    AcDbObjectId id;
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value; after a failed
    // lookup the caller's check of the opened object stops the comparison.
    EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  }
  void expectKept(AcDbDatabase& database, DrawingForm form) {
    {
      OpenedObject<MoShBarDescriptionPlain> plain(idIn(database, plain_), AcDb::kForRead);
      // A failed ASSERT leaves only this function, so the test that called it still sets the
      // working database back.
      ASSERT_TRUE(plain) << plain.status();
      ASSERT_EQ(plain->linkedObjectIds().length(), 2);
      // Compared by handle: the two ids belong to different databases and would differ even for
      // the same cut.
      EXPECT_EQ(plain->linkedObjectIds()[1].handle(), cuts_[1].handle());
      EXPECT_EQ(plain->position(), AcGePoint3d(40.0, 50.0, 0.0));
    }
    OpenedObject<MoShBarArcDescription> arc(idIn(database, arc_), AcDb::kForRead);
    ASSERT_TRUE(arc) << arc.status();
    EXPECT_EQ(arc->arcSide(), form == DrawingForm::kBinary);
    // One mask row and one label row.
    EXPECT_EQ(arc->rowCount(), 2);
  }

  AcDbObjectIdArray cuts_;
  AcDbHandle plain_;
  AcDbHandle arc_;
};

TEST_F(VariantDescriptionFile, BothFormsReopenWithWhatTheirRecordsHold) {
  build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    // False leaves out the default drawing, so the contents come from the file alone.
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectKept(reopened, form);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

TEST_F(VariantDescriptionFile, WithoutTheApplicationTheyAreProxiesThatSaveBackAndShowTheirGraphics) {
  build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    std::string savedBack;
    {
      // Declared before the database, so it is destroyed after it: the proxies are gone before the
      // classes return.
      const DescriptionApplicationMissing missing;
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      for (const auto& [handle, name] : {std::pair{plain_, L"MoShBarDescriptionPlain"},
                                         std::pair{arc_, L"MoShBarArcDescription"}}) {
        OpenedObject<AcDbProxyEntity> proxy(idIn(reopened, handle), AcDb::kForRead);
        ASSERT_TRUE(proxy) << proxy.status();
        EXPECT_STREQ(proxy->originalClassName(), name);
      }
      savedBack = SavedFile(reopened, form);
      // The picture, after the save: drawing computes the cuts afresh.
      std::ostringstream svg;
      cadhost::gi::writeSvg(cadhost::gi::regenerate(&reopened), svg);
      EXPECT_NE(svg.str().find("plain label"), std::string::npos);
      EXPECT_NE(svg.str().find("arc label"), std::string::npos);
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    }
    ExpectSavedBackAsWritten(savedBack, file, form);
    AcDbDatabase again(false);
    ReopenFile(again, savedBack, form);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    // The application is present again, so the proxies' saved data must load as the real classes
    // with the same values.
    expectKept(again, form);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

}  // namespace variant_description_file_test

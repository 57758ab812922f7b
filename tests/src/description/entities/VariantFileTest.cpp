// Drawings holding a side description and a line description in both file forms: reopened,
// each keeps its own block (in DXF under its own marker after the bar description's record) and
// saves back the same; opened where the description
// application is missing, each is a proxy that saves back byte for byte (in DXF all but the
// CLASSES section) and whose recorded graphics the picture shows: the line description with its
// own dimension line, end marks and distance text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "VariantTestSupport.h"
#include "db/file/AcDbProxyEntity.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/entities/MoShBarSideDescription.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"
#include "support/BarProxyFiles.h"

namespace variant_file_test {

using concrete_test::DrawingForm;
using concrete_test::ExpectSavedBackAsWritten;
using concrete_test::FormName;
using concrete_test::ReopenFile;
using concrete_test::SavedFile;
using description_test::DescriptionTest;

constexpr const wchar_t* kDescriptionClasses[] = {
    L"MoShDescription",        L"MoShBarDescription",      L"MoShBarArcDescription", L"MoShBarSideDescription",
    L"MoShBarLineDescription", L"MoShBarDescriptionPlain", L"MoShDimension",         L"MoShBarRowDimension",
    L"MoShBarArcDimension"};

class VariantsMissing : public concrete_test::ApplicationMissing {
 public:
  VariantsMissing() : ApplicationMissing(L"MoShDescription.arx", kDescriptionClasses) {}
};

AcDbObjectId IdIn(AcDbDatabase& database, const AcDbHandle& handle) {
  AcDbObjectId id;
  EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
  return id;
}

class VariantFile : public DescriptionTest {
 protected:
  // The line description shows its distance text when asked; its dimension then measures a bar
  // cut, so that it stays when the picture is drawn (a dimension without cuts erases itself
  // then), and otherwise none, so that it files the same record again (a dimension with cuts
  // works out its geometry when drawn).
  void build(bool distanceText) {
    auto* side = new MoShBarSideDescription(AcGePoint3d(20.0, 10.0, 0.0), AcGeVector3d(-4.0, 0.0, 0.0),
                                            AcGeVector3d(0.0, -2.0, 0.0), AcGeVector3d(4.0, 0.0, 0.0),
                                            AcGeVector3d(0.0, 3.0, 0.0));
    side->addMaskRow(L"5");
    side->addLabelRow(L"side row");
    side_ = appendToModelSpace(side).handle();

    auto* dimension = new variant_test::SetDimension();
    dimension->text = L"4 x 250 = 1000";
    if (distanceText) {
      AcDbObjectIdArray cuts;
      cuts.append(buildSmallDrawing().barCuts[0]);
      dimension->setCutIds(cuts);
    }
    const AcDbObjectId dimensionId = appendToModelSpace(dimension);
    auto* line = new MoShBarLineDescription(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(10.0, 0.0, 0.0),
                                            AcGeVector3d(0.0, 1.0, 0.0), 2.0, AcGeVector3d(1.0, 3.0, 0.0),
                                            distanceText);
    line->setMainObjectId(dimensionId);
    line->setXrecordValues(0, 4);
    line->setLineStyle(1, 2, 3, 4);
    line->addMaskRow(L"6");
    line_ = appendToModelSpace(line).handle();
  }

  // Each variant keeps its own block in both forms.
  void expectKept(AcDbDatabase& database) {
    {
      OpenedObject<MoShBarSideDescription> side(IdIn(database, side_), AcDb::kForRead);
      ASSERT_TRUE(side) << side.status();
      EXPECT_EQ(side->position(), AcGePoint3d(20.0, 10.0, 0.0));
      EXPECT_EQ(side->firstLimit(), AcGeVector3d(-4.0, 0.0, 0.0));
      EXPECT_EQ(side->secondLeaderLength(), 3.0);
      ASSERT_EQ(side->rowCount(), 2);
      EXPECT_STREQ(side->rowAt(1).text(), L"side row");
    }
    OpenedObject<MoShBarLineDescription> line(IdIn(database, line_), AcDb::kForRead);
    ASSERT_TRUE(line) << line.status();
    EXPECT_EQ(line->position(), AcGePoint3d(0.0, 0.0, 0.0));
    EXPECT_EQ(line->lineDirection(), AcGeVector3d(10.0, 0.0, 0.0));
    EXPECT_EQ(line->bubbleOffset(), AcGeVector3d(1.0, 3.0, 0.0));
    EXPECT_EQ(line->markColor(), 3);
  }

  AcDbHandle side_;
  AcDbHandle line_;
};

// A drawing reopened keeps both variants' blocks and saves again the same, in both forms.
TEST_F(VariantFile, BothFormsReopenWithWhatTheirRecordsHold) {
  build(/*distanceText=*/false);
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectKept(reopened);
    EXPECT_EQ(SavedFile(reopened, form), file);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

// One display item of an entity as the pictures compare it.
std::string Shown(const cadhost::gi::DisplayItem& item) {
  std::ostringstream out;
  out << static_cast<int>(item.kind) << " colour " << item.colorIndex << " marker " << item.marker << " text "
      << std::string(item.text.begin(), item.text.end()) << " centre " << item.center.x << "," << item.center.y
      << " radius " << item.radius;
  for (const AcGePoint3d& point : item.points) out << " " << point.x << "," << point.y;
  return out.str();
}

std::vector<std::string> ShownOf(AcDbDatabase& database, const AcDbHandle& handle) {
  const AcDbObjectId id = IdIn(database, handle);
  std::vector<std::string> shown;
  for (const cadhost::gi::DisplayItem& item : cadhost::gi::regenerate(&database).items) {
    if (item.entity == id) shown.push_back(Shown(item));
  }
  return shown;
}

TEST_F(VariantFile, WithoutTheApplicationEachIsAProxyThatSavesBackAndShowsItsPicture) {
  build(/*distanceText=*/true);
  const std::vector<std::string> sideDrawn = ShownOf(*db_, side_);
  const std::vector<std::string> lineDrawn = ShownOf(*db_, line_);
  // The line description's picture: the bubble, its mask row, the distance text, the line, two
  // marks and two extension lines.
  ASSERT_GE(lineDrawn.size(), 8u);
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    std::string savedBack;
    {
      const VariantsMissing missing;
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      for (const auto& [handle, name] : {std::pair{side_, L"MoShBarSideDescription"},
                                         std::pair{line_, L"MoShBarLineDescription"}}) {
        OpenedObject<AcDbProxyEntity> proxy(IdIn(reopened, handle), AcDb::kForRead);
        ASSERT_TRUE(proxy) << proxy.status();
        EXPECT_STREQ(proxy->originalClassName(), name);
        EXPECT_EQ(proxy->proxyFlags() & 1, 1) << "a proxy that may be erased";
      }
      EXPECT_EQ(ShownOf(reopened, side_), sideDrawn);
      EXPECT_EQ(ShownOf(reopened, line_), lineDrawn);
      std::ostringstream svg;
      cadhost::gi::writeSvg(cadhost::gi::regenerate(&reopened), svg);
      EXPECT_NE(svg.str().find("4 x 250 = 1000"), std::string::npos) << "the distance text";
      EXPECT_NE(svg.str().find("side row"), std::string::npos) << "the side description's label row";
      savedBack = SavedFile(reopened, form);
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    }
    ExpectSavedBackAsWritten(savedBack, file, form);
  }
}

}  // namespace variant_file_test

// A formwork cut's image in a drawing saved, edited and saved again: the image draws what its
// cut gives at each save, as a reader of the saved drawing draws it, not the curves it copied
// from the cut at the save before. Two cuts of one formwork, each with its image.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "PictureCountingSaves.h"
#include "ScriptRunner.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/geometry/MoShLine.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace kept_pictures_image {
namespace {

AcDbObjectId Append(AcDbDatabase& db, AcDbEntity* entity) {
  AcDbObjectId id;
  AppendToBlock(&db, L"*Model_Space", entity, id, /*ownEntity=*/true);
  return id;
}

std::wstring HandleOf(AcDbObjectId id) { return L"#" + std::wstring(id.handle().text()); }

struct Drawing {
  AcDbObjectId formwork;
  AcDbObjectId cuts[2];
  AcDbObjectId images[2];
};

// A formwork of two cuts, each a rectangle of two by one metre in its section (the second one
// twice as wide), and an image of each at scale 1, the second beside the first.
Drawing Build(AcDbDatabase& db) {
  Drawing made;
  auto* formwork = new MoRcFormwork();
  formwork->setValue41(1.0);
  made.formwork = Append(db, formwork);
  for (int i = 0; i < 2; ++i) {
    const double width = 2000.0 * (i + 1);
    auto* cut = new MoRcFormworkCut(i == 0 ? L"A" : L"B", 3);
    cut->setFormworkId(made.formwork);
    const AcGePoint3d corners[4] = {{0, 0, 0}, {width, 0, 0}, {width, 1000, 0}, {0, 1000, 0}};
    for (int k = 0; k < 4; ++k) cut->appendPrivateEntity(std::make_unique<MoShLine>(corners[k], corners[(k + 1) % 4]));
    made.cuts[i] = Append(db, cut);
    auto* image = new MoRcFormworkCut2d(made.cuts[i], 1.0);
    image->setPlacement(AcGePoint3d(0.0, 3000.0 * i, 0.0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                        AcGeVector3d::kZAxis);
    made.images[i] = Append(db, image);
  }
  OpenedObject<MoRcFormwork> opened(made.formwork, AcDb::kForWrite);
  EXPECT_TRUE(opened) << opened.status();
  if (opened) {
    for (const AcDbObjectId& cut : made.cuts) EXPECT_EQ(opened->addCutById(cut, false), Acad::eOk);
  }
  return made;
}

// The groups of the entity of that handle in a DXF file, from its handle to its next entity.
std::string EntityOf(const std::string& dxf, AcDbObjectId id) {
  const std::wstring text(id.handle().text());
  const std::string handle = "\n  5\n" + std::string(text.begin(), text.end()) + "\n";
  const std::size_t from = dxf.find(handle);
  if (from == std::string::npos) return std::string();
  return dxf.substr(from, dxf.find("\n  0\n", from) - from);
}

bool HasPicture(const std::string& entity) { return entity.find("\n310\n") != std::string::npos; }

class KeptPicturesImage : public tool_tests::PictureCountingSaves {
 protected:
  KeptPicturesImage() : PictureCountingSaves("kept_pictures_image") {}
};

// Each edit after a save: the save after it writes what the drawing opened again writes, and
// the first image has the picture its cut gives (none once the cut is gone).
TEST_F(KeptPicturesImage, AnImageSavesWhatItsCutGivesAfterTheEdit) {
  const struct {
    const char* what;
    std::vector<std::wstring> (*lines)(const Drawing& drawing);
    bool changesFile;
    bool firstImageDrawn;
  } edits[] = {
      {"erase the first cut",
       [](const Drawing& d) { return std::vector<std::wstring>{L"ERASE", HandleOf(d.cuts[0]), L""}; }, true, false},
      {"erase the first cut, then U",
       [](const Drawing& d) { return std::vector<std::wstring>{L"ERASE", HandleOf(d.cuts[0]), L"", L"U"}; }, false, true},
      // The cuts stay, and so do their images' pictures.
      {"erase the formwork",
       [](const Drawing& d) { return std::vector<std::wstring>{L"ERASE", HandleOf(d.formwork), L""}; }, true, true},
      {"move the first cut",
       [](const Drawing& d) {
         return std::vector<std::wstring>{L"MOVE", HandleOf(d.cuts[0]), L"", L"0,0", L"100,50"};
       },
       true, true},
  };
  for (const auto& edit : edits) {
    for (const char* extension : {".dxf", ".dwg"}) {
      SCOPED_TRACE(std::string(edit.what) + ", saved as " + extension);
      Drawing drawing;
      std::string kept;
      {
        cadhost::tool::DrawingSession session;
        session.create();
        drawing = Build(*session.database());
        std::uint64_t drawn = 0;
        const std::string first = save(session, std::string("first") + extension, drawn);
        ASSERT_GT(drawn, 0u);
        ASSERT_EQ(cadhost::tool::runScript(edit.lines(drawing)).summary.failed, 0) << "the edit failed";
        kept = save(session, std::string("kept") + extension, drawn);
        EXPECT_EQ(kept != first, edit.changesFile);
      }
      cadhost::tool::DrawingSession reopened;
      std::string error;
      ASSERT_TRUE(reopened.open((folder_ / (std::string("kept") + extension)).string(), error)) << error;
      std::uint64_t drawn = 0;
      const std::string again = save(reopened, std::string("again") + extension, drawn);
      EXPECT_TRUE(kept == again) << tool_tests::FirstDifference(kept, again);
      if (std::string(extension) == ".dxf") {
        EXPECT_EQ(HasPicture(EntityOf(kept, drawing.images[0])), edit.firstImageDrawn);
        EXPECT_TRUE(HasPicture(EntityOf(kept, drawing.images[1]))) << "the other image keeps its picture";
      }
    }
  }
}

}  // namespace
}  // namespace kept_pictures_image

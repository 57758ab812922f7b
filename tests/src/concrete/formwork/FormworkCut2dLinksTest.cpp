// The formwork-cut image with its cut and its cut view: properties passed on to the cut, the
// view's erase followed, images made and posted for a view, and the proxy graphics that a
// drawing opened without the image's class shows.
#include <sstream>

#include "FormworkCut2dTestSupport.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/AcDbLinetypeTable.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/DrawingFiles.h"
#include "ed/EdHost.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"

namespace formwork_cut2d_test {
namespace {

using FormworkCut2dLinks = FormworkCut2dDrawing;

// Reads the first curve of the cut, so the cut must hold at least one. The cut is open for read
// while this runs and closed on return.
Adesk::UInt16 OutlineColour(AcDbObjectId cut) {
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
  return opened->entityAt(0)->colorIndex();
}

AcDbObjectId OutlineLayer(AcDbObjectId cut) {
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
  return opened->entityAt(0)->layerId();
}

// With the flag, colour 3 reaches both the cut and its curve. Without it the curve keeps its own 7
// and the cut stays at 256, which is ByLayer.
TEST_F(FormworkCut2dLinks, PropertiesReachTheCutOnlyWithTheSubEntityFlag) {
  const AcDbObjectId layer = addLayer(L"Section");
  // A fresh cut and image per round keep the colour and layer passed on in the first round out of
  // the second.
  for (const bool withCut : {true, false}) {
    SCOPED_TRACE(withCut);
    auto* line = FamilyLine({0, 0, 0}, {1, 0, 0});
    line->setColorIndex(7);
    const AcDbObjectId cut = addCut(Outline(line));
    const AcDbObjectId imageId = addImage(cut);
    // Taken before the image is changed, as the value the outline must still have when the flag is
    // off.
    const AcDbObjectId cutLayer = OutlineLayer(cut);
    {
      // This scope closes the image before the cut is read back, and no open on the cut is held
      // here while the setters run.
      OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForWrite);
      ASSERT_EQ(image->setColorIndex(3, withCut), Acad::eOk);
      ASSERT_EQ(image->setLayerWithCut(layer, withCut), Acad::eOk);
      EXPECT_EQ(image->colorIndex(), 3);
      EXPECT_EQ(image->layerId(), layer);
    }
    EXPECT_EQ(OutlineColour(cut), withCut ? 3 : 7);
    EXPECT_EQ(OutlineLayer(cut), withCut ? layer : cutLayer);
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    EXPECT_EQ(opened->colorIndex(), withCut ? 3 : 256);
  }
}

// The flag asks for the change to be passed on, but the cut id is null: the setters still answer
// eOk and the image takes the value.
TEST_F(FormworkCut2dLinks, APropertyOfAnImageWithoutItsCutChangesTheImageAlone) {
  const AcDbObjectId imageId = addImage(AcDbObjectId::kNull);
  OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForWrite);
  EXPECT_EQ(image->setColorIndex(5, true), Acad::eOk);
  EXPECT_EQ(image->setLinetypeScale(2.5, true), Acad::eOk);
  EXPECT_EQ(image->colorIndex(), 5);
  EXPECT_EQ(image->linetypeScale(), 2.5);
}

// The rows share one image, so their order matters: each starts from the state the row before
// left. The image goes live, erased, erased, live, live. Rows two and four send the opposite of
// the current state from another class, so an image that ignored the sender's class would end them
// unerased and erased.
TEST_F(FormworkCut2dLinks, TheImageFollowsTheEraseOfACutViewOnly) {
  const AcDbObjectId imageId = addImage(addCut(Outline(FamilyLine({0, 0, 0}, {1, 0, 0}))));
  // The senders are created from their class descriptors and stay out of the drawing, so the
  // unique_ptrs own them.
  std::unique_ptr<AcRxObject> view(MoRcCutView::desc()->create());
  std::unique_ptr<AcRxObject> formwork(MoRcFormwork::desc()->create());
  const struct {
    const char* sender;
    AcDbObject* object;
    bool erasing;
    bool erased;
  } cases[] = {
      {"a cut view erased", static_cast<AcDbObject*>(view.get()), true, true},
      {"another class unerased", static_cast<AcDbObject*>(formwork.get()), false, true},
      {"a cut view unerased", static_cast<AcDbObject*>(view.get()), false, false},
      {"another class erased", static_cast<AcDbObject*>(formwork.get()), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sender);
    {
      // Opened for read: the image raises its open itself.
      OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead, /*openErased=*/true);
      ASSERT_TRUE(image);
      EXPECT_EQ(image->erasedNotify(c.object, c.erasing), Acad::eOk);
    }
    // Opened anew after the notice's open has closed. Erased objects must be let in here as well,
    // since two rows expect the image to be erased.
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead, /*openErased=*/true);
    EXPECT_EQ(image->isErased(), c.erased);
  }
}

// The list holds the view before the call, so skipping ids already present would leave one entry
// instead of two.
TEST_F(FormworkCut2dLinks, TheLinkProtocolAnswers) {
  const AcDbObjectId view = addCutView(addFormwork());
  MoRcFormworkCut2d image;
  image.setCutViewId(view);
  EXPECT_EQ(image.queryFlag1(0), 0);
  EXPECT_EQ(image.queryFlag2(0), 0);
  AcDbObjectIdArray ids;
  ids.append(view);
  image.appendViewIds(ids);
  EXPECT_EQ(ids, formwork_cut_test::Ids({view, view})) << "appended without a test for presence";
}

TEST_F(FormworkCut2dLinks, ImagesAreMadeForAViewOnlyWithAPointPerCut) {
  const AcDbObjectId layer = addLayer(L"Cuts");
  const AcDbObjectId first = addCut(Outline(FamilyLine({0, 0, 0}, {1, 0, 0})));
  const AcDbObjectId second = addCut(Outline(FamilyLine({0, 0, 0}, {2, 0, 0})));
  {
    OpenedObject<MoRcFormworkCut> cut(second, AcDb::kForWrite);
    // The layer goes on the cut before the images are made, because an image takes it over when it
    // is created.
    cut->setLayer(layer);
  }
  // A right-handed frame standing upright: x cross y is (0, -1, 0), which is z. It differs from
  // the default axes in y and z, so an image left at its defaults fails the checks below.
  const AcGeVector3d x(1, 0, 0), y(0, 0, 1), z(0, -1, 0);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(10, 0, 0));
  points.append(AcGePoint3d(20, 0, 0));

  AcDbVoidPtrArray images;
  // Three points for two cuts: the call is refused and the output array stays empty.
  AcGePoint3dArray three = points;
  three.append(AcGePoint3d(30, 0, 0));
  EXPECT_EQ(CreateFormworkCut2ds(formwork_cut_test::Ids({first, second}), three, x, y, z, 2.0, images),
            Acad::eInvalidInput);
  EXPECT_TRUE(images.isEmpty());

  // A null id among the cuts gives no image.
  AcGePoint3dArray withNull = points;
  // The null id needs a point of its own for the counts to match, three and three. Points pair
  // with cuts by position, so (15,0,0) is dropped with the null id and the second cut still gets
  // (20,0,0).
  withNull.insertAt(1, AcGePoint3d(15, 0, 0));
  ASSERT_EQ(CreateFormworkCut2ds(formwork_cut_test::Ids({first, AcDbObjectId::kNull, second}), withNull, x, y, z,
                                 2.0, images),
            Acad::eOk);
  ASSERT_EQ(images.length(), 2);
  std::vector<std::unique_ptr<MoRcFormworkCut2d>> made;
  // The array holds bare pointers to images that are in no database, so the caller has to delete
  // them.
  for (void* image : images) made.emplace_back(static_cast<MoRcFormworkCut2d*>(image));
  const struct {
    AcDbObjectId cut;
    AcGePoint3d origin;
  } expected[] = {{first, {10, 0, 0}}, {second, {20, 0, 0}}};
  for (std::size_t i = 0; i < made.size(); ++i) {
    const MoRcFormworkCut2d& image = *made[i];
    AcDbObjectId id;
    EXPECT_EQ(image.cutId(id), expected[i].cut);
    EXPECT_TRUE(image.objectId().isNull()) << "not posted";
    // The scale is kept as the length of a vector: 2.0 gives (2,0,0).
    EXPECT_EQ(image.scaleVector(), AcGeVector3d(2, 0, 0));
    AcGePoint3d origin;
    AcGeVector3d ix, iy, iz;
    image.getPlacement(origin, ix, iy, iz);
    EXPECT_EQ(origin, expected[i].origin);
    EXPECT_EQ(iy, y);
    EXPECT_EQ(iz, z);
  }
  EXPECT_EQ(made[1]->layerId(), layer) << "the image takes its cut's layer";
  EXPECT_EQ(OutlineLayer(second), layer) << "and so does the cut's outline";

  AcDbObjectIdArray posted;
  EXPECT_EQ(PostFormworkCut2ds(formwork_cut_test::Ids({first}), three, x, y, z, 2.0, posted), Acad::eInvalidInput);
  ASSERT_EQ(PostFormworkCut2ds(formwork_cut_test::Ids({first, second}), points, x, y, z, 2.0, posted), Acad::eOk);
  ASSERT_EQ(posted.length(), 2);
  // An object still open for write refuses an open for read, so this open also shows that posting
  // has released each image.
  for (const AcDbObjectId& id : posted) {
    OpenedObject<MoRcFormworkCut2d> image(id, AcDb::kForRead);
    ASSERT_TRUE(image) << "posted and closed";
    EXPECT_EQ(image->ownerId(), db_->modelSpaceId());
  }
}

// The caller owns the image returned. It has scale 1, and no object id as long as it is not
// appended to a database.
TEST_F(FormworkCut2dLinks, ACutMakesItsImage) {
  const AcDbObjectId cut = addCut(Outline(FamilyLine({0, 0, 0}, {1, 0, 0})));
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
  const std::unique_ptr<MoRcFormworkCut2d> image(opened->createCut2d());
  ASSERT_NE(image, nullptr);
  AcDbObjectId id;
  EXPECT_EQ(image->cutId(id), cut);
  EXPECT_EQ(image->scaleVector(), AcGeVector3d(1, 0, 0));
  EXPECT_TRUE(image->objectId().isNull());
}

// The cut's own listing is captured first and serves as the expected text. The cut is closed again
// before an image lists it.
TEST_F(FormworkCut2dLinks, TheListingIsTheCutsWhenItOpens) {
  const AcDbObjectId cut = addCut(Outline(FamilyLine({0, 0, 0}, {1, 0, 0})));
  cadhost::ed::clearPrintedText();
  {
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    opened->list();
  }
  const std::wstring cutListing = cadhost::ed::printedText();
  const struct {
    const char* label;
    AcDbObjectId shown;
    bool withCut;
  } cases[] = {{"its cut", cut, true}, {"no cut", AcDbObjectId::kNull, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const AcDbObjectId imageId = addImage(c.shown);
    // Cleared after the image is made, so the buffer holds the text of this one listing.
    cadhost::ed::clearPrintedText();
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
    image->list();
    // The platform's listing of an entity prints nothing here.
    EXPECT_EQ(cadhost::ed::printedText(), c.withCut ? cutListing : L"");
  }
}

// Takes a class out of the class dictionary for its lifetime, as in a process where its
// application is not loaded.
class ClassUnloaded {
 public:
  // The removed class object is kept for the destructor to put back. If the name is not in the
  // dictionary, the pointer is null and nothing is restored. The name is copied, so it need not
  // outlive the caller's string.
  explicit ClassUnloaded(const wchar_t* name) : name_(name), cls_(acrxClassDictionary->remove(name)) {}
  ~ClassUnloaded() {
    if (cls_ != nullptr) acrxClassDictionary->atPut(name_.c_str(), cls_);
  }
  // A copy would put the class back a second time, possibly while the original is still meant to
  // keep it out.
  ClassUnloaded(const ClassUnloaded&) = delete;
  ClassUnloaded& operator=(const ClassUnloaded&) = delete;

 private:
  std::wstring name_;
  AcRxObject* cls_;
};

TEST_F(FormworkCut2dLinks, ADrawingOpenedWithoutTheClassShowsTheImagesCurves) {
  const AcDbObjectId imageId = addImage(addCut(Outline(FamilyLine({0, 0, 0}, {4, 3, 0}))));
  {
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForWrite);
    // Moves the line (0,0)-(4,3) to (100,0)-(104,3), so the proxy must show placed curves, not the
    // section's own coordinates.
    image->setPlacement({100, 0, 0}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  }
  draw(imageId);  // the display draws before a save
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "DXF");
    std::stringstream file;
    ASSERT_EQ(binary ? db_->saveAs(file) : db_->dxfOut(file), Acad::eOk) << acdbLastDrawingFileError();
    // Removed after the save, which needs the class, and before the read, which must not find it.
    // Locals are destroyed in reverse order, so the reopened drawing is gone before the class
    // returns for the next round's save.
    const ClassUnloaded unloaded(L"MoRcFormworkCut2d");
    AcDbDatabase reopened(false);
    ASSERT_EQ(binary ? reopened.readDwgFile(file, L"cut2d.dwg") : reopened.dxfIn(file, L"cut2d.dxf"), Acad::eOk)
        << acdbLastDrawingFileError();
    AcDbObjectId id;
    // Object ids do not carry over to another database, but the handle is stored in the file and
    // finds the same entity there.
    ASSERT_EQ(reopened.getAcDbObjectId(id, false, imageId.handle()), Acad::eOk);
    // This open succeeds only if the entity was read as a proxy.
    OpenedObject<AcDbProxyEntity> proxy(id, AcDb::kForRead);
    ASSERT_TRUE(proxy) << proxy.status();
    EXPECT_FALSE(proxy->proxyGraphics().empty());
    cadhost::gi::RecordingDraw recording(&reopened);
    recording.beginEntity(proxy.get());
    proxy->worldDraw(recording.worldDraw());
    ASSERT_EQ(recording.primitives().size(), 1u);
    EXPECT_EQ(recording.primitives()[0].points, (std::vector<AcGePoint3d>{{100, 0, 0}, {104, 3, 0}}));
  }
}

// An image read back and not drawn since saves the proxy graphics it was saved with: the drawing
// opened and saved at once is the same file in both forms.
TEST_F(FormworkCut2dLinks, ADrawingReadBackAndSavedAtOnceKeepsTheImagesProxyGraphics) {
  const AcDbObjectId imageId = addImage(addCut(Outline(FamilyLine({0, 0, 0}, {4, 3, 0}))));
  {
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForWrite);
    image->setPlacement({100, 0, 0}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  }
  draw(imageId);  // the display draws before a save
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "DXF");
    std::stringstream file;
    ASSERT_EQ(binary ? db_->saveAs(file) : db_->dxfOut(file), Acad::eOk) << acdbLastDrawingFileError();
    const std::string saved = file.str();
    // The class stays registered here, so the image is read back as itself. Nothing draws it
    // before the second save, so its graphics have to come from what was read.
    AcDbDatabase reopened(false);
    ASSERT_EQ(binary ? reopened.readDwgFile(file, L"cut2d.dwg") : reopened.dxfIn(file, L"cut2d.dxf"), Acad::eOk)
        << acdbLastDrawingFileError();
    std::stringstream again;
    ASSERT_EQ(binary ? reopened.saveAs(again) : reopened.dxfOut(again), Acad::eOk) << acdbLastDrawingFileError();
    // The sizes are compared separately so that a mismatch reports two numbers. The contents go
    // through a plain comparison, which keeps whole files out of the failure message.
    EXPECT_EQ(again.str().size(), saved.size());
    EXPECT_TRUE(again.str() == saved) << "saved again, the drawing differs";
  }
}

}  // namespace
}  // namespace formwork_cut2d_test

// The pictures saves keep: an application's entity whose picture reads another object, a
// layer's name and a value outside the drawing is drawn again by the next save exactly when one
// of them changed (or the entity itself), and the picture that save writes is the one a save
// that draws everything anew writes.
#include <functional>
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "db/AcDbSymbolTables.h"
#include "gi/AcGiCommonDraw.h"
#include "db/entities/AcDbPoint.h"
#include "db/file/ProxyGraphicsKept.h"

namespace {
// What the test label reads outside the drawing, told to the saves as the state they compare.
double gLabelSize = 1.0;
}  // namespace

// An application's entity whose picture is a circle of gLabelSize around the point it labels,
// on the layer it names.
class KeptPictureLabel : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KeptPictureLabel);
  AcDbObjectId point;
  AcDbObjectId layer;
  AcDbObjectId erases;  // erased when the label is drawn, as a part that finds itself unusable goes

  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType) override {
    AcDbObject* erased = nullptr;
    if (!erases.isNull() && acdbOpenObject(erased, erases, AcDb::kForWrite) == Acad::eOk) {
      erased->erase();
      erased->close();
    }
    AcDbPoint* labelled = nullptr;
    if (acdbOpenObject(labelled, point, AcDb::kForRead) != Acad::eOk) return;
    const AcGePoint3d at = labelled->position();
    labelled->close();
    if (!layer.isNull()) draw->subEntityTraits().setLayer(layer);
    draw->geometry().circle(at, gLabelSize, AcGeVector3d::kZAxis);
  }
};

ACRX_DEFINE_MEMBERS(KeptPictureLabel);

namespace kept_pictures_test {
namespace {

const Form kForms[] = {Form::kDxf, Form::kBinary};

class KeptPicturesTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    static const bool sourceAdded = [] {
      cadhost::db::file::addPictureInputs([](std::string& state) {
        state.append(reinterpret_cast<const char*>(&gLabelSize), sizeof gLabelSize);
      });
      return true;
    }();
    static_cast<void>(sourceAdded);
    gLabelSize = 1.0;
    if (acrxFindClass(L"KeptPictureLabel") == nullptr) {
      newAcRxClass(L"KeptPictureLabel", L"AcDbEntity", 23, 0, /*proxyFlags: erase allowed*/ 1,
                   [] { return static_cast<AcRxObject*>(new KeptPictureLabel); }, L"KEPTPICTURE_LABEL",
                   L"KeptPictureTests");
    }
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* labels = new AcDbLayerTableRecord();
    labels->setName(L"Labels");
    labels->setLinetypeObjectId(db_->continuousLinetype());
    layers->add(layer_, labels);
    labels->close();
    layers->close();
    point_ = append(new AcDbPoint(AcGePoint3d(1, 2, 0)));
    other_ = append(new AcDbPoint(AcGePoint3d(5, 5, 0)));
    auto* label = new KeptPictureLabel();
    label->point = point_;
    label->layer = layer_;
    label_ = append(label);
  }
  void TearDown() override {
    gLabelSize = 1.0;
    FileTest::TearDown();
  }


 public:
  AcDbDatabase& db() { return *db_; }
  std::string save(Form form) { return form == Form::kDxf ? dxfText(*db_) : binaryBytes(*db_); }
  // How many pictures the save drew, and its file.
  std::string saveCounting(Form form, std::uint64_t& drawn) {
    const std::uint64_t before = cadhost::db::file::picturesDrawn();
    std::string file = save(form);
    drawn = cadhost::db::file::picturesDrawn() - before;
    return file;
  }
  void movePoint(AcDbObjectId id, const AcGePoint3d& to) {
    AcDbPoint* point = nullptr;
    ASSERT_EQ(acdbOpenObject(point, id, AcDb::kForWrite), Acad::eOk);
    point->setPosition(to);
    point->close();
  }

  AcDbObjectId layer_, point_, other_, label_;
};

// Each change made between two saves of one drawing, and whether the label is drawn again.
struct Change {
  const char* what;
  std::function<void(KeptPicturesTest&)> make;
  bool drawnAgain;
};

TEST_F(KeptPicturesTest, ASaveDrawsAgainWhatChangedAndWritesTheFreshPicture) {
  const Change changes[] = {
      {"nothing", [](KeptPicturesTest&) {}, false},
      {"an object it does not read moved", [](KeptPicturesTest& t) { t.movePoint(t.other_, AcGePoint3d(6, 6, 0)); },
       false},
      {"the object it reads moved", [](KeptPicturesTest& t) { t.movePoint(t.point_, AcGePoint3d(3, 4, 0)); }, true},
      {"the object it reads erased",
       [](KeptPicturesTest& t) {
         AcDbObject* point = nullptr;
         ASSERT_EQ(acdbOpenObject(point, t.point_, AcDb::kForWrite), Acad::eOk);
         point->erase();
         point->close();
       },
       true},
      {"the layer it names renamed",
       [](KeptPicturesTest& t) {
         AcDbLayerTableRecord* layer = nullptr;
         ASSERT_EQ(acdbOpenObject(layer, t.layer_, AcDb::kForWrite), Acad::eOk);
         layer->setName(L"Marks");
         layer->close();
       },
       true},
      {"the label itself changed",
       [](KeptPicturesTest& t) {
         KeptPictureLabel* label = nullptr;
         ASSERT_EQ(acdbOpenObject(label, t.label_, AcDb::kForWrite), Acad::eOk);
         label->point = t.other_;
         label->close();
       },
       true},
      {"the state outside the drawing changed", [](KeptPicturesTest&) { gLabelSize = 2.5; }, true},
      {"a header variable set", [](KeptPicturesTest& t) { ASSERT_EQ(t.db().setIsolines(8), Acad::eOk); }, true},
      {"more changes than the journal holds",
       [](KeptPicturesTest& t) {
         for (int i = 0; i < 70000; ++i) {
           AcDbObject* other = nullptr;
           ASSERT_EQ(acdbOpenObject(other, t.other_, AcDb::kForWrite), Acad::eOk);
           other->close();
         }
       },
       true},
  };
  for (const Change& change : changes) {
    for (Form form : kForms) {
      SCOPED_TRACE(std::string(change.what) + (form == Form::kDxf ? ", DXF" : ", binary"));
      TearDown();
      SetUp();
      std::uint64_t drawn = 0;
      saveCounting(form, drawn);
      EXPECT_EQ(drawn, 1u) << "the first save draws the label";
      change.make(*this);
      const std::string kept = saveCounting(form, drawn);
      EXPECT_EQ(drawn, change.drawnAgain ? 1u : 0u);
      // Everything drawn anew: the same file.
      ASSERT_EQ(db_->setIsolines(db_->isolines()), Acad::eOk);
      const std::string fresh = saveCounting(form, drawn);
      EXPECT_EQ(drawn, 1u);
      EXPECT_EQ(kept, fresh);
    }
  }
}

// Both forms share the kept pictures: a DXF save after a binary one draws nothing again, and a
// drawing read into the database draws everything again.
TEST_F(KeptPicturesTest, BothFormsShareThePicturesUntilADrawingIsRead) {
  std::uint64_t drawn = 0;
  saveCounting(Form::kBinary, drawn);
  EXPECT_EQ(drawn, 1u);
  const std::string dxf = saveCounting(Form::kDxf, drawn);
  EXPECT_EQ(drawn, 0u);
  std::istringstream in(dxf);
  ASSERT_EQ(db_->dxfIn(in, L"labels.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  saveCounting(Form::kDxf, drawn);
  EXPECT_EQ(drawn, 1u);
}

// A source a module adds is asked while it lives and never after: a save after the module is
// unloaded must not call into its library.
TEST_F(KeptPicturesTest, ASourceThatEndedIsAskedNoMore) {
  std::uint64_t drawn = 0;
  int asked = 0;
  {
    const cadhost::db::file::PictureInputsSource source([&asked](std::string& state) {
      ++asked;
      state += "module";
    });
    saveCounting(Form::kDxf, drawn);
    EXPECT_EQ(asked, 1);
  }
  saveCounting(Form::kDxf, drawn);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(drawn, 1u) << "the state outside the drawing is not what it was";
  saveCounting(Form::kDxf, drawn);
  EXPECT_EQ(drawn, 0u);
}

// A label that, drawn for a save, erases another label written after it: the save holds the
// drawing as that drawing left it (the class counted once, the erased label not written), the
// same bytes as the save after it.
TEST_F(KeptPicturesTest, WhatADrawingForASaveErasesIsGoneFromThatSave) {
  for (Form form : kForms) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    TearDown();
    SetUp();
    auto* second = new KeptPictureLabel();
    second->point = point_;
    const AcDbObjectId secondId = append(second);
    KeptPictureLabel* label = nullptr;
    ASSERT_EQ(acdbOpenObject(label, label_, AcDb::kForWrite), Acad::eOk);
    label->erases = secondId;
    label->close();
    const std::string first = save(form);
    EXPECT_TRUE(secondId.isErased());
    const std::string again = save(form);
    EXPECT_EQ(first.size(), again.size());
    EXPECT_TRUE(first == again);
  }
}

}  // namespace
}  // namespace kept_pictures_test

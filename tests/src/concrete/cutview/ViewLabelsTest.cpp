// The cut view's parameter block and labels: the block's texts bounded both ways, the labels
// made, kept or erased by the option block's switches, hung below the title and turned with it,
// on the label layer of the key; a new scale scaling the formwork-cut images about the view's
// origin; the mark's look; a block filled from a view and applied to it changing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cutview/CutViewParams.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/entities/AcDbText.h"
#include "support/ConcreteDrawing.h"
#include "support/LoadedModule.h"

namespace cut_view_labels_test {
namespace {

constexpr double kPi = std::numbers::pi;

// Compares each coordinate within an absolute 1e-9, because turned and scaled points carry
// rounding errors. The checks are non-fatal, so a wrong x does not hide a wrong y or z.
void ExpectNear(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// A block asking for the three labels, with the title's parts and look.
CutViewParams LabelledBlock() {
  // The tests start from this block and change single fields. It has the three switches on, so a
  // test that wants no labels has to turn makeTitle off in the option block.
  CutViewParams params;
  params.scale = 1.0;
  params.makeTitle = 1;
  params.makeScaleLabel = 1;
  params.makeElementLabel = 1;
  SetParamsText(params.titlePrefix, L"ŘEZ");
  SetParamsText(params.titleText, L"A-A");
  SetParamsText(params.scaleText, L"Měřítko");
  SetParamsText(params.elementName, L"Deska D1");
  // This text is joined to the element name on the label, giving "Deska D1 250", while the name
  // kept in the view's xdata stays "Deska D1".
  SetParamsText(params.formworkValueText, L"250");
  SetParamsText(params.layerKey, L"POPIS");
  SetParamsText(params.name, L"A");
  params.textHeight = 2.5;
  params.textWidthFactor = 0.8;
  params.option1 = 1;
  params.option2 = 1;
  return params;
}

// Gives an empty name when the layer record does not open, so a comparison with an expected layer
// name then fails instead of crashing.
std::wstring LayerName(AcDbObjectId layer) {
  OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
  std::wstring name;
  if (record) record->getName(name);
  return name;
}

// Gives each test a formwork and a cut view on it. The option block is not an argument of
// applyParameters but is found through the pointer behind CutViewOptionParams(), so apply() sets
// up both blocks, and fill() and labels() read the result back. These helpers work on view_; a
// test that loops over cases puts a new view there so that no labels of the case before remain.
class CutViewLabelsTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    ASSERT_TRUE(layers_);
    // The layer standard lives in the loaded module, and a test may remove kinds from it.
    // Resetting it here and again in TearDown keeps one test's removals out of the next.
    layers_.procedure<void()>("StandInResetStandard")();
    formwork_ = addFormwork();
    view_ = addCutView(formwork_);
  }
  void TearDown() override {
    // The pointer may still lead to options_, a member of this fixture. It is cleared before the
    // fixture is destroyed, or it would dangle.
    CutViewOptionParams() = nullptr;
    layers_.procedure<void()>("StandInResetStandard")();
    ConcreteDrawing::TearDown();
  }

  // Applies the block to the view with `options_` (a copy of `options`, else of the block) as
  // the option block; the cuts kept.
  void apply(const CutViewParams& params, const CutViewParams* options = nullptr) {
    // Copied into a member because the pointer set below stays in place after this call returns;
    // the address of a caller's local block could outlive that block.
    options_ = options != nullptr ? *options : params;
    CutViewOptionParams() = &options_;
    OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
    // A fatal failure here leaves only apply(), not the test that called it, so the tests check
    // the outcome themselves afterwards.
    ASSERT_TRUE(view);
    view->applyParameters(&params, /*keepCuts=*/true);
  }
  // A block filled from the view; every byte zero before.
  void fillInto(CutViewParams& params) {
    // Zeroing covers padding and the parts of the block that filling does not write, so two filled
    // blocks can be compared byte by byte. The cast to void* keeps the compiler from warning about
    // clearing a class object this way.
    std::memset(static_cast<void*>(&params), 0, sizeof params);
    OpenedObject<MoRcCutView> view(view_, AcDb::kForRead);
    EXPECT_TRUE(view);
    if (view) view->fillParameters(&params);
  }
  // Handy for reading single fields. A returned copy need not carry the padding bytes along, so
  // the byte comparison of two blocks goes through fillInto instead.
  CutViewParams fill() {
    CutViewParams params;
    fillInto(params);
    return params;
  }

  // The title and scale ids come from the view itself, whereas the element-name label's id and
  // name come from its xdata. xdataStatus tells whether that xdata was there to read.
  struct Labels {
    AcDbObjectId title, scale, element;
    Acad::ErrorStatus xdataStatus = Acad::eOk;
    std::wstring elementName;
  };
  Labels labels() {
    Labels found;
    OpenedObject<MoRcCutView> view(view_, AcDb::kForRead);
    EXPECT_TRUE(view);
    if (!view) return found;
    found.title = view->titleTextId();
    found.scale = view->scaleTextId();
    // Zeroed first, so elementName is an empty string if the read leaves the buffer untouched.
    wchar_t name[200] = {};
    found.xdataStatus = view->readElementXData(name, 200, &found.element);
    found.elementName = name;
    return found;
  }
  static bool erased(AcDbObjectId id) {
    // An erased entity opens only when erased objects are asked for. An id that does not open at
    // all, such as a null one, counts as not erased.
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead, /*openErased=*/true);
    return entity && entity->isErased();
  }
  // The view is closed again when the helper returns, so the next step can open it in its own
  // mode. The change must therefore not keep the reference.
  void withView(const std::function<void(MoRcCutView&)>& change) {
    OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
    ASSERT_TRUE(view);
    change(*view);
  }

  // A member rather than a local of SetUp, so the module is still loaded when TearDown calls its
  // reset procedure.
  testing_support::LoadedModule layers_{L"MoRcLayerManager.arx"};
  AcDbObjectId formwork_;
  AcDbObjectId view_;
  CutViewParams options_;
};

// Checks both sides of the 100-character buffer. Writing leaves room for the terminator, so 99
// characters fit whole and 100 are cut to 99; a null text gives an empty one.
TEST(CutViewParamsTexts, AreCutToFitWhenWrittenAndReadToTheBuffersEnd) {
  struct Case {
    const char* name;
    std::size_t length;  // of the text written; npos: null
    std::size_t kept;
  };
  const Case cases[] = {
      {"null", std::wstring::npos, 0}, {"empty", 0, 0},       {"short", 5, 5},
      {"fits exactly", 99, 99},        {"one too many", 100, 99}, {"far too long", 150, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CutViewParams params;
    std::fill(std::begin(params.name), std::end(params.name), L'#');  // a dirty buffer
    // npos stands for a null text and must not reach the string's constructor as a length, which
    // would throw. An empty string takes its place and nullptr is passed on the next line.
    const std::wstring text(c.length == std::wstring::npos ? 0 : c.length, L'ž');
    SetParamsText(params.name, c.length == std::wstring::npos ? nullptr : text.c_str());
    EXPECT_EQ(ParamsText(params.name), std::wstring(c.kept, L'ž'));
    // The whole tail has to be zero, not just the terminator: for the 5-character text, that is
    // positions 5 to 99. Leftover '#' characters would make blocks with equal texts differ byte by
    // byte.
    for (std::size_t i = c.kept; i < CutViewParams::kTextCapacity; ++i) ASSERT_EQ(params.name[i], L'\0') << i;
  }
  // Read: up to the terminator, or all 100 characters of a buffer without one.
  CutViewParams params;
  std::fill(std::begin(params.titleText), std::end(params.titleText), L'x');
  EXPECT_EQ(ParamsText(params.titleText), std::wstring(100, L'x'));
  params.titleText[7] = L'\0';
  EXPECT_EQ(ParamsText(params.titleText), std::wstring(7, L'x'));
}

TEST_F(CutViewLabelsTest, LongViewTextsAreCutToTheBlockAndABlockWithoutTerminatorIsReadWhole) {
  const std::wstring longText(150, L'q');
  // Xdata can be attached only under a registered application name, so the name is registered
  // before writeElementXData is called.
  ASSERT_EQ(acdbRegApp(MoRcCutView::kElementXDataApp), Acad::eOk);
  withView([&](MoRcCutView& view) {
    view.setName(longText.c_str());
    view.setTitleParts(longText.c_str(), longText.c_str());
    view.setLayerKey(longText.c_str());
    // A name with no label entity behind it. The filled block still reports makeElementLabel as 1,
    // as checked below.
    view.writeElementXData(longText.c_str(), AcDbObjectId::kNull);
  });
  const CutViewParams filled = fill();
  const std::wstring cut(99, L'q');
  EXPECT_EQ(ParamsText(filled.name), cut);
  EXPECT_EQ(ParamsText(filled.titlePrefix), cut);
  EXPECT_EQ(ParamsText(filled.titleText), cut);
  EXPECT_EQ(ParamsText(filled.layerKey), cut);
  EXPECT_EQ(ParamsText(filled.elementName), cut);
  EXPECT_EQ(filled.makeElementLabel, 1);

  // A block's name that fills its buffer without a terminator is taken whole (100 characters).
  CutViewParams params = LabelledBlock();
  // apply() uses this same block as the option block, so with the title off no labels come into
  // play and the name alone is tested.
  params.makeTitle = 0;
  std::fill(std::begin(params.name), std::end(params.name), L'n');
  apply(params);
  OpenedObject<MoRcCutView> view(view_, AcDb::kForRead);
  ASSERT_TRUE(view);
  // Checked fatally first, since building a std::wstring from a null pointer is undefined
  // behaviour.
  ASSERT_NE(view->name(), nullptr);
  EXPECT_EQ(std::wstring(view->name()), std::wstring(100, L'n'));
}

TEST_F(CutViewLabelsTest, AFilledBlockWritesTheFormworksValueAsALengthAndZeroWithoutAFormwork) {
  struct Case {
    const char* name;
    bool formworkOpens;
    double value;  // the formwork's value shown
  };
  const Case cases[] = {
      {"the formwork's value", true, 2.5},
      {"a formwork that does not open: 0", false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId formwork = addFormwork(2.5);
    // fill() reads view_, so the new view on this case's formwork has to replace the one made in
    // SetUp.
    view_ = addCutView(formwork);
    if (!c.formworkOpens) withView([](MoRcCutView& view) { view.setFormworkId(AcDbObjectId::kNull); });
    double value = c.value;
    wchar_t expected[CutViewParams::kTextCapacity] = {};
    UnitsAndInputs units;
    // The expected text is formatted by lengthText rather than written out, so the test fixes no
    // unit format of its own. Without a formwork it is the text of the length 0, not an empty
    // string.
    ASSERT_TRUE(units.lengthText(&value, expected));
    EXPECT_EQ(ParamsText(fill().formworkValueText), expected);
  }
}

TEST_F(CutViewLabelsTest, WithoutAnOptionBlockNothingIsApplied) {
  // A name different from the block's "A", so that a block applied by mistake would show.
  withView([](MoRcCutView& view) { view.setName(L"K"); });
  const CutViewParams params = LabelledBlock();
  // The view is opened directly below because apply() would set the pointer again.
  CutViewOptionParams() = nullptr;
  {
    OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
    ASSERT_TRUE(view);
    view->applyParameters(&params, /*keepCuts=*/true);
  }
  const Labels after = labels();
  EXPECT_TRUE(after.title.isNull());
  EXPECT_TRUE(after.scale.isNull());
  EXPECT_EQ(after.xdataStatus, status::kNoSuchXData);
  OpenedObject<MoRcCutView> view(view_, AcDb::kForRead);
  ASSERT_TRUE(view);
  EXPECT_EQ(std::wstring(view->name()), L"K");
}

// Every case first makes the three labels and then applies a second time with other switches, so
// it tests what happens to labels that already exist. The title carries the other two: with it
// off, they go even though their own switches are on.
TEST_F(CutViewLabelsTest, TheOptionBlocksSwitchesDecideWhichLabelsStay) {
  struct Case {
    const char* name;
    Adesk::UInt8 title, scale, element;  // the option block's switches
    bool titleKept, scaleKept, elementKept;
  };
  const Case cases[] = {
      {"all three", 1, 1, 1, true, true, true},
      {"no title erases all three although the other two are asked for", 0, 1, 1, false, false, false},
      {"title without scale label", 1, 0, 1, true, false, true},
      {"title without element-name label", 1, 1, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_ = addCutView(formwork_);
    apply(LabelledBlock());
    const Labels before = labels();
    // Without these checks a label that was never made would pass as kept, because the comparison
    // below would be null against null.
    ASSERT_FALSE(before.title.isNull());
    ASSERT_FALSE(before.scale.isNull());
    ASSERT_FALSE(before.element.isNull());
    ASSERT_EQ(before.elementName, L"Deska D1");

    // The block passed asks for every label; only the option block's switches count.
    CutViewParams options = LabelledBlock();
    options.makeTitle = c.title;
    options.makeScaleLabel = c.scale;
    options.makeElementLabel = c.element;
    apply(LabelledBlock(), &options);
    const Labels after = labels();
    // A kept label must have the same id as before, which means it is updated in place and not
    // erased and made again.
    EXPECT_EQ(after.title, c.titleKept ? before.title : AcDbObjectId::kNull);
    EXPECT_EQ(after.scale, c.scaleKept ? before.scale : AcDbObjectId::kNull);
    EXPECT_EQ(after.element, c.elementKept ? before.element : AcDbObjectId::kNull);
    // Clearing the view's id is not enough: the entity itself must be erased, or a stray text
    // would stay in the drawing.
    EXPECT_EQ(erased(before.title), !c.titleKept);
    EXPECT_EQ(erased(before.scale), !c.scaleKept);
    EXPECT_EQ(erased(before.element), !c.elementKept);
    // Without the label the xdata keeps no name.
    EXPECT_EQ(after.xdataStatus, c.elementKept ? Acad::eOk : status::kNoSuchXData);
  }
}

TEST_F(CutViewLabelsTest, LabelsHangOneAndAHalfHeightsApartTurnedWithTheTitle) {
  struct Case {
    const char* name;
    double rotation;  // given to the title after it was made
    double height;
  };
  const Case cases[] = {
      {"upright", 0.0, 2.5},
      {"a quarter turn", kPi / 2.0, 4.0},
      {"oblique", kPi / 6.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_ = addCutView(formwork_);
    const AcGePoint3d origin(100.0, 200.0, 0.0);
    withView([&](MoRcCutView& view) {
      view.setViewSystem(origin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    });
    // The title alone first: the empty view's extents hold only its origin, the top left.
    CutViewParams params = LabelledBlock();
    params.textHeight = c.height;
    CutViewParams titleOnly = params;
    titleOnly.makeScaleLabel = 0;
    titleOnly.makeElementLabel = 0;
    // The block passed has all three switches on, but the option block's two zeros hold back the
    // scale and element labels. They are made by the second apply, after the title has been
    // turned.
    apply(params, &titleOnly);
    const AcDbObjectId title = labels().title;
    {
      OpenedObject<AcDbText> text(title, AcDb::kForWrite);
      ASSERT_TRUE(text);
      ExpectNear(text->position(), origin);
      EXPECT_EQ(std::wstring(text->textStringConst()), L"ŘEZ A-A");
      // Rotation and colour are set by hand on the title alone. The next apply must leave them
      // there and pass them on to the labels it makes.
      text->setRotation(c.rotation);
      text->setColorIndex(3);
    }
    apply(params);
    const Labels made = labels();
    // One step down the column in the title's own direction. For the quarter turn with height 4,
    // (0, -6, 0) turns into (6, 0, 0), so the scale label is at (106, 200) and the element label
    // at (112, 200). Upright with height 2.5, they are at y = 196.25 and 192.5.
    const AcGeVector3d down = AcGeVector3d(0.0, -1.5 * c.height, 0.0).rotateBy(c.rotation, AcGeVector3d::kZAxis);
    const struct {
      AcDbObjectId id;
      AcGePoint3d position;
      std::wstring text;
    } expected[] = {
        {made.title, origin, L"ŘEZ A-A"},
        {made.scale, origin + down, L"Měřítko"},
        {made.element, origin + 2.0 * down, L"Deska D1 250"},
    };
    for (const auto& label : expected) {
      OpenedObject<AcDbText> text(label.id, AcDb::kForRead);
      ASSERT_TRUE(text);
      ExpectNear(text->position(), label.position);
      EXPECT_NEAR(text->rotation(), c.rotation, 1e-12);
      EXPECT_EQ(text->colorIndex(), 3);
      EXPECT_DOUBLE_EQ(text->height(), c.height);
      EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
      EXPECT_EQ(std::wstring(text->textStringConst()), label.text);
    }
    // Opened as its own class this time, since the scale value is not part of a plain text entity.
    OpenedObject<MoRcCutViewScale> scale(made.scale, AcDb::kForRead);
    ASSERT_TRUE(scale);
    EXPECT_DOUBLE_EQ(scale->viewScale(), 1.0);
  }
}

TEST_F(CutViewLabelsTest, LabelsGoToTheLabelLayerOfTheKeyElseTheTextLayerElseTheCurrentOne) {
  // The current layer of the drawing.
  AcDbObjectId current;
  {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(L"AKTUALNI");
    // The table takes ownership of the new record, which still has to be closed, as does the
    // table, before either can be opened elsewhere.
    ASSERT_EQ(table->add(current, record), Acad::eOk);
    record->close();
    table->close();
    ASSERT_EQ(db_->setClayer(current), Acad::eOk);
  }
  struct Case {
    const char* name;
    // Taken out of the layer standard before the labels are made. Removing 17 leaves the text
    // layer to fall back on; removing 11 as well leaves the current layer.
    std::vector<Adesk::Int16> kindsRemoved;
    const wchar_t* key;
    const wchar_t* layer;
    const wchar_t* keyFilled;  // the key a block filled from the view reads back
  };
  const Case cases[] = {
      {"the label kind", {}, L"POPIS", L"RC_POPIS_REZU", L"POPIS"},
      {"no label kind: the text kind", {17}, L"TEXT", L"RC_TEXT", L"TEXT"},
      {"neither kind: the current layer", {17, 11}, L"TEXT", L"AKTUALNI", L"TEXT"},
      {"a key that names no layer: the current layer", {}, L"A*B", L"AKTUALNI", L"A*B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back what the case before removed; the last case needs the full standard, so that its
    // key alone causes the fallback.
    layers_.procedure<void()>("StandInResetStandard")();
    for (const Adesk::Int16 kind : c.kindsRemoved) layers_.procedure<void(Adesk::Int16)>("StandInRemoveKind")(kind);
    view_ = addCutView(formwork_);
    CutViewParams params = LabelledBlock();
    SetParamsText(params.layerKey, c.key);
    apply(params);
    const Labels made = labels();
    for (const AcDbObjectId id : {made.title, made.scale, made.element}) {
      OpenedObject<AcDbEntity> label(id, AcDb::kForRead);
      ASSERT_TRUE(label);
      EXPECT_EQ(LayerName(label->layerId()), c.layer);
    }
    // The view keeps the key it was given, not the layer that was found: "A*B" reads back
    // unchanged although its labels are on AKTUALNI.
    EXPECT_EQ(ParamsText(fill().layerKey), c.keyFilled);
  }
}

TEST_F(CutViewLabelsTest, ANewScaleScalesTheImagesAboutTheViewOrigin) {
  struct Case {
    const char* name;
    double from, to;
    // New scale divided by old, as in 0.04 / 0.02 = 2. An old scale of 0 gives no ratio, so the
    // images stay while the view still takes the new scale. With NaN both the images and the old
    // scale stay.
    double factor;  // the images' scaling; 1 leaves them
    double kept;    // the view's scale afterwards
  };
  const Case cases[] = {
      {"1:50 to 1:25", 0.02, 0.04, 2.0, 0.04},
      {"1:25 to 1:50", 0.04, 0.02, 0.5, 0.02},
      {"the same scale", 0.02, 0.02, 1.0, 0.02},
      {"from a scale of 0 nothing to scale by", 0.0, 0.04, 1.0, 0.04},
      {"a scale that is not finite is refused", 0.02, std::numeric_limits<double>::quiet_NaN(), 1.0, 0.02},
  };
  const AcGePoint3d origin(10.0, 20.0, 0.0);
  const AcGePoint3d imageOrigins[] = {{30.0, 20.0, 0.0}, {10.0, 50.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_ = addCutView(formwork_);
    AcDbObjectIdArray images;
    for (const AcGePoint3d& at : imageOrigins) {
      // The 1.5 is the image's own scale, different from 1 so that multiplying it can be told from
      // overwriting it.
      auto* image = new MoRcFormworkCut2d(AcDbObjectId::kNull, 1.5);
      image->setPlacement(at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
      images.append(appendToModelSpace(image));
    }
    withView([&](MoRcCutView& view) {
      view.setViewSystem(origin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
      view.setScale(c.from);
      view.setImageIds(images);
    });
    CutViewParams params = LabelledBlock();
    params.makeElementLabel = 0;
    params.scale = c.to;
    apply(params);
    for (int i = 0; i < images.length(); ++i) {
      OpenedObject<MoRcFormworkCut2d> image(images[i], AcDb::kForRead);
      ASSERT_TRUE(image);
      AcGePoint3d at;
      AcGeVector3d x, y, z;
      image->getPlacement(at, x, y, z);
      // The offset from the view's origin is scaled, not the position. With factor 2 the image at
      // (30, 20) moves to (50, 20) and the one at (10, 50) to (10, 80); their own scale grows from
      // 1.5 to 3.
      ExpectNear(at, origin + c.factor * (imageOrigins[i] - origin));
      EXPECT_NEAR(image->scaleVector().length(), 1.5 * c.factor, 1e-12);
    }
    OpenedObject<MoRcCutView> view(view_, AcDb::kForRead);
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->scale(), c.kept);
    // The scale label shows the view's scale.
    OpenedObject<MoRcCutViewScale> label(view->scaleTextId(), AcDb::kForRead);
    ASSERT_TRUE(label);
    // In the NaN case this must be 0.02, the scale the view kept, not the block's value. That the
    // label exists there also shows that a refused scale does not stop the rest of the block.
    EXPECT_DOUBLE_EQ(label->viewScale(), c.kept);
  }
}

TEST_F(CutViewLabelsTest, TheMarkTakesItsLookFromTheBlockAndItsArrowKindFromTheOptionBlock) {
  MoRcCutViewMark::Settings settings;
  settings.startPoint = AcGePoint3d(0.0, 0.0, 0.0);
  settings.endPoint = AcGePoint3d(10.0, 0.0, 0.0);
  settings.viewDirection = AcGeVector3d(0.0, -5.0, 0.0);
  settings.text = L"B";
  // Three different arrow kinds are in play: 1 on the mark, 3 in the block and 6 in the option
  // block. The 6 expected below can thus come only from the option block.
  settings.arrowKind = 1;
  const AcDbObjectId mark = appendToModelSpace(new MoRcCutViewMark(settings));
  withView([&](MoRcCutView& view) { view.setMarkId(mark); });

  CutViewParams params = LabelledBlock();
  params.makeTitle = 0;
  params.markShown = 1;
  params.markShowArrows = 0;
  params.markShowTexts = 1;
  params.markWholeLine = 1;
  SetParamsText(params.markLinetype, L"CONTINUOUS");
  params.markLineWidth = 0.35;
  params.markEndPieceLength = 7.0;
  params.markArrowKind = 3;
  params.markArrowSize = 2.0;
  params.markTextOrientation = 1;
  SetParamsText(params.markTextStyleName, L"STANDARD");
  params.markTextHeight = 3.5;
  params.markTextWidthFactor = 0.9;
  // The start and direction differ from the mark's own on purpose: applying the block must not
  // move the mark, and its ends are checked for that below.
  params.markStart = AcGePoint3d(50.0, 50.0, 0.0);
  params.markDirection = AcGeVector3d(1.0, 0.0, 0.0);
  CutViewParams options = params;
  options.markArrowKind = 6;
  apply(params, &options);

  OpenedObject<MoRcCutViewMark> opened(mark, AcDb::kForRead);
  ASSERT_TRUE(opened);
  // Both start opposite to the expected values, so a flag that displayFlags does not write fails
  // the test.
  bool arrows = true, texts = false;
  EXPECT_TRUE(opened->displayFlags(&arrows, &texts));
  EXPECT_FALSE(arrows);
  EXPECT_TRUE(texts);
  EXPECT_TRUE(opened->wholeLine());
  EXPECT_EQ(opened->linetypeName(), L"CONTINUOUS");
  // The name has to be resolved to the linetype of this drawing, not merely stored as text.
  EXPECT_EQ(opened->markLinetypeId(), db_->continuousLinetype());
  EXPECT_DOUBLE_EQ(opened->lineWidth(), 0.35);
  EXPECT_DOUBLE_EQ(opened->endPieceLength(), 7.0);
  EXPECT_EQ(opened->arrowKind(), 6);
  EXPECT_DOUBLE_EQ(opened->arrowSize(), 2.0);
  EXPECT_EQ(opened->textOrientation(), 1);
  EXPECT_EQ(opened->textStyleName(), L"STANDARD");
  EXPECT_DOUBLE_EQ(opened->textHeight(), 3.5);
  EXPECT_DOUBLE_EQ(opened->textWidthFactor(), 0.9);
  // Text, ends and view direction stay.
  EXPECT_EQ(opened->text(), L"B");
  AcGePoint3d start, end;
  opened->getPoints(start, end);
  ExpectNear(start, AcGePoint3d(0.0, 0.0, 0.0));
  ExpectNear(end, AcGePoint3d(10.0, 0.0, 0.0));
  EXPECT_EQ(opened->viewDirection(), AcGeVector3d(0.0, -5.0, 0.0));
  // The texts were placed again for orientation 1 (along Y).
  EXPECT_EQ(opened->textDirection(), AcGeVector3d::kYAxis);
}

TEST_F(CutViewLabelsTest, ABlockFilledFromAViewAndAppliedToItChangesNothing) {
  MoRcCutViewMark::Settings settings;
  settings.startPoint = AcGePoint3d(0.0, 0.0, 0.0);
  settings.endPoint = AcGePoint3d(10.0, 0.0, 0.0);
  settings.viewDirection = AcGeVector3d(0.0, -5.0, 0.0);
  settings.text = L"A";
  settings.layerName = L"REZ";
  settings.linetypeName = L"CONTINUOUS";
  settings.arrowKind = 4;
  const AcDbObjectId mark = appendToModelSpace(new MoRcCutViewMark(settings));
  withView([&](MoRcCutView& view) { view.setMarkId(mark); });
  CutViewParams made = LabelledBlock();
  // Values different from one another, so that options swapped on the way into the view or back
  // out of it would show.
  made.labelFlag = 2;
  // This flag and the next have the opposite sense in the view: 1 here reads back there as a draw
  // filter flag of false and as vertices not shown.
  made.noDrawFilter = 1;
  made.hideVertices = 1;
  made.option1 = 3;
  made.option2 = 4;
  made.option3 = 5;
  made.option4 = 6;
  made.scale = 0.02;
  made.markArrowKind = 4;
  apply(made);

  CutViewParams first;
  fillInto(first);
  EXPECT_EQ(ParamsText(first.name), L"A");
  EXPECT_EQ(ParamsText(first.layerKey), L"POPIS");
  EXPECT_EQ(ParamsText(first.markLayer), L"REZ");
  EXPECT_EQ(ParamsText(first.elementName), L"Deska D1");
  EXPECT_EQ(ParamsText(first.scaleText), L"Měřítko");
  // The switches must read back as 1 for the labels that exist. A 0 for the title would make the
  // second apply erase all three labels.
  EXPECT_EQ(first.makeTitle, 1);
  EXPECT_EQ(first.makeScaleLabel, 1);
  EXPECT_EQ(first.makeElementLabel, 1);
  const Labels before = labels();

  // The filled block serves as its own option block too, so its switches and arrow kind must be as
  // complete as its texts.
  apply(first);
  CutViewParams second;
  fillInto(second);
  // Compares the whole block, with padding and the characters behind the terminators. That works
  // because fillInto zeroes both blocks before they are filled.
  EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
  const Labels after = labels();
  EXPECT_EQ(after.title, before.title);
  EXPECT_EQ(after.scale, before.scale);
  EXPECT_EQ(after.element, before.element);
  OpenedObject<MoRcCutView> view(view_, AcDb::kForRead);
  ASSERT_TRUE(view);
  // Checked against the values first applied, since two filled blocks would also be equal if the
  // view had lost the same value before both.
  EXPECT_EQ(std::wstring(view->name()), L"A");
  EXPECT_EQ(std::wstring(view->titlePrefix()), L"ŘEZ");
  EXPECT_EQ(std::wstring(view->titleText()), L"A-A");
  EXPECT_EQ(std::wstring(view->layerKey()), L"POPIS");
  EXPECT_EQ(view->labelFlag(), 2);
  EXPECT_FALSE(view->drawFilterFlag());
  // Starts as true so that a flag left unwritten is noticed.
  bool showVertices = true;
  Adesk::Int32 o1 = 0, o2 = 0, o3 = 0, o4 = 0;
  view->getDisplayOptions(showVertices, o1, o2, o3, o4);
  EXPECT_FALSE(showVertices);
  EXPECT_EQ(std::vector<Adesk::Int32>({o1, o2, o3, o4}), std::vector<Adesk::Int32>({3, 4, 5, 6}));
}

}  // namespace
}  // namespace cut_view_labels_test

// The bar-summary stand-in's entity as the system and a drawing see it: a "MoRcEntity" that
// keeps its masks, mode, flags, cut, label description and outline corner through DWG and
// DXF, reads what other software writes (long masks cut to 199 characters, unknown groups
// passed over), draws its outline, and records the erases, visibility changes and
// transformations it receives.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "common/base/BarSummaryMasks.h"
#include "common/base/MoRcEntity.h"
#include "common/database/OpenedObject.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "display/RecordingDraw.h"
#include "ge/AcGeMatrix3d.h"
#include "interfaces/BarModuleProcedures.h"
#include "rx/AcRxClass.h"
#include "support/ConcreteDrawing.h"
#include "support/LoadedModule.h"

namespace summary_entity_test {
namespace {

using concrete_test::ConcreteDrawing;
using SetModeProcedure = bool(AcDbObject*, Adesk::Int32, AcDbObjectId);
using SetLabelProcedure = bool(AcDbObject*, AcDbObjectId);
using StateProcedure = bool(const AcDbObject*, Adesk::Int32*, const wchar_t**, const wchar_t**, AcGePoint3d*);
using EditAtProcedure = bool(int, int*, bool*, AcGeMatrix3d*, AcDbObjectId*);

// Everything a summary files, read back through the side interface and the stand-in's exports.
struct Filed {
  // Mode and flags start at -1, unlike the mode 1 and flags 6 the round trip files, so a value
  // nobody filled in cannot pass for an expected one.
  Adesk::Int32 mode = -1;
  std::wstring first, second;
  Adesk::Int32 flags = -1;
  AcDbObjectId cut, label;
  AcGePoint3d corner;
  // The defaulted comparison takes in each member, so a field added to this struct joins both
  // round-trip checks without further code, provided its type can be compared.
  bool operator==(const Filed&) const = default;
};

class SummaryEntity : public ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    // A fatal failure here leaves SetUp before an export is looked up in a module that did not
    // load, and gtest then skips the test body.
    ASSERT_TRUE(module_);
    module_.procedure<void()>("StandInSummaryClearEdits")();
  }
  void TearDown() override {
    // The recorded edits carry object ids of this drawing, so they are dropped before the base
    // fixture's own teardown.
    module_.procedure<void()>("StandInSummaryClearEdits")();
    ConcreteDrawing::TearDown();
  }

  // A summary folded from `cut` with its outline at `corner`, through droopScheme2Cut.
  AcDbObjectId FoldedSummary(AcDbObjectId cut, AcGePoint3d corner) {
    // The procedure template takes a function type while DroopScheme2CutProc is a pointer to one,
    // hence the remove_pointer_t.
    auto fold = module_.procedure<std::remove_pointer_t<bar_summary_application::DroopScheme2CutProc>>(
        bar_summary_application::kDroopScheme2CutName);
    // The id has to start null: with any other id in it the fold hands that id back and makes no
    // summary.
    AcDbObjectId scheme;
    // Both points get the same value, so the corner a test expects holds whichever of them the
    // fold uses.
    AcGePoint3d second = corner;
    EXPECT_EQ(fold(&cut, &corner, &second, 0, nullptr, nullptr, &scheme), 1);
    // The fold is itself recorded by the module, so its entry is removed here and does not turn up
    // in tests that count fold calls.
    module_.procedure<void()>("StandInDroopClearCalls")();
    return scheme;
  }
  // Gathers the state by three routes: mode, masks and corner from one export, the flags from
  // another, cut and label through the side interface. It needs only a pointer, so it also works
  // on objects that were never added to a drawing.
  Filed Read(const AcDbObject* object) {
    Filed filed;
    const wchar_t* first = nullptr;
    const wchar_t* second = nullptr;
    // EXPECT is used because ASSERT macros cannot stand in a function that returns a value. A
    // failed read therefore still returns a Filed, with the starting values where nothing was
    // written.
    EXPECT_TRUE(module_.procedure<StateProcedure>("StandInSummaryState")(object, &filed.mode, &first, &second,
                                                                         &filed.corner));
    // Building a wstring from a null pointer is undefined, and the marker text keeps a missing
    // mask apart from an empty one.
    filed.first = first != nullptr ? first : L"<null>";
    filed.second = second != nullptr ? second : L"<null>";
    filed.flags = module_.procedure<Adesk::Int32(const AcDbObject*)>("StandInSummaryFlags")(object);
    const auto* masks = dynamic_cast<const BarSummaryMasks*>(object);
    EXPECT_NE(masks, nullptr);
    if (masks != nullptr) {
      filed.cut = masks->cutId();
      filed.label = masks->labelDescription();
    }
    return filed;
  }
  // Creates a summary through its runtime class, outside any database, so the caller owns it and
  // must delete it. The result is null when the class is not registered.
  static AcDbObject* NewSummary() {
    const AcRxClass* cls = acrxFindClass(L"MoRcBarSummary");
    return cls != nullptr ? static_cast<AcDbObject*>(cls->create()) : nullptr;
  }

  // As a member, the module is loaded before SetUp and released after TearDown, so its exports can
  // be called in both.
  testing_support::LoadedModule module_{bar_summary_application::kFileName};
};

TEST_F(SummaryEntity, IsAConcreteEntityWhoseLabelDescriptionStartsNull) {
  const AcRxClass* cls = acrxFindClass(L"MoRcBarSummary");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->isDerivedFrom(MoRcEntity::desc()));
  OpenedObject<AcDbObject> opened(addSummary(), AcDb::kForRead);
  ASSERT_TRUE(opened);
  const auto* masks = dynamic_cast<const BarSummaryMasks*>(opened.get());
  ASSERT_NE(masks, nullptr);
  EXPECT_TRUE(masks->labelDescription().isNull());
}

TEST_F(SummaryEntity, EveryFieldComesBackFromDwgAndDxf) {
  const AcDbObjectId cut = addDefinition(1);  // any objects stand for the cut and the description
  const AcDbObjectId label = addDefinition(2);
  const AcDbObjectId summary = FoldedSummary(cut, AcGePoint3d(5, 6, 0));
  Filed expected;
  {
    // The block ends the write open before the same summary is opened for read below.
    OpenedObject<AcDbObject> opened(summary, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    auto* masks = dynamic_cast<BarSummaryMasks*>(opened.get());
    ASSERT_NE(masks, nullptr);
    // setMask writes the mask the mode selects. A folded summary is in mode 0, so this text lands
    // in the first mask; after the switch to mode 1 the next text lands in the second.
    ASSERT_TRUE(masks->setMask(L"&N&P"));
    ASSERT_TRUE(module_.procedure<SetModeProcedure>("StandInSummarySetMode")(opened.get(), 1, cut));
    ASSERT_TRUE(masks->setMask(L"&D\\&L"));
    masks->setFlags(6);
    ASSERT_TRUE(module_.procedure<SetLabelProcedure>("StandInSummarySetLabelDescription")(opened.get(), label));
    expected = Read(opened.get());
  }
  // Compares with literals before any filing. Without this, a setter that did nothing would leave
  // the default on both sides and the round trips would still pass.
  EXPECT_EQ(expected, (Filed{1, L"&N&P", L"&D\\&L", 6, cut, label, AcGePoint3d(5, 6, 0)}));

  OpenedObject<AcDbObject> written(summary, AcDb::kForRead);
  ASSERT_TRUE(written);
  {
    SCOPED_TRACE("DWG");
    DwgMemoryFiler filer;
    ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
    // One filer serves for writing and reading, so it has to go back to its first item before the
    // read.
    filer.rewind();
    AcDbObject* read = NewSummary();
    ASSERT_NE(read, nullptr);
    // From here on the checks are EXPECT, so a failure still reaches the delete below.
    EXPECT_EQ(read->dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(Read(read), expected);
    delete read;
  }
  {
    SCOPED_TRACE("DXF");
    DxfMemoryFiler filer;
    ASSERT_EQ(written->dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    AcDbObject* read = NewSummary();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(Read(read), expected);
    delete read;
  }
}

TEST_F(SummaryEntity, ADxfRecordOfOtherSoftwareIsTakenWithinTheMasks) {
  const AcDbObjectId summary = FoldedSummary(addDefinition(1), AcGePoint3d(1, 2, 3));
  DxfMemoryFiler written;
  {
    OpenedObject<AcDbObject> opened(summary, AcDb::kForRead);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->dxfOutFields(&written), Acad::eOk);
  }
  // The same groups with a first mask of 250 characters and groups the summary does not know.
  DxfMemoryFiler foreign;
  // The pair is taken by value because its text may be replaced, while the written record stays as
  // it was.
  for (DxfPair pair : written.pairs()) {
    if (pair.code == 1) pair.value = std::wstring(250, L'x');
    ASSERT_EQ(foreign.appendPair(pair), Acad::eOk);
    // The code is tested first, since std::get throws when the variant holds another type than the
    // text of a 100 group. The unknown groups go in straight after the summary's own subclass
    // marker, so they fall into the part its reader handles.
    if (pair.code == 100 && std::get<std::wstring>(pair.value) == L"MoRcBarSummary") {
      ASSERT_EQ(foreign.appendPair({40, 2.5}), Acad::eOk);
      ASSERT_EQ(foreign.appendPair({300, std::wstring(L"other")}), Acad::eOk);
    }
  }
  foreign.rewindFiler();
  AcDbObject* read = NewSummary();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->dxfInFields(&foreign), Acad::eOk);
  const Filed filed = Read(read);
  // The 250 characters are cut to 199, the same limit setMask keeps.
  EXPECT_EQ(filed.first, std::wstring(199, L'x'));
  // The corner still arrives, so neither the overlong mask nor the unknown groups ended the read
  // early.
  EXPECT_EQ(filed.corner, AcGePoint3d(1, 2, 3));
  delete read;
}

TEST_F(SummaryEntity, DrawsItsOutlineAndRecordsErasesVisibilityAndTransforms) {
  const AcDbObjectId summary = FoldedSummary(addDefinition(1), AcGePoint3d(10, 20, 0));
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(5, 0, 0));
  {
    OpenedObject<AcDbEntity> opened(summary, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    // The order of these five calls is the order of the expected table further down; a call added
    // or moved here changes both the table and the count.
    EXPECT_EQ(opened->setVisibility(AcDb::kInvisible), Acad::eOk);
    EXPECT_EQ(opened->setVisibility(AcDb::kVisible), Acad::eOk);
    EXPECT_EQ(opened->transformBy(move), Acad::eOk);
    EXPECT_EQ(opened->erase(), Acad::eOk);
    // Erasing with kFalse brings the entity back, and the log keeps it as an entry of its own with
    // the flag false.
    EXPECT_EQ(opened->erase(Adesk::kFalse), Acad::eOk);

    cadhost::gi::RecordingDraw recording(opened->database());
    opened->worldDraw(recording.worldDraw());
    std::vector<std::vector<AcGePoint3d>> drawn;
    // Only polylines are collected, so other primitives the entity might draw do not affect the
    // comparison.
    for (const cadhost::gi::RecordedPrimitive& primitive : recording.primitives()) {
      if (primitive.kind == cadhost::gi::PrimitiveKind::kPolyline) drawn.push_back(primitive.points);
    }
    // The corner (10, 20) moved by 5 in x gives (15, 20). The outline is 20 wide and 10 high,
    // reaching (35, 30), and repeats its first point to close.
    const std::vector<AcGePoint3d> outline = {AcGePoint3d(15, 20, 0), AcGePoint3d(35, 20, 0), AcGePoint3d(35, 30, 0),
                                              AcGePoint3d(15, 30, 0), AcGePoint3d(15, 20, 0)};
    EXPECT_EQ(drawn, std::vector<std::vector<AcGePoint3d>>{outline}) << "the outline moved with the transform";
    AcDbExtents extents;
    ASSERT_EQ(opened->getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(15, 20, 0));
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(35, 30, 0));
  }

  // Kind 3 is a visibility change with the flag true for visible, kind 4 a transformation, kind 2
  // an erase with the flag true for erased and false for restored.
  const struct {
    int kind;
    bool flag;
  } expected[] = {{3, false}, {3, true}, {4, false}, {2, true}, {2, false}};
  auto at = module_.procedure<EditAtProcedure>("StandInSummaryEditAt");
  // Five entries also mean that folding, drawing and asking for the extents record nothing.
  ASSERT_EQ(module_.procedure<int()>("StandInSummaryEditCount")(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    int kind = -1;
    bool flag = false;
    AcGeMatrix3d transform;
    AcDbObjectId recorded;
    ASSERT_TRUE(at(i, &kind, &flag, &transform, &recorded));
    EXPECT_EQ(kind, expected[i].kind);
    EXPECT_EQ(flag, expected[i].flag);
    EXPECT_EQ(recorded, summary);
    // The matrix is checked only for the transformation; the other kinds make no promise about it
    // here.
    if (kind == 4) {
      EXPECT_EQ(transform, move);
    }
  }
  // Index 5 is one past the last entry and is answered with false.
  EXPECT_FALSE(at(5, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace summary_entity_test

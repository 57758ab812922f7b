// The typed notices and the labels' interface: a notice is found again only as its own kind and
// keeps the entries the product line's receivers read; a label opened through CutAnnotation says
// its kind and hears a notice from its cut with the payload intact.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/base/CutAnnotation.h"
#include "concrete/cuts/changes/ChangeRecords.h"
#include "concrete/cuts/changes/OpenObjectCache.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/entities/MoShBarArcDescription.h"
#include "ed/EdHost.h"
#include "src/concrete/cuts/links/CutLinksTestSupport.h"

namespace cut_links_test {
namespace {

// Which kinds a context is taken for.
struct Kinds {
  // Filled by position, both in KindsOf and in the case table below, so a change of order here
  // must be repeated in both. For example {false, true, false, false, false, false, false} means
  // taken for a placed bar notice and for nothing else.
  bool definition, placedBar, owner, shown, moved, element, added;
  // Compares flag by flag, so a context taken for two kinds at once fails just as one taken for
  // none.
  bool operator==(const Kinds&) const = default;
};

// Asks NoticeOf once per kind and keeps only whether it answered. A null context is allowed and
// has to give all flags false.
Kinds KindsOf(const AcDbVoidPtrArray* context) {
  return {NoticeOf<DefinitionChangeNotice>(context) != nullptr, NoticeOf<PlacedBarNotice>(context) != nullptr,
          NoticeOf<OwnerChangeNotice>(context) != nullptr,      NoticeOf<CutShownNotice>(context) != nullptr,
          NoticeOf<MovedNotice>(context) != nullptr,            NoticeOf<ElementChangeNotice>(context) != nullptr,
          NoticeOf<CutAddedNotice>(context) != nullptr};
}

using NoticesTest = CutLinksTest;

TEST_F(NoticesTest, ANoticeIsTakenOnlyForItsOwnKindAndKeepsTheEntriesReceiversRead) {
  const Scene scene = makeScene();
  // Stays open for the whole test, because the notices and the checks below hold its bare pointer.
  OpenedObject<MoRcFormworkCut> formworkCut(scene.formworkCut, AcDb::kForRead);
  ASSERT_TRUE(formworkCut);
  // The list entries are untyped pointers, so they are compared by address with this base pointer.
  AcDbObject* cut = formworkCut.get();
  const AcGeMatrix3d movement = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  OpenObjectCache cache;
  // The element change case compares the addresses of this record and of the cache, so both must
  // outlive every case.
  const CutElementRecord record{scene.bar, std::wstring(L"MOVE"), 1};

  struct Case {
    const char* label;
    // Hands the notice to a callback instead of returning it. The notice is a temporary that lives
    // until the callback ends, and returning it as a plain list by value would cut off its own
    // type, which is what the test is about.
    std::function<void(const std::function<void(const AcDbVoidPtrArray&)>&)> make;
    Kinds kinds;
    std::function<void(const AcDbVoidPtrArray&)> entries;  // what a plain-list receiver reads
  };
  // One row per kind, each with a single true flag at the place of that kind in Kinds.
  const Case cases[] = {
      {"definition change", [&](auto check) { check(DefinitionChangeNotice(cut)); },
       {true, false, false, false, false, false, false},
       [&](const AcDbVoidPtrArray& list) {
         // A failed ASSERT leaves only this lambda. It keeps the entry from being read when the
         // length is wrong, and the other checks go on.
         ASSERT_EQ(list.length(), 1);
         EXPECT_EQ(list.at(0), cut);
       }},
      {"placed bar", [&](auto check) { check(PlacedBarNotice(cut, scene.bar)); },
       {false, true, false, false, false, false, false},
       [&](const AcDbVoidPtrArray& list) {
         ASSERT_EQ(list.length(), 2);
         EXPECT_EQ(list.at(0), cut);
         // The second entry is the address of an id, not the id itself, so it is read through the
         // pointer and compared by value.
         EXPECT_EQ(*static_cast<const AcDbObjectId*>(list.at(1)), scene.bar);
       }},
      {"owner change", [&](auto check) { check(OwnerChangeNotice(formworkCut.get())); },
       {false, false, true, false, false, false, false},
       [&](const AcDbVoidPtrArray& list) {
         ASSERT_EQ(list.length(), 1);
         EXPECT_EQ(list.at(0), cut);
       }},
      {"cut shown", [&](auto check) { check(CutShownNotice(7)); },
       {false, false, false, true, false, false, false},
       [&](const AcDbVoidPtrArray& list) {
         ASSERT_EQ(list.length(), 2);
         // The first entry is null and the number comes second, by address. A receiver that takes
         // entry 0 for an object must therefore bear null.
         EXPECT_EQ(list.at(0), nullptr);
         EXPECT_EQ(*static_cast<const Adesk::Int32*>(list.at(1)), 7);
       }},
      {"moved", [&](auto check) { check(MovedNotice(movement)); },
       {false, false, false, false, true, false, false},
       [&](const AcDbVoidPtrArray& list) {
         ASSERT_EQ(list.length(), 1);
         EXPECT_TRUE(static_cast<const AcGeMatrix3d*>(list.at(0))->isEqualTo(movement));
       }},
      {"element change", [&](auto check) { check(ElementChangeNotice(record, cache)); },
       {false, false, false, false, false, true, false},
       [&](const AcDbVoidPtrArray& list) {
         ASSERT_EQ(list.length(), 2);
         EXPECT_EQ(list.at(0), &record);
         EXPECT_EQ(list.at(1), &cache);
       }},
      {"cut added", [&](auto check) { check(CutAddedNotice(formworkCut.get())); },
       {false, false, false, false, false, false, true},
       [&](const AcDbVoidPtrArray& list) {
         ASSERT_EQ(list.length(), 2);
         EXPECT_EQ(list.at(0), nullptr);
         // The cut comes second here, behind a null, whereas the owner change has it first in a
         // list of one.
         EXPECT_EQ(list.at(1), cut);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.make([&](const AcDbVoidPtrArray& notice) {
      EXPECT_EQ(KindsOf(&notice), c.kinds);
      c.entries(notice);
      // A plain list with the same entries is no notice.
      AcDbVoidPtrArray plain;
      // Copies only the entries. The copy has the same length and pointers, so recognition that
      // rested on either, say on two entries with a null first, would fail the next check.
      for (void* entry : notice) plain.append(entry);
      EXPECT_EQ(KindsOf(&plain), Kinds{});
    });
  }
  EXPECT_EQ(KindsOf(nullptr), Kinds{});
}

// Checks two notices alive at the same time and then the outer one alone, so recognition must not
// depend on which notice was made last.
TEST_F(NoticesTest, NestedNoticesAreEachTheirOwnKind) {
  const MovedNotice outer(AcGeMatrix3d::kIdentity);
  {
    // Ends at the closing brace, before the last check on the outer notice.
    const CutShownNotice inner(1);
    EXPECT_NE(NoticeOf<MovedNotice>(&outer), nullptr);
    EXPECT_NE(NoticeOf<CutShownNotice>(&inner), nullptr);
    EXPECT_EQ(NoticeOf<CutShownNotice>(&outer), nullptr);
  }
  EXPECT_NE(NoticeOf<MovedNotice>(&outer), nullptr) << "the inner notice's end leaves the outer one";
}

TEST_F(NoticesTest, EachLabelClassSaysItsKind) {
  const Scene scene = makeScene();
  const AcDbObjectId arcDescription = appendToModelSpace(new MoShBarArcDescription());
  const AcDbObjectId arcDimension = appendToModelSpace(new MoShBarArcDimension());
  struct Case {
    const char* label;
    AcDbObjectId id;
    // Kept apart from the kind: the two derived classes do open as labels and still answer kOther,
    // so kOther alone does not mean that an object is no label.
    bool opensAsLabel;
    CutAnnotation::Kind kind;
  };
  const Case cases[] = {
      {"bar description", scene.description, true, CutAnnotation::Kind::kBarDescription},
      {"bar-row dimension", scene.dimension, true, CutAnnotation::Kind::kBarRowDimension},
      {"a class derived from the description", arcDescription, true, CutAnnotation::Kind::kOther},
      {"a class derived from the dimension", arcDimension, true, CutAnnotation::Kind::kOther},
      {"a placed bar", scene.bar, false, CutAnnotation::Kind::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    {
      // Has its own block, so the label is closed again before the same object is opened below.
      OpenedAnnotation label(c.id);
      EXPECT_EQ(static_cast<bool>(label), c.opensAsLabel);
      if (label) {
        EXPECT_EQ(label->annotationKind(), c.kind);
      }
    }
    // The second way to the kind, from an object that is already open. It must agree with the
    // label's own answer and also give one for the placed bar, which is no label.
    OpenedObject<AcDbObject> object(c.id, AcDb::kForRead);
    ASSERT_TRUE(object);
    EXPECT_EQ(AnnotationKindOf(object.get()), c.kind);
  }
  EXPECT_EQ(AnnotationKindOf(nullptr), CutAnnotation::Kind::kOther);
}

// A description that reads the movement of each notice it hears, as a label's own reaction would.
class MovementReader : public rebar_test::RecordingDescription {
 public:
  // Adds one entry per notice heard, identity when the context is no MovedNotice, so the list
  // shows both the number and the order of notices. The base call then records the sender as
  // usual.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override {
    const MovedNotice* moved = NoticeOf<MovedNotice>(context);
    movements().push_back(moved != nullptr ? moved->movement() : AcGeMatrix3d::kIdentity);
    return RecordingDescription::modifiedNotify(sender, context);
  }
  // Shared by all readers, because the test reaches its label only by id. The list outlives a
  // single test, so it must be cleared before use.
  static std::vector<AcGeMatrix3d>& movements() {
    static std::vector<AcGeMatrix3d> list;
    return list;
  }
};

TEST_F(NoticesTest, ATransformedCutsLabelReadsTheMovementThroughItsNotice) {
  const Scene scene = makeScene();
  const AcDbObjectId reader = addDescription<MovementReader>(scene.cut);
  const AcGeMatrix3d movement = AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0));
  MovementReader::movements().clear();
  {
    AcDbObjectIdArray selection;
    selection.append(scene.cut);
    const cadhost::ed::CommandScope command(L"MOVE", selection);
    // Declared after the command scope and so destroyed first: the cut closes while MOVE is still
    // running. The list is read only after both have ended.
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->transformBy(movement), Acad::eOk);
  }
  // The labels hear the movement first with its notice, then once more without one.
  ASSERT_EQ(MovementReader::movements().size(), 2u);
  EXPECT_TRUE(MovementReader::movements()[0].isEqualTo(movement));
  // Identity stands for a notice without a movement here, which is why the movement under test
  // must not be identity itself.
  EXPECT_TRUE(MovementReader::movements()[1].isEqualTo(AcGeMatrix3d::kIdentity));
  OpenedObject<MoShBarDescription> opened(reader, AcDb::kForRead);
  ASSERT_TRUE(opened);
  ASSERT_FALSE(rebar_test::RecordedNotices(*opened).empty());
  EXPECT_EQ(rebar_test::RecordedNotices(*opened).back().sender, scene.cut);
}

}  // namespace
}  // namespace cut_links_test

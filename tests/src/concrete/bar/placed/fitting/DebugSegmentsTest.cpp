// The diagnostic listing of a placed bar's covers: one printed line and one arrow marker per
// end or segment with a direction, the arrow reaching the outline where the cover holds, the
// prompt, and the markers erased once it is answered.
#include <memory>
#include <string>
#include <vector>

#include "FittingDrawing.h"
#include "concrete/bar/markers/MoLwArrow.h"
#include "db/AcDbBlockTable.h"

namespace fitting_test {
namespace {

using DebugSegments = FittingDrawing;

struct ArrowSeen {
  Adesk::Int16 number;
  Adesk::Int32 kind;
  AcGePoint3d second;
  bool erased;
};

// The arrow markers of model space, erased ones included, in drawing order.
std::vector<ArrowSeen> Arrows(AcDbDatabase& db) {
  std::vector<ArrowSeen> arrows;
  OpenedObject<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForRead);
  AcDbBlockTableRecordIterator* iterator = nullptr;
  EXPECT_EQ(space->newIterator(iterator, /*atBeginning=*/true, /*skipDeleted=*/false), Acad::eOk);
  const std::unique_ptr<AcDbBlockTableRecordIterator> owned(iterator);
  for (; !iterator->done(); iterator->step(/*forward=*/true, /*skipDeleted=*/false)) {
    AcDbObjectId id;
    iterator->getEntityId(id);
    OpenedObject<MoLwArrow> arrow(id, AcDb::kForRead, /*openErased=*/true);
    if (arrow) arrows.push_back({arrow->colour(), arrow->kind(), arrow->secondPoint(), arrow->isErased()});
  }
  return arrows;
}

TEST_F(DebugSegments, PrintsTheCoversMarksThemUntilThePromptIsAnsweredAndErasesTheMarks) {
  struct Case {
    const char* name;
    std::vector<double> values;
    AcGeVector3d shift;  // the display transform's translation
    std::wstring printed;
  };
  const Case cases[] = {
      {"the covers of the U", {0, 0, 30, 0, 0}, AcGeVector3d(), L"\n1\t0.0000\n2\t30.0000\n3\t0.0000"},
      {"shown elsewhere, with a value beyond the shape",
       {0, 0, 30, 0, 0, 7.25},
       AcGeVector3d(1000, 0, 0),
       L"\n1\t0.0000\n2\t30.0000\n3\t0.0000\n5\t7.2500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    ASSERT_TRUE(db_);
    const AcDbObjectId cut = addLineCut();
    const AcDbObjectId bar = addBar(addShape(1, UShape()), cut, {100, 300, 0}, c.values);
    cadhost::ed::clearPrintedText();
    cadhost::ed::input::clearPromptLog();
    const std::size_t before = Arrows(*db_).size();
    std::vector<ArrowSeen> atPrompt;
    cadhost::ed::input::setWaitHandler([&] { atPrompt = Arrows(*db_); });
    cadhost::ed::input::pushEnter();
    {
      OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
      ASSERT_TRUE(opened);
      AcGeMatrix3d display;
      display.setToTranslation(c.shift);
      EXPECT_EQ(opened->debugSegments(display), Acad::eOk);
    }
    cadhost::ed::input::setWaitHandler({});

    EXPECT_EQ(cadhost::ed::printedText(), c.printed);
    const auto& prompts = cadhost::ed::input::promptLog();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].prompt, L"\nEnter for continue...");

    // At the prompt: the left side and the right side have no outline at their value (the
    // arrow stands at the segment), the bottom reaches the line 30 below its middle.
    ASSERT_EQ(atPrompt.size(), before + 3);
    const std::vector<ArrowSeen> marks(atPrompt.begin() + static_cast<long>(before), atPrompt.end());
    const Adesk::Int16 numbers[] = {2, 3, 4};
    const Adesk::Int32 kinds[] = {MoLwArrow::kTailAtPoint, MoLwArrow::kDoubleBetween, MoLwArrow::kTailAtPoint};
    for (std::size_t i = 0; i < marks.size(); ++i) {
      EXPECT_EQ(marks[i].number, numbers[i]) << i;
      EXPECT_EQ(marks[i].kind, kinds[i]) << i;
      EXPECT_FALSE(marks[i].erased) << i;
    }
    EXPECT_TRUE(marks[1].second.isEqualTo(AcGePoint3d(500, 0, 0) + c.shift)) << "the outline point, shown moved";

    const std::vector<ArrowSeen> after = Arrows(*db_);
    ASSERT_EQ(after.size(), before + 3);
    for (std::size_t i = before; i < after.size(); ++i) EXPECT_TRUE(after[i].erased) << i;
  }
}

}  // namespace
}  // namespace fitting_test

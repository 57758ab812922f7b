// One description per run of a new row dimension, made in the form the dimension's run geometry
// asks for by its row style: a bubble beside the run (0), along the arc of a radial segment,
// with a leader from the run (3, 5) or along the row (2), at the side (4), or a line
// description (6); each placed by its own drag and linked to the dimension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units/SettingsAccess.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/entities/MoShBarArcDescription.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/entities/MoShBarSideDescription.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/description/commands/rowdimension/RowCreationTestSupport.h"

namespace run_description_forms_test {

class RunDescriptionForms : public row_creation_testing::RowCreationTest {};

enum class Form { kBubble, kArc, kLeader, kSide, kLine };

TEST_F(RunDescriptionForms, EachRunKindIsDraggedInItsForm) {
  const struct {
    const char* name;
    int style;
    bool fan;
    std::vector<std::wstring> script;
    Form form;
  } cases[] = {
      {"beside the run", 0, false, {L"750,-300", L"750,-500"}, Form::kBubble},
      {"leader along the row", 2, false, {L"750,-300", L"750,-500"}, Form::kLeader},
      {"leader from the run", 3, false, {L"750,-300", L"750,-500"}, Form::kLeader},
      {"at the side", 4, false, {L"750,-300", L"750,-500"}, Form::kSide},
      {"leader at the end", 5, false, {L"750,-300", L"750,-500"}, Form::kLeader},
      // Row style 6 then asks for the marked positions: none.
      {"line description", 6, false, {L"750,-300", L"750,-500", L""}, Form::kLine},
      // Last: the row becomes a fan, whose radial segment gets an arc dimension.
      {"along the arc", 0, true, {L"0,-300", L"0,-500", L"^C"}, Form::kArc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ed::input::resetInput();
    cadhost::win::clearRecordedMessageBoxes();
    if (c.fan) MakeFan();
    CurrentDataBarDraw()->rowStyle = c.style;
    for (const std::wstring& line : c.script) cadhost::ed::input::pushScriptLine(line);
    CRowDescCreator creator;
    EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    EXPECT_EQ(Prompts().front(), Message(c.fan ? 5628 : 5627));
    ASSERT_EQ(creator.madeDimensions().length(), 1);
    const AcDbObjectId dimensionId = creator.madeDimensions()[0];
    {
      OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
      ASSERT_TRUE(dimension);
      EXPECT_EQ(MoShBarArcDimension::cast(dimension.get()) != nullptr, c.fan);
    }
    const AcDbObjectIdArray descriptions = DescriptionsOf(dimensionId);
    ASSERT_EQ(descriptions.length(), 1);
    OpenedObject<MoShBarDescription> description(descriptions[0], AcDb::kForRead);
    ASSERT_TRUE(description);
    const bool arc = MoShBarArcDescription::cast(description.get()) != nullptr;
    const bool side = MoShBarSideDescription::cast(description.get()) != nullptr;
    const bool line = MoShBarLineDescription::cast(description.get()) != nullptr;
    EXPECT_EQ(arc, c.form == Form::kArc);
    EXPECT_EQ(side, c.form == Form::kSide);
    EXPECT_EQ(line, c.form == Form::kLine);
    if (!arc && !side && !line) {
      EXPECT_EQ(description->leaderTotal(), c.form == Form::kLeader ? 1 : 0);
    }
    EXPECT_TRUE(BoxTexts().empty());
    description.close();
    for (const AcDbObjectId& id : {descriptions[0], dimensionId}) {
      OpenedObject<AcDbEntity> made(id, AcDb::kForWrite);
      if (made) made->erase();
    }
  }
}

}  // namespace run_description_forms_test

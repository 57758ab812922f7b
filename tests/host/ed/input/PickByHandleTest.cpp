// A pick by handle reaches only what a pick on the screen can: a live entity of the current
// space. Any other handle (a table, a record, a dictionary, an entity of another space, an
// erased entity, a handle of nothing) selects nothing and says so.
#include "InputTestSupport.h"
#include "db/AcDbSymbolTables.h"

namespace {


class PickByHandleTest : public InputTest {
 protected:
  // A line appended to paper space.
  AcDbObjectId addToPaperSpace() {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db_->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    space->close();
    return id;
  }
  AcDbObjectId addErasedLine() {
    const AcDbObjectId id = addLine(0, 5, 10, 5);
    AcDbEntity* line = nullptr;
    EXPECT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(line->erase(), Acad::eOk);
    line->close();
    return id;
  }
};

TEST_F(PickByHandleTest, HandlesOfNoEntityOfTheSpaceSelectNothing) {
  const AcDbObjectId line = addLine(0, 0, 10, 0);
  struct Case {
    const char* what;
    std::wstring handle;
  };
  const Case cases[] = {
      {"the block table", db_->blockTableId().handle().text()},
      {"the layer table", db_->layerTableId().handle().text()},
      {"the named-object dictionary", db_->namedObjectsDictionaryId().handle().text()},
      {"the model space's block record", db_->modelSpaceId().handle().text()},
      {"layer 0", db_->layerZero().handle().text()},
      {"an entity of paper space", addToPaperSpace().handle().text()},
      {"an erased entity", addErasedLine().handle().text()},
      {"a handle of nothing", L"FFFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cadhost::ed::input::clearQueue();
    cadhost::ed::clearPrintedText();
    script({L"#" + c.handle, L""});
    SetGuard guard;
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, guard.set), RTERROR);
    EXPECT_TRUE(setIds(guard.set).empty());
    const std::wstring& printed = cadhost::ed::printedText();
    EXPECT_NE(printed.find(L"#" + c.handle + L" is not an entity of this space"), std::wstring::npos) << printed;
    EXPECT_NE(printed.find(L"0 found"), std::wstring::npos) << printed;

    cadhost::ed::input::clearQueue();
    script({L"#" + c.handle});
    ads_name picked = {0, 0};
    ads_point at = {0, 0, 0};
    EXPECT_EQ(acedEntSel(L"\nSelect object: ", picked, at), RTERROR) << "the single pick takes nothing either";
  }
  cadhost::ed::input::clearQueue();
  script({L"#{0}", L""}, {line});
  SetGuard guard;
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, guard.set), RTNORM);
  EXPECT_EQ(setIds(guard.set), std::vector<AcDbObjectId>{line}) << "an entity of the space is picked";
}

}  // namespace

// Extended data goes back and forth with undo and redo like the object's fields: setting,
// replacing and removing an application's data are each undone to what stood before.
#include "UndoTestSupport.h"
#include "db/AcDbRegAppTable.h"
#include "support/XDataChains.h"

namespace {

class XDataUndoTest : public UndoTest {
 protected:
  void SetUp() override {
    UndoTest::SetUp();
    ASSERT_EQ(acdbRegApp(L"MOSH"), Acad::eOk);
    ASSERT_EQ(acdbRegApp(L"OTHER"), Acad::eOk);
    probe_ = addProbe(1);
  }
  // One undo group that sets the chain (and the probe's value, which must follow along).
  void setInGroup(const Chain& chain, int value) {
    undo().beginGroup();
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, probe_, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(object->setXData(chain.get()), Acad::eOk);
    object->close();
    setValueOf(probe_, value);
    undo().endGroup();
  }

  AcDbObjectId probe_;
};

TEST_F(XDataUndoTest, EachChangeIsUndoneAndRedone) {
  const AcDbObjectId other = addProbe(2);
  const std::wstring handle = other.handle().text();
  setInGroup(Chain(acutBuildList(1001, L"MOSH", 1000, L"first", 1005, handle.c_str(), 0)), 2);
  setInGroup(Chain(acutBuildList(1001, L"OTHER", 1070, 7, 1001, L"MOSH", 1000, L"second", 0)), 3);
  setInGroup(Chain(acutBuildList(1001, L"MOSH", 0)), 4);

  const std::wstring none;
  const std::wstring first = L"1001 MOSH | 1000 first | 1005 " + handle;
  const std::wstring second = L"1001 MOSH | 1000 second | 1001 OTHER | 1070 7";
  const std::wstring removed = L"1001 OTHER | 1070 7";
  ASSERT_EQ(describeXData(probe_), removed);
  struct Step {
    bool isUndo;
    const std::wstring& xdata;
    int value;
  };
  const Step steps[] = {{true, second, 3}, {true, first, 2}, {true, none, 1},   {false, first, 2},
                        {false, second, 3}, {false, removed, 4}, {true, second, 3}};
  for (const Step& step : steps) {
    EXPECT_EQ(step.isUndo ? undo().undoGroups(1) : undo().redo(1), 1);
    EXPECT_EQ(describeXData(probe_), step.xdata);
    EXPECT_EQ(valueOf(probe_), step.value) << "the fields before the extended data are read as before";
  }
}

}  // namespace

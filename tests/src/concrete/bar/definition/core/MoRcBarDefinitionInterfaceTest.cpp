// The class interface of the bar definition: registration by its companion, the descriptor
// and kind test, the accessors and guarded setters, the bounded copy of the item key, and the
// walker over a block's entities.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "BarDefinitionFixture.h"
#include "common/base/ClassRegistration.h"
#include "concrete/bar/BlockEntityWalker.h"
#include "db/AcDbBlockTable.h"
#include "db/entities/AcDbLine.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"

namespace {

using bardef_test::BarDefinitionTest;
using bardef_test::BarRecipe;
using bardef_test::OpenBarDefinition;
using bardef_test::Vertices;

// Tests of this suite set values through the class interface and read them back. The registration
// test below stands outside it as a plain TEST, because it registers and removes the class itself.
class Interface : public BarDefinitionTest {};

TEST(BarDefinitionRegistration, CompanionRegistersTheClassWithItsValuesAndRemovesIt) {
  // Removes a registration left by an earlier test, so that the null descriptor below is a known
  // starting point.
  UnregisterClass<MoRcBarDefinition>();
  EXPECT_EQ(MoRcBarDefinition::desc(), nullptr);
  // An object can be built without a registered class, but cast() finds no descriptor to compare
  // with and answers null even for a genuine bar definition.
  MoRcBarDefinition unregistered;
  EXPECT_EQ(MoRcBarDefinition::cast(&unregistered), nullptr) << "no object is a bar definition";

  ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoShDrawingSetting", AcadApp::kOnLoadRequest, /*printit=*/true));
  ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcBarDefinition", AcadApp::kOnLoadRequest, /*printit=*/true));
  AcRxClass* cls = acrxFindClass(L"MoRcBarDefinition");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(MoRcBarDefinition::desc(), cls);
  EXPECT_STREQ(cls->parentName(), L"MoRcObject");
  // The parent's name is only text given at registration; this pointer shows that the class was
  // really linked into the hierarchy.
  ASSERT_NE(cls->myParent(), nullptr);
  // The maintenance number comes back through the argument; starting at -1 shows that the call
  // wrote it.
  int maintenance = -1;
  EXPECT_EQ(cls->dwgVersion(maintenance), 23);
  EXPECT_EQ(maintenance, 6);
  EXPECT_EQ(cls->proxyFlags(), 0);
  EXPECT_STREQ(cls->dxfName(), L"MORCBARDEFINITION");
  EXPECT_STREQ(cls->appName(), L"MoRcBarDefinition");
  AcRxObject* made = cls->create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), cls);
  EXPECT_EQ(MoRcBarDefinition::cast(made), made);
  EXPECT_EQ(MoRcBarDefinition::cast(nullptr), nullptr);
  // Deleted before the applications are unloaded, because the class descriptor of the object goes
  // away with them.
  delete made;

  cadhost::rx::unloadAllApps();
  EXPECT_EQ(acrxFindClass(L"MoRcBarDefinition"), nullptr);
  EXPECT_EQ(MoRcBarDefinition::desc(), nullptr);
}

// Leading blanks are skipped and reading stops at the first character that is not a digit, so "3a"
// gives 3. A key without a leading number gives 0, which the result alone cannot tell from a key
// of "0".
TEST_F(Interface, ItemNumberReadsTheLeadingDecimalInteger) {
  const struct {
    const wchar_t* key;
    int number;
  } cases[] = {{L"12", 12}, {L" 7", 7}, {L"3a", 3}, {L"", 0}, {L"-4", -4}, {L"x1", 0}};
  for (const auto& c : cases) {
    MoRcBarDefinition definition;
    ASSERT_EQ(definition.setItemKeyDirect(c.key), Acad::eOk);
    // A start value that no case expects, so an output left unwritten would show.
    int number = -99;
    definition.getItemNumber(number);
    EXPECT_EQ(number, c.number) << std::wstring(c.key).size();
    EXPECT_EQ(ItemNumberOf(&definition), c.number);
  }
}

// The capacity counts the terminating null: with 5, four characters of the 40 are copied and the
// result false reports the cut. A capacity of 0 or a null buffer is refused with false as well.
TEST_F(Interface, ItemKeyCopiesAreBoundedByTheCallersBuffer) {
  MoRcBarDefinition definition;
  const std::wstring longKey(40, L'9');  // longer than any fixed key buffer
  ASSERT_EQ(definition.setItemKeyDirect(longKey.c_str()), Acad::eOk);
  EXPECT_EQ(definition.itemKey(), longKey);

  wchar_t small[8];
  // The fill makes a stray write visible. The null goes to index 4, so index 5 is the first
  // element that must still hold the mark.
  std::wmemset(small, L'#', 8);
  EXPECT_FALSE(definition.copyItemKey(small, 5));
  EXPECT_STREQ(small, L"9999");
  EXPECT_EQ(small[5], L'#') << "nothing written past the capacity";

  wchar_t large[64];
  EXPECT_TRUE(definition.copyItemKey(large, 64));
  EXPECT_EQ(std::wstring(large), longKey);
  EXPECT_FALSE(definition.copyItemKey(large, 0));
  EXPECT_FALSE(definition.copyItemKey(nullptr, 10));
}

// The previous key is the one before the last real change. It goes from "" to the thirty ones and
// stays there when "2" is set a second time.
TEST_F(Interface, DirectKeyChangeKeepsThePreviousKeyOfAnyLength) {
  MoRcBarDefinition definition;
  const std::wstring first(30, L'1');
  definition.setItemKeyDirect(first.c_str());
  EXPECT_STREQ(definition.previousItemKey(), L"");
  definition.setItemKeyDirect(L"2");
  EXPECT_EQ(definition.previousItemKey(), first);
  definition.setItemKeyDirect(L"2");
  EXPECT_EQ(definition.previousItemKey(), first) << "an unchanged key keeps the previous one";
  // A null key is refused with an error number, and the current key stays as it was.
  EXPECT_EQ(definition.setItemKeyDirect(nullptr), 20092);
  EXPECT_STREQ(definition.itemKey(), L"2");
}

// The value is cut to its low byte and the setter returns what it stored, not its argument: 257 is
// 0x101 and gives 1, 256 is 0x100 and gives 0.
TEST_F(Interface, FlagSettersStoreTheLowByte) {
  MoRcBarDefinition definition;
  EXPECT_EQ(definition.setFlagByte(257), 1);
  EXPECT_EQ(definition.flagByte(), 1);
  EXPECT_FALSE(definition.isFlagByteClear());
  EXPECT_EQ(definition.setFlagByte(256), 0);
  EXPECT_TRUE(definition.isFlagByteClear());
  definition.setSecondFlag(0x102);
  EXPECT_EQ(definition.secondFlag(), 2);
}

// isVariable() is true when either the transient mark or the stored flag is set, while
// variableFlag() reads the stored flag alone.
TEST_F(Interface, VariableFlagsAndSmallAccessors) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  recipe.segmentRounding = 1;
  recipe.surplusMode = 3;
  auto definition = recipe.make();

  EXPECT_FALSE(definition->isVariable());
  definition->markVariable();
  EXPECT_TRUE(definition->isVariable());
  EXPECT_FALSE(definition->variableFlag());
  // The mark is cleared first, so the next true can only come from the flag that setVariable()
  // stores.
  definition->variableMark_ = 0;
  definition->setVariable();
  EXPECT_TRUE(definition->isVariable());

  Adesk::Int32 rounding = 0, surplus = 0;
  EXPECT_EQ(definition->getShortPair(&rounding, &surplus), 3);
  EXPECT_EQ(rounding, 1);
  EXPECT_EQ(surplus, 3);
  // This setter returns the mask it replaces, which lets a caller restore it later; setFlagByte
  // and setFirstDirectionValue return the new value instead.
  EXPECT_EQ(definition->setWarningMask(2), kAllWarnings);
  EXPECT_EQ(definition->setWarningMask(7), 2);

  definition->setShapeNumber(23);
  EXPECT_EQ(definition->shapeNumber(), 23);
  definition->setShapeCodeDirect(0);
  EXPECT_EQ(definition->shapeCode(), 0);
  EXPECT_EQ(definition->setFirstDirectionValue(2.5), 2.5);
  definition->setSecondDirection(AcGeVector3d::kXAxis);
  AcGeVector3d first, second;
  double firstValue = 0, secondValue = -1;
  // Each output may be null and is then skipped. The two calls together pass null for every output
  // once.
  definition->getDirections(&first, &second, &firstValue, nullptr);
  definition->getDirections(nullptr, nullptr, nullptr, &secondValue);
  EXPECT_EQ(second, AcGeVector3d::kXAxis);
  EXPECT_EQ(firstValue, 2.5);
  EXPECT_EQ(secondValue, 0.0);
  EXPECT_STREQ(definition->setThirdText(L"top"), L"top");
  EXPECT_STREQ(definition->thirdText(), L"top");

  BarEnd hooked(AcGeVector3d::kYAxis, 2, 5.0, 1.0, 40.0, 4.0);
  definition->setSecondEnd(hooked);
  BarEnd a, b;
  definition->getEnds(a, b);
  EXPECT_EQ(b.type, 2);
  EXPECT_EQ(a.type, 0);
}

TEST_F(Interface, ReverseVariantsTurnsTheListAndLeavesNoListAlone) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  auto definition = recipe.make();
  definition->reverseVariants();
  EXPECT_EQ(definition->variants(), nullptr);

  definition->giveVariants(3, /*step=*/1.0);
  // A pointer kept for comparison only; the definition still owns the variant. Finding it at the
  // front shows that the list is reordered and not rebuilt from copies.
  const BarVariant* last = (*definition->variants())[2].get();
  definition->reverseVariants();
  EXPECT_EQ((*definition->variants())[0].get(), last);
}

// The count goes up to the next multiple of four, so 5 gives 8 and 9 gives 12, while 0 stays 0.
TEST_F(Interface, TubeSideCountRoundsIsolinesUpToFour) {
  const struct {
    Adesk::Int16 isolines;
    int sides;
  } cases[] = {{0, 0}, {4, 4}, {5, 8}, {6, 8}, {8, 8}, {9, 12}};
  for (const auto& c : cases) {
    // The definition reads the isolines when it is constructed, so the drawing has to be set
    // first.
    ASSERT_EQ(db_->setIsolines(c.isolines), Acad::eOk);
    const MoRcBarDefinition definition;
    EXPECT_EQ(definition.tubeSideCount(), c.sides) << c.isolines;
  }
}

// Five vertices have four gaps, but the arc starting at vertex 1 runs over vertices 1 to 3 and
// counts as one segment: 0-1, the arc, 3-4. Without vertices the count is 0, not -1.
TEST_F(Interface, SegmentCountCountsAnArcOnce) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}, {150, 50, 0}, {100, 100, 0}, {0, 100, 0}});
  recipe.vertices.at(1)->arcStart = Adesk::kTrue;
  EXPECT_EQ(recipe.make()->segmentCount(), 3);
  EXPECT_EQ(MoRcBarDefinition().segmentCount(), 0);
}

// ---- the block walker ----

class Walker : public BarDefinitionTest {
 protected:
  // Appends a line to model space and answers its id.
  AcDbObjectId addLine(double x) {
    AcDbBlockTable* table = nullptr;
    // EXPECT is used throughout this helper because the ASSERT macros need a function that returns
    // void.
    EXPECT_EQ(db_->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
    table->close();
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x, 1, 0));
    EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    // Once appended, the line belongs to the database: it is closed, not deleted.
    line->close();
    space->close();
    return id;
  }
};

// A block that is not found raises no exception. The walker reports done() at once, so a usual
// loop has no pass, and step() may still be called.
TEST_F(Walker, MissingBlockGivesAnInvalidWalker) {
  BlockEntityWalker walker(L"NoSuchBlock");
  EXPECT_FALSE(walker.isValid());
  EXPECT_TRUE(walker.done());
  AcDbObjectId id;
  EXPECT_EQ(walker.entityId(id, /*stepAfter=*/true), 11);
  walker.step();
}

TEST_F(Walker, WalksModelSpaceSkippingErasedEntitiesAndClosesTheRecord) {
  const AcDbObjectId first = addLine(0);
  const AcDbObjectId erased = addLine(1);
  const AcDbObjectId last = addLine(2);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, erased, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(object->erase(), Acad::eOk);
  object->close();

  std::vector<AcDbObjectId> seen;
  {
    // Without a block name the walker takes model space, where addLine puts its lines.
    BlockEntityWalker walker;
    ASSERT_TRUE(walker.isValid());
    while (!walker.done()) {
      AcDbObjectId id;
      // Reading with stepAfter also moves on to the next entity, so the loop needs no step() of
      // its own.
      ASSERT_EQ(walker.entityId(id, /*stepAfter=*/true), Acad::eOk);
      seen.push_back(id);
    }
    AcDbObjectId id;
    // At the end a read fails even when no step is asked for.
    EXPECT_EQ(walker.entityId(id, /*stepAfter=*/false), 11);
  }
  EXPECT_EQ(seen, (std::vector<AcDbObjectId>{first, last}));
}

TEST_F(Walker, CloseEndsTheWalk) {
  // Needs one entity: in an empty space the walk would be done before close() is called.
  addLine(0);
  BlockEntityWalker walker(L"*Model_Space");
  ASSERT_FALSE(walker.done());
  walker.close();
  EXPECT_FALSE(walker.isValid());
  EXPECT_TRUE(walker.done());
  // A second close() has to be harmless.
  walker.close();
}

}  // namespace

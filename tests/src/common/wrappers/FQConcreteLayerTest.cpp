// FQConcreteLayer: binding of the layer-standard module all or nothing, layers made or found in
// the working database by kind and keyword, keywords and colours of the standard, and the lock
// lifted and restored around a write.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "WrappersTestSupport.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/DbHostChecks.h"

namespace {

using wrappers_testing::StandIn;

constexpr const wchar_t* kLayers = L"MoRcLayerManager.arx";

// Works on its own copy of the table. The lambda is generic because the slots are pointers to
// functions of differing types.
int boundCount(const FQConcreteLayer& layers) {
  LayerProcedureTable table = layers.procedures();
  int bound = 0;
  table.forEachSlot([&](const char*, auto* slot) { bound += slot != nullptr ? 1 : 0; });
  return bound;
}

// Values copied out of a layer record, so they can be compared after the record is closed. The
// defaults are also the answer when the open fails; the empty name marks that case.
struct LayerState {
  std::wstring name;
  Adesk::Int16 colour = 0;
  bool locked = false;
};

LayerState layerState(AcDbObjectId id) {
  LayerState state;
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return state;
  layer->getName(state.name);
  state.colour = layer->colorIndex();
  state.locked = layer->isLocked();
  layer->close();
  return state;
}

// Answers -1 when the table cannot be opened, which no real count can equal. A new database
// already counts 1, for layer "0".
int layerCount(AcDbDatabase& database) {
  AcDbLayerTable* table = nullptr;
  if (database.getLayerTable(table) != Acad::eOk) return -1;
  AcDbLayerTableIterator* iterator = nullptr;
  table->newIterator(iterator);
  int count = 0;
  for (; !iterator->done(); iterator->step()) ++count;
  // The iterator belongs to the caller and goes before the table it walks is closed.
  delete iterator;
  table->close();
  return count;
}

class FQConcreteLayerTest : public wrappers_testing::HostRecordsTest {
 protected:
  // The standard is reset first and the calls cleared after it, so a test starts with no active
  // kind and an empty call list. KindZeroTakesTheKindSetActive depends on both.
  void SetUp() override {
    HostRecordsTest::SetUp();
    layers_.call<void()>("StandInResetStandard");
    layers_.clearCalls();
    cadhost::db::resetHostChecks();
    acdbHostApplicationServices()->setWorkingDatabase(&database_);
  }
  void TearDown() override {
    // Every layer and table the module opened was closed, and only as the open allowed.
    EXPECT_EQ(cadhost::db::openObjectCount(&database_), 0);
    EXPECT_TRUE(cadhost::db::violations().empty());
    // The host must let go of database_ before the fixture destroys it.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    HostRecordsTest::TearDown();
  }

  // Needs the module complete, so a test calls this before it hides an export. The layer is closed
  // again here, otherwise TearDown would count it as open.
  AcDbObjectId lockedLayer(const wchar_t* name) {
    const AcDbObjectId id = FQConcreteLayer().makeConcreteLayer(name, 11);
    AcDbLayerTableRecord* layer = nullptr;
    EXPECT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
    layer->setIsLocked(true);
    layer->close();
    return id;
  }

  StandIn layers_{kLayers};
  AcDbDatabase database_;
};

TEST_F(FQConcreteLayerTest, MissingModuleAnswersTheNullIdAfterOneMessage) {
  cadhost::win::hideModule(kLayers);
  FQConcreteLayer layers;
  EXPECT_FALSE(layers.isBound());
  EXPECT_EQ(layers.module(), nullptr);
  // Called before the messages are counted, so the single message also proves that using an
  // unbound wrapper reports nothing more.
  EXPECT_TRUE(layers.makeConcreteLayer(L"RC_TEXT", 11).isNull());
  expectOneUnableToFind(kLayers);
  EXPECT_EQ(layerCount(database_), 1);  // only "0"
}

TEST_F(FQConcreteLayerTest, MissingProcedureLeavesNothingBound) {
  for (const char* missing : {"DeleteConcreteLayer", "MakeConcreteLayer", "CheckLockLayer", "ReadUserLayer"}) {
    SCOPED_TRACE(missing);
    // Undoes the previous round's hiding, so that exactly one procedure is missing each time.
    cadhost::win::resetScriptsAndRecords();
    cadhost::win::hideExport(kLayers, missing);
    // Compared as a difference, because the fixture uses the same module. The equal count below is
    // read while the wrapper still lives, so the failed binding itself gave the module back.
    const int heldBefore = cadhost::win::moduleRefCount(kLayers);
    FQConcreteLayer layers;
    // Widens the name character by character, which is enough for plain ASCII procedure names.
    expectOneUnableToFind(std::wstring(missing, missing + std::strlen(missing)));
    EXPECT_EQ(boundCount(layers), 0);
    EXPECT_EQ(layers.module(), nullptr);
    EXPECT_EQ(cadhost::win::moduleRefCount(kLayers), heldBefore);
    layers_.clearCalls();
    EXPECT_TRUE(layers.makeConcreteLayer(L"RC_TEXT", 11).isNull());
    EXPECT_FALSE(layers.setActKeyWord(11));
    EXPECT_TRUE(layers_.calls().empty());
  }
}

TEST_F(FQConcreteLayerTest, AllPresentBindsEveryProcedureAndReleasesTheModule) {
  const int heldBefore = cadhost::win::moduleRefCount(kLayers);
  {
    FQConcreteLayer layers;
    EXPECT_TRUE(layers.isBound());
    // Covers every slot of the table, so this number changes when a procedure is added or removed.
    EXPECT_EQ(boundCount(layers), 44);
    EXPECT_EQ(cadhost::win::moduleRefCount(kLayers), heldBefore + 1);
  }
  EXPECT_EQ(cadhost::win::moduleRefCount(kLayers), heldBefore);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

// The kinds the system passes; a keyword, an empty name and the layer name itself all lead to
// the kind's layer, made once with the standard's colour and found afterwards.
TEST_F(FQConcreteLayerTest, MakesOrFindsTheLayerOfAKind) {
  struct Case {
    const wchar_t* name;
    Adesk::Int16 kind;
    const wchar_t* layer;
    Adesk::Int16 colour;
  };
  // A null name works like an empty one: kind 14 alone gives RC_ZNACKA_REZU. Case is ignored on
  // input, and the layer gets the standard's spelling. A layer can have a colour of its own within
  // a kind: RC_ODKAZ has 1 and RC_ODKAZ_SIT has 21, both under kind 8.
  const Case cases[] = {
      {L"POZICE", 7, L"RC_POZICE", 2},        {L"", 8, L"RC_ODKAZ", 1},
      {L"rc_odkaz_sit", 8, L"RC_ODKAZ_SIT", 21}, {L"TEXT", 11, L"RC_TEXT", 3},
      {nullptr, 14, L"RC_ZNACKA_REZU", 6},    {L"POPIS", 17, L"RC_POPIS_REZU", 5},
      {L"Moje hladina", 11, L"Moje hladina", 3},  // a name of the user's own: the group colour
  };
  const FQConcreteLayer layers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    const AcDbObjectId id = layers.makeConcreteLayer(c.name, c.kind);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), &database_);
    const LayerState state = layerState(id);
    EXPECT_EQ(state.name, c.layer);
    EXPECT_EQ(state.colour, c.colour);
    EXPECT_EQ(layers.makeConcreteLayer(c.layer, c.kind), id);  // found, not made again
  }
  // Layer "0" plus one for each of the seven cases; the repeated calls added none.
  EXPECT_EQ(layerCount(database_), 1 + 7);
}

TEST_F(FQConcreteLayerTest, KindZeroTakesTheKindSetActive) {
  const FQConcreteLayer layers;
  EXPECT_TRUE(layers.makeConcreteLayer(L"TEXT", 0).isNull());  // no kind chosen yet
  EXPECT_FALSE(layers.setActKeyWord(99));
  ASSERT_TRUE(layers.setActKeyWord(12));
  const AcDbObjectId id = layers.makeConcreteLayer(L"", 0);
  EXPECT_EQ(layerState(id).name, L"RC_KOTA_RADY");
  // The refused calls are listed too: a bound wrapper passes them on and the module decides. The
  // third argument, 0, is not given by the test.
  EXPECT_EQ(layers_.calls(), (std::vector<std::wstring>{L"MakeConcreteLayer(TEXT, 0, 0)", L"SetActKeyWord(99)",
                                                        L"SetActKeyWord(12)", L"MakeConcreteLayer(, 0, 0)"}));
}

TEST_F(FQConcreteLayerTest, NoLayerWithoutAKindADrawingOrAValidName) {
  const FQConcreteLayer layers;
  EXPECT_TRUE(layers.makeConcreteLayer(L"TEXT", 99).isNull());
  EXPECT_TRUE(layers.makeConcreteLayer(L"bad|name", 11).isNull());
  // layerCount still works after this, since it is handed the database directly.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_TRUE(layers.makeConcreteLayer(L"TEXT", 11).isNull());
  EXPECT_EQ(layerCount(database_), 1);
}

// The keyword is the layer name without its "RC_" prefix, and it is found only under the layer's
// own kind. A failed search leaves the buffer as it was.
TEST_F(FQConcreteLayerTest, KeywordOfALayerNameIsCopiedWithinTheBuffer) {
  const FQConcreteLayer layers;
  wchar_t keyword[FQConcreteLayer::kNameCapacity] = L"kept";
  EXPECT_FALSE(layers.getKeyWordUser(L"RC_TEXT", 8, keyword, FQConcreteLayer::kNameCapacity));  // other kind
  EXPECT_FALSE(layers.getKeyWordUser(L"Moje hladina", 11, keyword, FQConcreteLayer::kNameCapacity));
  EXPECT_STREQ(keyword, L"kept");
  EXPECT_TRUE(layers.getKeyWordUser(L"rc_odkaz_sit", 8, keyword, FQConcreteLayer::kNameCapacity));
  EXPECT_STREQ(keyword, L"ODKAZ_SIT");

  // The array is larger than the capacity of 4 passed below, so a write past the limit would show.
  // Three characters and the terminator fit, giving "ODK"; index 4 keeps its x, and the shortened
  // copy still counts as success.
  wchar_t small[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
  EXPECT_TRUE(layers.getKeyWordUser(L"RC_ODKAZ_SIT", 8, small, 4));
  EXPECT_STREQ(small, L"ODK");
  EXPECT_EQ(small[4], L'x');
}

// Global because the callback receives only the name and has no argument for a context. Clear it
// before each call, as collectName only appends.
std::vector<std::wstring> gDelivered;
void collectName(const wchar_t* name) { gDelivered.emplace_back(name); }

TEST_F(FQConcreteLayerTest, LayerNamesOfAKindAreDeliveredInOrder) {
  const FQConcreteLayer layers;
  gDelivered.clear();
  EXPECT_TRUE(layers.getKeyWordLayers(collectName, 8));
  EXPECT_EQ(gDelivered, (std::vector<std::wstring>{L"RC_ODKAZ", L"RC_ODKAZ_SIT"}));
  gDelivered.clear();
  EXPECT_FALSE(layers.getKeyWordLayers(collectName, 99));
  EXPECT_TRUE(gDelivered.empty());
}

TEST_F(FQConcreteLayerTest, ColoursOfNamesAndGroups) {
  const FQConcreteLayer layers;
  // A name known to the standard has its own colour, 42. An unknown name falls back to the colour
  // of its group, 2 for kind 7, and an unknown kind gives 7.
  EXPECT_EQ(layers.findColorUser(nullptr, L"RC_POZICE_SIT", 7), 42);
  EXPECT_EQ(layers.findColorUser(nullptr, L"Moje hladina", 7), 2);
  EXPECT_EQ(layers.findColorUser(nullptr, L"RC_POZICE", 99), 7);
  Adesk::Int32 colour = -1;
  EXPECT_TRUE(layers.groupColour(12, &colour));
  EXPECT_EQ(colour, 4);
  // Set back to -1 to show that a failed query does not write the result.
  colour = -1;
  EXPECT_FALSE(layers.groupColour(99, &colour));
  EXPECT_EQ(colour, -1);
}

// Mode 1 unlocks the layer and stores in state whether it was locked; mode 0 locks it again only
// if state says so. Both calls of a pair must therefore share the same state variable.
TEST_F(FQConcreteLayerTest, CheckLockLayerUnlocksAndRestores) {
  const AcDbObjectId id = lockedLayer(L"TEXT");
  Adesk::Int32 state = -1;
  CheckLockLayer(&database_, &id, 1, &state);
  EXPECT_FALSE(layerState(id).locked);
  EXPECT_EQ(state, 1);
  CheckLockLayer(&database_, &id, 0, &state);
  EXPECT_TRUE(layerState(id).locked);

  // A layer that was not locked stays unlocked after the pair.
  const AcDbObjectId open = FQConcreteLayer().makeConcreteLayer(L"POZICE", 7);
  state = -1;
  CheckLockLayer(&database_, &open, 1, &state);
  EXPECT_EQ(state, 0);
  CheckLockLayer(&database_, &open, 0, &state);
  EXPECT_FALSE(layerState(open).locked);

  // Mode 0 with a null id (nothing was unlocked) does nothing.
  const AcDbObjectId none;
  // With state at 1 a lock would be due, so it is the null id that makes the call do nothing.
  state = 1;
  CheckLockLayer(&database_, &none, 0, &state);
  EXPECT_TRUE(layerState(id).locked);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(FQConcreteLayerTest, CheckLockLayerWithoutTheModuleKeepsTheLock) {
  const AcDbObjectId id = lockedLayer(L"TEXT");
  // Hidden only after the layer exists, because FQConcreteLayer binds nothing when one procedure
  // is missing.
  cadhost::win::hideExport(kLayers, "CheckLockLayer");
  Adesk::Int32 state = -1;
  CheckLockLayer(&database_, &id, 1, &state);
  EXPECT_TRUE(layerState(id).locked);
  EXPECT_EQ(state, -1);
  expectOneUnableToFind(L"CheckLockLayer");
}

}  // namespace

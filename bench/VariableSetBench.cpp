// The length of a variable-length bar set, as a description showing mask code 8 of one of its
// members asks for it: the base walks model space, every formwork's placed bars and every
// member each time (nothing is kept between two calls). A drawing of 200 formworks with 50
// placed bars each, over 10 members of one base. Placed bars per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/base/MoFqEntity.h"
#include "common/base/MoFqObject.h"
#include "common/base/MoRcEntity.h"
#include "common/base/MoRcObject.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/owner/MoRcOwner.h"
#include "db/AcDbDatabase.h"
#include "rx/AcRxClass.h"
#include "support/KeptUntilExit.h"

namespace {

// With 50 bars on each of 200 formworks, one length call has 10 000 placed bars to go through. The
// item count of the benchmark is built from the same two constants, so it follows when they
// change.
constexpr int kFormworks = 200;
constexpr int kBarsPerFormwork = 50;
constexpr int kMembers = 10;

// The classes of the drawing, registered as their companion applications register them.
void registerClasses() {
  // The static initialiser runs the registration once per process, however often the function is
  // called. acrxBuildClassHierarchy comes after the last rxInit because it links the classes
  // registered up to then; a class added here belongs above it.
  static const bool registered = [] {
    MoFqObject::rxInit();
    MoRcObject::rxInit();
    MoFqEntity::rxInit();
    MoRcEntity::rxInit();
    MoRcFormwork::rxInit();
    MoRcOwner::rxInit();
    MoRcFormworkCut::rxInit();
    MoRcBarItemsDef::rxInit();
    MoRcBarYardItemsDef::rxInit();
    MoRcBarDefinition::rxInit();
    MoRcBarYardDefinition::rxInit();
    MoRcBarBaseDefinition::rxInit();
    MoRcBarReference::rxInit();
    MoRcBarRowReference::rxInit();
    acrxBuildClassHierarchy();
    return true;
  }();
  benchmark::DoNotOptimize(registered);
}

// Callers go on with the returned id alone and reopen the entity through it when they need to
// change it.
AcDbObjectId AppendToModelSpace(AcDbDatabase& db, AcDbEntity* entity) {
  AcDbObjectId id;
  AppendToBlock(&db, L"*Model_Space", entity, id, /*ownEntity=*/true);
  return id;
}

// A straight member of `length` filed under `number`.
AcDbObjectId FileMember(AcDbDatabase& db, int number, double length) {
  MoRcBarVertexArray vertices;
  // Two vertices on the X axis make the bar: a length of 1000 gives (0,0,0) and (1000,0,0).
  for (double x : {0.0, length}) {
    vertices.append(new MoRcBarVertex(AcGePoint3d(x, 0.0, 0.0), AcGeVector3d::kIdentity, 0.0, false, false, 0.0, 0.0));
  }
  const std::wstring key = std::to_wstring(number);
  auto* member = new MoRcBarYardDefinition(&vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(),
                                           AcGeVector3d(), nullptr, nullptr, 0.0, 0.0, 12.0, L"B500,S220", 0.001, 5.0,
                                           5.0, key.c_str(), 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"Y;1",
                                           4.0, 7.0);
  member->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  YardItemNumberList numbers(&db);
  AcDbObjectId entry;
  numbers.addDefinition(member, entry);
  // The id is read after the member has been filed and before close, since the pointer must not be
  // used once the object is closed.
  const AcDbObjectId id = member->objectId();
  member->close();
  return id;
}

// The base id belongs to this database and means nothing without it, so the two are kept together.
struct SetDrawing {
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId base;
};

// Builds the drawing on the first call and returns the same one afterwards. The classes are
// registered before the first object is created, and the new database is made the working one
// before anything is filed in it.
SetDrawing& setDrawing() {
  static SetDrawing& drawing = rebar::bench::keptUntilExit<SetDrawing>([] {
    registerClasses();
    SetDrawing made;
    made.db = std::make_unique<AcDbDatabase>();
    AcDbDatabase& db = *made.db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    // The base gets no vertices of its own. Its number "1" is also that of the first member, but
    // the base is filed through ItemNumberList and the members through YardItemNumberList.
    auto* base = new MoRcBarBaseDefinition(nullptr, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(),
                                           AcGeVector3d(), nullptr, nullptr, 0.0, 0.0, 12.0, L"B500,S220", 0.001, 5.0,
                                           5.0, L"1", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"B;1", 4.0, 7.0);
    ItemNumberList numbers(&db);
    AcDbObjectId entry;
    numbers.addDefinition(base, entry);
    made.base = base->objectId();
    AcDbObjectId members[kMembers];
    for (int m = 0; m < kMembers; ++m) {
      // Numbers run from 1 to 10 and lengths from 1000 to 1900 in steps of 100. The base stays
      // open through this loop because each member is added to it.
      members[m] = FileMember(db, m + 1, 1000.0 + 100.0 * m);
      base->addYardId(members[m], 0);
    }
    base->close();
    for (int f = 0; f < kFormworks; ++f) {
      auto* formwork = new MoRcFormwork();
      // The value cycles 1, 2, 3 over the formworks: f = 4 gives 2.
      formwork->setValue41(1.0 + f % 3);
      const AcDbObjectId formworkId = AppendToModelSpace(db, formwork);
      auto* cut = new MoRcFormworkCut();
      cut->setFormworkId(formworkId);
      const AcDbObjectId cutId = AppendToModelSpace(db, cut);
      {
        // The link is made in both directions: the cut already holds the formwork's id, and here
        // the formwork receives the cut's.
        OpenedObject<MoRcFormwork> opened(formworkId, AcDb::kForWrite);
        opened->addCutById(cutId, /*hidden=*/false);
      }
      for (int b = 0; b < kBarsPerFormwork; ++b) {
        // Shifting by f starts each formwork at another member: f = 3, b = 9 gives member 2. Every
        // formwork still has 5 bars of each member, so each member is placed 1000 times in all.
        const AcDbObjectId bar = AppendToModelSpace(
            db, new MoRcBarReference(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                     AcGeVector3d::kZAxis, cutId, members[(f + b) % kMembers], nullptr, 1.0));
        OpenedObject<MoRcFormworkCut> opened(cutId, AcDb::kForWrite);
        opened->appendBarReference(bar);
      }
    }
    return made;
  }());
  return drawing;
}

void SetLengthOverFormworks(benchmark::State& state) {
  SetDrawing& drawing = setDrawing();
  // Set on every run, as setDrawing does it only while building and other code may have changed
  // the working database since.
  acdbHostApplicationServices()->setWorkingDatabase(drawing.db.get());
  {
    OpenedObject<MoRcBarBaseDefinition> base(drawing.base, AcDb::kForRead);
    // Written as a negated comparison so that a NaN length is rejected as well as zero or a
    // negative one.
    if (!base || !(base->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0) > 0.0)) {
      state.SkipWithError("the set has no length: the drawing was not built");
      return;
    }
  }
  for (auto _ : state) {
    // Opening the base is part of the measured time. The pointer needs no test here because the
    // check above has already opened the same id.
    OpenedObject<MoRcBarBaseDefinition> base(drawing.base, AcDb::kForRead);
    benchmark::DoNotOptimize(base->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0));
  }
  // Each iteration counts as 200 * 50 = 10 000 items, which the library turns into a rate per
  // second.
  state.SetItemsProcessed(state.iterations() * kFormworks * kBarsPerFormwork);
}
BENCHMARK(SetLengthOverFormworks)->Unit(benchmark::kMillisecond);

}  // namespace

// cachedCast answers as dynamic_cast does, also from its cache (the second cast of a type)
// and for casts that move the pointer (a base that is not the first one).
#include <gtest/gtest.h>

#include <memory>

#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/CachedCast.h"
#include "db/entities/AcDbEntities.h"

namespace {

using cadhost::db::detail::cachedCast;

struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
// The object part lies behind another base: casts to and from it move the pointer.
class TaggedLine : public Tagged, public AcDbLine {};

template <typename To>
void expectSameAsDynamicCast(AcDbObject* object) {
  for (int round = 0; round < 2; ++round) {  // the second round is answered from the cache
    EXPECT_EQ(cachedCast<To>(object), dynamic_cast<To*>(object)) << typeid(*object).name() << " round " << round;
    const AcDbObject* constant = object;
    EXPECT_EQ(cachedCast<const To>(constant), dynamic_cast<const To*>(constant));
  }
}

TEST(CachedCastTest, AnswersAsDynamicCast) {
  std::unique_ptr<AcDbObject> objects[] = {
      std::make_unique<AcDbLine>(), std::make_unique<AcDbCircle>(), std::make_unique<AcDbDictionary>(),
      std::make_unique<AcDbLayerTableRecord>(), std::make_unique<AcDbLayerTable>(), std::make_unique<TaggedLine>()};
  for (const auto& object : objects) {
    expectSameAsDynamicCast<AcDbEntity>(object.get());
    expectSameAsDynamicCast<AcDbCurve>(object.get());
    expectSameAsDynamicCast<AcDbSymbolTable>(object.get());
    expectSameAsDynamicCast<AcDbSymbolTableRecord>(object.get());
    expectSameAsDynamicCast<Tagged>(object.get());
  }
  EXPECT_EQ(cachedCast<AcDbEntity>(static_cast<AcDbObject*>(nullptr)), nullptr);

  TaggedLine line;
  Tagged* tagged = cachedCast<Tagged>(static_cast<AcDbObject*>(&line));
  ASSERT_NE(tagged, nullptr);
  EXPECT_EQ(tagged->tag, 7);
  EXPECT_EQ(cachedCast<AcDbLine>(tagged), &line) << "from the other base back to the object";
}

// One cache serves pointers of different static types to the same kind of object, although
// those pointers lie at different addresses within it.
TEST(CachedCastTest, OneCacheServesPointersOfEveryStaticType) {
  cadhost::db::detail::CastCache<AcDbLine> cache;
  TaggedLine line;
  AcDbObject* asObject = &line;
  Tagged* asTagged = &line;
  ASSERT_NE(static_cast<void*>(asObject), static_cast<void*>(asTagged));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(cache.cast(asObject), &line);
    EXPECT_EQ(cache.cast(asTagged), &line);
  }
}

}  // namespace

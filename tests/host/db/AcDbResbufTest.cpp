// Result-buffer chains and entity names.
#include "DbTestSupport.h"
#include "base/AcDbResbuf.h"

namespace {

// Checks that a variadic argument list becomes a linked chain with one node per type code, that a
// new node starts empty, and that an object id survives the trip to an ads_name and back. The
// tests release the chains they build.
class ResbufTest : public DbTest {};

TEST_F(ResbufTest, BuildListTypesEachValue) {
  ads_point point = {1.0, 2.0, 3.0};
  // RTLB, RTLE and RTT carry no value, so the argument after each is read as the next type code.
  // The final 0 ends the list, which leaves nine nodes.
  resbuf* chain = acutBuildList(RTLB, RTSHORT, 12, RTSTR, L"text", RT3DPOINT, point, RTREAL, 2.5, RTLE,
                                AcDb::kDxfRegAppName, L"MORC_CUTVIEW_ELEM", 1005, L"2AF", RTT, 0);
  ASSERT_NE(chain, nullptr);
  std::vector<int> types;
  for (resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) types.push_back(rb->restype);
  EXPECT_EQ(types, (std::vector<int>{RTLB, RTSHORT, RTSTR, RT3DPOINT, RTREAL, RTLE, 1001, 1005, RTT}));
  EXPECT_EQ(chain->rbnext->resval.rint, 12);
  EXPECT_STREQ(chain->rbnext->rbnext->resval.rstring, L"text");
  EXPECT_EQ(chain->rbnext->rbnext->rbnext->resval.rpoint[2], 3.0);
  EXPECT_EQ(chain->rbnext->rbnext->rbnext->rbnext->resval.rreal, 2.5);
  EXPECT_EQ(acutRelRb(chain), RTNORM);

  // Here 1 is the value of RTSHORT, so 200 is read as a type code. The whole list is refused,
  // which leaves no partial chain to release.
  EXPECT_EQ(acutBuildList(RTSHORT, 1, 200, 0), nullptr) << "a group code without a value type";
}

TEST_F(ResbufTest, NewRbIsZeroed) {
  resbuf* rb = acutNewRb(RTSTR);
  EXPECT_EQ(rb->restype, RTSTR);
  EXPECT_EQ(rb->rbnext, nullptr);
  EXPECT_EQ(rb->resval.rstring, nullptr);
  acutRelRb(rb);
}

TEST_F(ResbufTest, AdsNameAndIdRefertoTheSameObject) {
  const AcDbObjectId id = addEntity();
  ads_name name = {0, 0};
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(acdbGetObjectId(back, name), Acad::eOk);
  EXPECT_EQ(back, id);

  ads_name zero = {0, 0};
  EXPECT_EQ(acdbGetObjectId(back, zero), Acad::eOk);
  EXPECT_TRUE(back.isNull());
  const Adesk::Int64 local = 0;
  // The address of a live local is nonzero but belongs to no database object, so this name takes a
  // different path from the zero name above.
  ads_name bogus = {static_cast<Adesk::Int64>(reinterpret_cast<std::uintptr_t>(&local)), 0};
  EXPECT_EQ(acdbGetObjectId(back, bogus), Acad::eInvalidInput);
  EXPECT_TRUE(back.isNull());
}

}  // namespace

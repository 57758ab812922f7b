// The markers' class registration by their companion, and their records: nothing of their own
// is filed, so a marker read back lies at the origin with the default values.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>

#include "MarkersFixture.h"
#include "concrete/bar/markers/MoLwArrow.h"
#include "concrete/bar/markers/MoLwCross.h"
#include "db/filer/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"

namespace {

using markers_test::MarkerDrawing;

// Checks the class table first and the filing second, with the companion loaded once for the whole
// suite by the base fixture. The filing test writes a marker whose values differ from the
// defaults, compares its bytes with those of a default marker, then reads the same filer back into
// a fresh object.
class MarkerClasses : public MarkerDrawing {};

TEST_F(MarkerClasses, CompanionRegistersBothMarkersBelowThePlatformEntity) {
  const struct {
    const wchar_t* name;
    const wchar_t* dxfName;
  } cases[] = {{L"MoLwArrow", L"MOLWARROW"}, {L"MoLwCross", L"MOLWCROSS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
    const AcRxClass* found = acrxFindClass(c.name);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->myParent(), nullptr);
    EXPECT_STREQ(found->myParent()->name(), L"AcDbEntity");
    EXPECT_STREQ(found->dxfName(), c.dxfName);
    EXPECT_STREQ(found->appName(), c.name);
    // Starts at -1 so that the 0 checked below must have been written by dwgVersion().
    int maintenance = -1;
    EXPECT_EQ(found->dwgVersion(maintenance), 23);
    EXPECT_EQ(maintenance, 0);
    EXPECT_EQ(found->proxyFlags(), 0);
    // create() hands over an object that belongs to no database, so the test owns it and has to
    // delete it.
    std::unique_ptr<AcRxObject> made(found->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), found);
  }
  EXPECT_EQ(MoLwArrow::desc(), acrxFindClass(L"MoLwArrow"));
  EXPECT_EQ(MoLwCross::desc(), acrxFindClass(L"MoLwCross"));
}

TEST_F(MarkerClasses, RecordsCarryNothingOfTheMarkersOwn) {
  // Saving and copying use different filer types, and neither may carry marker values.
  for (const AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kCopyFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    // No argument equals its default (origin, origin, Z axis, 0.0, 7, 0), so filing any one of
    // them would change the bytes. Kind 2 also keeps the angle 1.0, where kind 3 would replace it
    // by the direction between the points.
    MoLwArrow arrow(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6), AcGeVector3d::kXAxis, 1.0, 3, 2);
    DwgMemoryFiler arrowFiler(type);
    ASSERT_EQ(arrow.dwgOutFields(&arrowFiler), Acad::eOk);
    DwgMemoryFiler defaultArrowFiler(type);
    MoLwArrow().dwgOutFields(&defaultArrowFiler);
    // The comparison is with a default arrow and not with an empty record, so whatever the base
    // classes write is allowed for.
    EXPECT_EQ(arrowFiler.bytes(), defaultArrowFiler.bytes());
    // Writing leaves the filer at its end; reading has to start from the beginning.
    arrowFiler.rewind();
    MoLwArrow arrowRead;
    ASSERT_EQ(arrowRead.dwgInFields(&arrowFiler), Acad::eOk);
    EXPECT_EQ(arrowRead.position(), AcGePoint3d::kOrigin);
    EXPECT_EQ(arrowRead.secondPoint(), AcGePoint3d::kOrigin);
    EXPECT_EQ(arrowRead.normal(), AcGeVector3d::kZAxis);
    EXPECT_EQ(arrowRead.angle(), 0.0);
    EXPECT_EQ(arrowRead.colour(), 7);
    EXPECT_EQ(arrowRead.kind(), 0);

    MoLwCross cross(AcGePoint3d(1, 2, 3), AcGeVector3d::kXAxis, 3, true);
    DwgMemoryFiler crossFiler(type);
    ASSERT_EQ(cross.dwgOutFields(&crossFiler), Acad::eOk);
    DwgMemoryFiler defaultCrossFiler(type);
    MoLwCross().dwgOutFields(&defaultCrossFiler);
    EXPECT_EQ(crossFiler.bytes(), defaultCrossFiler.bytes());
    crossFiler.rewind();
    MoLwCross crossRead;
    ASSERT_EQ(crossRead.dwgInFields(&crossFiler), Acad::eOk);
    EXPECT_EQ(crossRead.position(), AcGePoint3d::kOrigin);
    EXPECT_EQ(crossRead.normal(), AcGeVector3d::kZAxis);
    EXPECT_EQ(crossRead.colour(), 7);
    EXPECT_FALSE(crossRead.isRotated());
  }
}

}  // namespace

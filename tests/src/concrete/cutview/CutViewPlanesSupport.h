// Shared pieces of the cut-plane and bar-cut tests: a concrete drawing with drawing units equal
// to definition units and clean host records, formwork cuts standing across X (the view's
// sections) listed by their formwork, straight bars along X owned by them, the view's planes,
// and the lists and flags of views, bars and cuts read back.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbLine.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/ConcreteDrawing.h"
#include "support/LoadedModule.h"
#include "ed/EdHost.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace cut_view_planes {

class CutViewPlanes : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::win::resetScriptsAndRecords();
    ASSERT_TRUE(settings_.loaded());
    settings_.reset();
    settings_.setUnits(1.0, 1.0, 1.0, 0);
  }
  void TearDown() override {
    settings_.reset();
    cadhost::win::resetScriptsAndRecords();
    ConcreteDrawing::TearDown();
  }

  // A formwork cut of the formwork standing across X at x = `at`: its origin (at, 0, 0), its X
  // axis along world Y, its Y along world Z (its Z along world X), listed by the formwork. With
  // a size, its outline is the rectangle (0, 0)-(width, height) of its own plane.
  AcDbObjectId addSection(AcDbObjectId formwork, double at, double width = 0.0, double height = 0.0,
                          const wchar_t* name = nullptr) {
    auto* made = new MoRcFormworkCut(name, 3);
    made->setFormworkId(formwork);
    made->setCoordinateSystem(AcGePoint3d(at, 0, 0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                              AcGeVector3d::kXAxis);
    const AcDbObjectId id = appendToModelSpace(made);
    if (width > 0.0 && height > 0.0) {
      const AcGePoint3d corners[4] = {{at, 0, 0}, {at, width, 0}, {at, width, height}, {at, 0, height}};
      AcDbObjectIdArray lines;
      for (int i = 0; i < 4; ++i) lines.append(appendToModelSpace(new AcDbLine(corners[i], corners[(i + 1) % 4])));
      OpenedObject<MoRcFormworkCut> opened(id, AcDb::kForWrite);
      EXPECT_EQ(opened->appendEntities(lines, 1), Acad::eOk);
    }
    listWithFormwork(formwork, id);
    return id;
  }
  static void listWithFormwork(AcDbObjectId formwork, AcDbObjectId formworkCut) {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->addCutById(formworkCut, /*hidden=*/false), Acad::eOk);
  }

  // A straight definition (1000 along X) under the next position number, its geometry fresh.
  AcDbObjectId newDefinition() {
    const AcDbObjectId id = addDefinition(nextNumber_++);
    withDefinition(id, [](MoRcBarDefinition& d) { return d.refreshGeometry(Adesk::kFalse, Adesk::kTrue); });
    return id;
  }

  // A placed bar of the definition owned by (and listed with) the formwork cut, at `at`.
  AcDbObjectId addBarAt(AcDbObjectId definition, AcDbObjectId formworkCut, const AcGePoint3d& at) {
    const AcDbObjectId bar = addPlacedBar(definition, formworkCut);
    moveBarTo(bar, at);
    return bar;
  }
  // Moves the bar's insertion point, telling nobody.
  static void moveBarTo(AcDbObjectId bar, const AcGePoint3d& at) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setPosition(at);
  }

  // The plane x = at with its normal along X, and the direction along X of the depth.
  static AcGePlane planeAcrossX(double at) { return AcGePlane(AcGePoint3d(at, 0, 0), AcGeVector3d::kXAxis); }
  static AcGeVector3d alongX(double depth) { return AcGeVector3d::kXAxis * depth; }
  // Stores the view's planes without touching a cut.
  static void storePlanes(AcDbObjectId view, const AcGePlane& plane, const AcGeVector3d& direction) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->storeCutPlane(plane, direction);
  }

  static AcDbObjectIdArray cutsOfView(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    AcDbObjectIdArray ids;
    EXPECT_TRUE(opened);
    if (opened) opened->barCutIds(ids);
    return ids;
  }
  static AcDbObjectIdArray formworkCutsOfView(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    AcDbObjectIdArray ids;
    if (opened) opened->formworkCutIds(ids);
    return ids;
  }
  static AcDbObjectIdArray cutsOfBar(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    return opened && opened->cutIds() != nullptr ? *opened->cutIds() : AcDbObjectIdArray();
  }
  static bool isErased(AcDbObjectId id) {
    OpenedObject<AcDbObject> opened(id, AcDb::kForRead, /*openErased=*/true);
    return opened && opened->isErased();
  }
  static bool isOpen(AcDbObjectId id) { return cadhost::db::openObjects(id.database()).contains(id); }

  // The message boxes shown so far, and a string of "MoRcConcrete.fqr" read directly.
  static const std::vector<cadhost::win::MessageBoxRecord>& boxes() { return cadhost::win::recordedMessageBoxes(); }
  static std::wstring concreteString(int id) {
    testing_support::LoadedModule module(L"MoRcConcrete.fqr");
    wchar_t buffer[1000];
    const int length = module ? LoadStringW(module.handle(), static_cast<UINT>(id), buffer, 1000) : 0;
    return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
  }

  units_testing::SettingsStandIn settings_;

 private:
  int nextNumber_ = 1;
};

inline AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
  AcDbObjectIdArray list;
  for (const AcDbObjectId& id : ids) list.append(id);
  return list;
}

// Runs `work` on the view opened for write and answers what it answered.
template <class Work>
auto WithView(AcDbObjectId view, Work work) {
  OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
  EXPECT_TRUE(opened);
  return work(*opened);
}

}  // namespace cut_view_planes

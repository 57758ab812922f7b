// The registered owner cut of the placed bars, and the stand-in that knows of none.
#include "concrete/bar/placed/PlacedBarOwnerCut.h"

namespace {

class NoOwnerCut final : public PlacedBarOwnerCut {
 public:
  bool isFormworkCut(const AcRxObject*) override { return false; }
  Adesk::UInt32 changeFlagsOf(const AcDbObject&) override { return 0; }
  void movementOf(const AcDbObject&, AcGeMatrix3d&) override {}
  void outlineOf(const AcDbObject&, std::vector<AcDbEntity*>&) override {}
  void barsOfDefinitionIn(const AcDbObject&, AcDbObjectId, AcDbObjectIdArray&) override {}
  Acad::ErrorStatus appendBar(AcDbObject&, AcDbEntity*&) override { return Acad::eNotThatKindOfClass; }
  Acad::ErrorStatus postBar(AcDbObject&, AcDbEntity*, AcDbObjectId&) override { return Acad::eNotThatKindOfClass; }
  Acad::ErrorStatus addBars(AcDbObject&, const AcDbObjectIdArray&) override { return Acad::eNotThatKindOfClass; }
  Acad::ErrorStatus removeBar(AcDbObject&, AcDbObjectId) override { return Acad::eNotThatKindOfClass; }
  void readFormworkViews(const AcDbObject&, const FormworkViews&) override {}
  bool barsOfDefinitionInCut(AcDbObjectId, AcDbObjectId, AcDbObjectIdArray&) override { return false; }
  // The output vectors keep what the caller put in them; MoRcBarReference::getDrawingAxes relies
  // on this for its owner Z axis staying zero.
  bool coordinateSystemOf(AcDbObjectId, AcGePoint3d&, AcGeVector3d&, AcGeVector3d&, AcGeVector3d&) override {
    return false;
  }
  Acad::ErrorStatus readOutline(AcDbObjectId, const std::function<void(const AcDbEntity&)>&) override {
    return Acad::eNotThatKindOfClass;
  }
  Acad::ErrorStatus formworkOfCut(AcDbObjectId, AcDbObjectId*) override { return Acad::eNotThatKindOfClass; }
  void tellCutErased(AcDbObjectId, AcDbObject&, bool) override {}
  void tellCutChanged(AcDbEntity*, AcDbObjectId, AcDbObject&) override {}
};

// Returned by reference so that lookup and registration share one pointer, which is initialised on
// first use and so is ready for registrations made at library load.
PlacedBarOwnerCut*& Registered() {
  static PlacedBarOwnerCut* ownerCut = nullptr;
  return ownerCut;
}

}  // namespace

PlacedBarOwnerCut& PlacedBarOwnerCutOf() {
  static NoOwnerCut none;
  PlacedBarOwnerCut* ownerCut = Registered();
  return ownerCut != nullptr ? *ownerCut : none;
}

// Only the pointer is stored: the object must outlive its registration, and a later call replaces
// the earlier one.
void RegisterPlacedBarOwnerCut(PlacedBarOwnerCut* ownerCut) { Registered() = ownerCut; }

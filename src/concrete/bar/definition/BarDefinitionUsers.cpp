// The registered users of the bar definitions, and the stand-in that knows of none.
#include "concrete/bar/definition/BarDefinitionUsers.h"

namespace {

// Stands in while nobody is registered, so callers can use the interface without a null test. Its
// answers are neutral: empty results, false, null ids or an error status.
class NoUsers final : public BarDefinitionUsers {
 public:
  void tellBarCutsChanged(MoRcBarDefinition&, const AcDbObjectIdArray&) override {}
  void setBarCutVisibility(AcDbObjectId, const AcDbObjectIdArray&, AcDb::Visibility) override {}
  void takeOverBarCounts(AcDbObjectId, AcDbObjectId) override {}
  // A sum over no formworks is a valid zero, whereas the two owner queries below report an error
  // and leave quantity unwritten.
  Acad::ErrorStatus sumOverFormworks(MoRcBarDefinition&, int, double* quantity, const AcDbObjectIdArray*) override {
    if (quantity != nullptr) *quantity = 0.0;
    return Acad::eOk;
  }
  Acad::ErrorStatus ownerQuantityById(MoRcBarDefinition&, int, AcDbObjectId, double*,
                                      const AcDbObjectIdArray*) override {
    return Acad::eNotThatKindOfClass;
  }
  Acad::ErrorStatus ownerQuantity(const MoRcBarDefinition&, int, MoRcFormworkCut*, double*,
                                  const AcDbObjectIdArray*) override {
    return Acad::eNullObjectPointer;
  }
  // The output list is left as the caller passed it; it is not cleared.
  void rowPositionLists(AcDbObjectId, const AcDbObjectIdArray&, std::vector<AcArray<Adesk::Int32>>&) override {}
  void placedBarsOf(AcDbObjectId, const AcDbObjectIdArray&, AcDbObjectIdArray&) override {}
  void collectPlacedBars(AcDbObjectId, const AcDbObjectIdArray&, AcDbObjectIdArray&) override {}
  // Gives back the object's own id, the same answer the interface sets for an object that is not a
  // bar cut.
  AcDbObjectId placedBarOfSelected(const AcDbObject&, AcDbObjectId id) override { return id; }
  bool isPlacedBar(const AcRxObject*) override { return false; }
  AcDbObjectId definitionOfPlacedBar(const AcDbObject&) override { return AcDbObjectId::kNull; }
  AcDbObjectId ownerCutOfPlacedBar(const AcDbObject&) override { return AcDbObjectId::kNull; }
  // False tells the caller that count was not written.
  bool placedBarCountOfOwner(AcDbObjectId, int&) override { return false; }
  AcDbObjectIdArray modelSpaceFormworks() override { return AcDbObjectIdArray(); }
  bool placedBarsOfFormwork(AcDbObjectId, AcDbObjectIdArray&, double*) override { return false; }
  bool readPlacedBar(AcDbObjectId, AcDbObjectId&, AcDbObjectId&, Adesk::Int32&) override { return false; }
  bool formworkNameOfCut(AcDbObjectId, std::wstring&) override { return false; }
  bool activeCutName(wchar_t*, std::size_t) override { return false; }
};

// The pointer is a local static, so it is ready at first use, even when a registration object in
// another source file is constructed earlier than anything here. Returning a reference lets one
// function serve both reading and writing.
BarDefinitionUsers*& Registered() {
  static BarDefinitionUsers* users = nullptr;
  return users;
}

}  // namespace

// The pointer is read anew on each call, so a later registration takes effect at once. A reference
// kept from an earlier call still leads to the former users.
BarDefinitionUsers& BarDefinitionUsersOf() {
  static NoUsers none;
  BarDefinitionUsers* users = Registered();
  return users != nullptr ? *users : none;
}

// Only the pointer is stored and nothing is deleted here, so the object must live as long as it
// stays registered. A second registration replaces the first.
void RegisterBarDefinitionUsers(BarDefinitionUsers* users) { Registered() = users; }

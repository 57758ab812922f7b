// Choosing the cuts of a description that get a folded bar scheme, and folding the schemes.
#include "description/commands/utilities/SchemeFolding.h"

#include <optional>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/commands/utilities/UtilitiesSource.h"
#include "description/entities/MoShBarDescription.h"
#include "ge/AcGeMatrix3d.h"
#include "interfaces/BarModuleProcedures.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinApi.h"

namespace {

// Decides which described cuts get a folded bar scheme and has another module draw them.
// DroopSchemes reads the description's ids, SelectSchemeCuts filters them by how each bar lies to
// the view's Z axis, and SchemeFolder binds the procedure that is then called once per selected
// cut. Each resulting scheme id is linked to the description.
constexpr const wchar_t* kSummaryApplication = L"MoRcBarSummary";

// Whether the definition of the cut's bar is straight (exactly two vertices); nothing when it
// does not open.
std::optional<bool> IsStraightBar(MoRcBarCut* cut) {
  OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
  if (!definition) return std::nullopt;
  MoRcBarVertexArray vertices;
  definition->getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  return vertices.length() == 2;
}

}  // namespace

bool SelectSchemeCuts(const AcDbObjectIdArray& described, AcDbObjectIdArray& selected) {
  // One straight bar passed over turns the answer false for the whole list, though ids already
  // appended stay in `selected`.
  bool straightPassedOver = false;
  for (const AcDbObjectId& id : described) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut) continue;
    const std::optional<bool> straight = IsStraightBar(cut.get());
    if (!straight) continue;
    if (auto* row = MoRcBarRowCut::cast(cut.get())) {
      AcArray<AcGeMatrix3d*> systems;
      row->positionSystems(systems);
      const AcGeMatrix3d placement = row->viewTransform();
      bool endOn = false;
      for (const AcGeMatrix3d* system : systems) {
        if (system == nullptr) continue;
        // The product applies the position's own system first and the view placement second, so x
        // is that position's X axis as the view sees it.
        const AcGeVector3d x = (placement * *system) * AcGeVector3d::kXAxis;
        // Only a straight bar can be end-on here, so a row of bent bars is appended whatever its
        // direction.
        if (*straight && x.isParallelTo(AcGeVector3d::kZAxis)) {
          endOn = true;
          break;
        }
      }
      if (!endOn) {
        selected.append(id);
      } else {
        straightPassedOver = true;
      }
      continue;
    }
    const AcGeMatrix3d total = cut->totalTransform();
    const AcGeVector3d x = total * AcGeVector3d::kXAxis;
    const AcGeVector3d z = total * AcGeVector3d::kZAxis;
    // Z along the view's Z means the bar plane lies in the view. Z across it means the plane is
    // seen edge-on: with z = (1,0,0) and x = (0,0,1) a bent bar is appended, but a straight one
    // would show as a point and is passed over. A plane at a slant fails both tests.
    if (z.isParallelTo(AcGeVector3d::kZAxis) ||
        (z.isPerpendicularTo(AcGeVector3d::kZAxis) && (!*straight || !x.isParallelTo(AcGeVector3d::kZAxis)))) {
      selected.append(id);
    } else if (*straight) {
      // A bent bar at a slant is dropped without changing the answer; only straight ones count.
      straightPassedOver = true;
    }
  }
  return !straightPassedOver;
}

bool DroopSchemes(const AcDbObjectId* description, SchemeCutParams* settings) {
  AcDbObjectIdArray described;
  if (!DescribedObjectsOf(description, described, /*resolve=*/false)) return false;
  AcDbObjectIdArray cuts;
  // A false answer discards the cuts already gathered, and is no error for the caller.
  if (!SelectSchemeCuts(described, cuts)) return true;
  const SchemeFolder folder(kDescMiscSourcePath);
  if (!folder) return false;
  // The pointer leads into the module that `folder` holds, so `folder` must outlive the loop.
  const auto fold = folder.fold();
  AcDbObjectId scheme;
  for (const AcDbObjectId& cut : cuts) {
    AcGePoint3d first = AcGePoint3d::kOrigin;
    AcGePoint3d second = AcGePoint3d::kOrigin;
    fold(&cut, &first, &second, 0, settings, description, &scheme);
    // A description that cannot be written loses only this link.
    OpenedObject<MoShBarDescription> owner(*description, AcDb::kForWrite);
    if (owner) owner->addLinkedObject(scheme);
  }
  return true;
}

SchemeFolder::SchemeFolder(const wchar_t* sourcePath) {
  acrxDynamicLinker->loadApp(kSummaryApplication, AcadApp::kOnLoadRequest, /*printit=*/true, /*asCmd=*/false);
  // Takes a reference of its own on the module, which the destructor gives back; a failed load
  // shows up here, since the result of loadApp is not read.
  library_ = LoadLibraryW(bar_summary_application::kFileName);
  if (library_ == nullptr) {
    ShowError(message::kModuleMissing);
    return;
  }
  fold_ = reinterpret_cast<bar_summary_application::DroopScheme2CutProc>(
      GetProcAddress(library_, bar_summary_application::kDroopScheme2CutName));
  // library_ stays set in this case, so the destructor still releases the module.
  if (fold_ == nullptr) FQ_ASSERTION_BOX(L"Cannot obtain a proc address", sourcePath, sourcePath);
}

SchemeFolder::~SchemeFolder() {
  if (library_ != nullptr) FreeLibrary(library_);
}

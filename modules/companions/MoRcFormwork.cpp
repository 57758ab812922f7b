// Companion application MoRcFormwork: registers the formwork, the owner entity, the formwork
// cut and its image, the formwork's outline geometry (line, arc, circle, ellipse, polyline)
// and the string list of the formwork names when loaded and deletes them, children first,
// when unloaded. It also answers the name of the current element (GetActualElementName),
// which tests set through StandInSetActualElementName.
#include <string>
#include <type_traits>

#include "concrete/formwork/FQStringArray.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/formwork/MoRcOwner.h"
#include "concrete/formwork/geometry/MoShArc.h"
#include "concrete/formwork/geometry/MoShCircle.h"
#include "concrete/formwork/geometry/MoShEllipse.h"
#include "concrete/formwork/geometry/MoShLine.h"
#include "concrete/formwork/geometry/MoShPolyline.h"
#include "interfaces/FormworkProcedures.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"

#define FORMWORK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Empty until an element is chosen; kept while the module stays loaded.
std::wstring& actualElementName() {
  static std::wstring name;
  return name;
}
}  // namespace

FORMWORK_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      MoRcFormwork::rxInit();
      MoRcOwner::rxInit();
      MoRcFormworkCut::rxInit();
      MoRcFormworkCut2d::rxInit();
      MoShLine::rxInit();
      MoShArc::rxInit();
      MoShCircle::rxInit();
      MoShEllipse::rxInit();
      MoShPolyline::rxInit();
      FQStringArray::rxInit();
      acrxBuildClassHierarchy();
      break;
    case AcRx::kUnloadAppMsg:
      FQStringArray::rxUninit();
      MoShPolyline::rxUninit();
      MoShEllipse::rxUninit();
      MoShCircle::rxUninit();
      MoShArc::rxUninit();
      MoShLine::rxUninit();
      MoRcFormworkCut2d::rxUninit();
      MoRcFormworkCut::rxUninit();
      MoRcOwner::rxUninit();
      MoRcFormwork::rxUninit();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// The name of the current element; the text stays valid until the element changes.
FORMWORK_EXPORT const wchar_t* GetActualElementName() { return actualElementName().c_str(); }
static_assert(std::is_same_v<decltype(GetActualElementName), formwork_procedures::GetActualElementName>);

// Test-only: makes `name` the current element's name (null: none).
FORMWORK_EXPORT void StandInSetActualElementName(const wchar_t* name) {
  actualElementName() = name != nullptr ? name : L"";
}

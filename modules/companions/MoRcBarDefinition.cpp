// Companion application MoRcBarDefinition: registers the bar definition class with its
// specialised definitions, the lists of position numbers, the placed bar and the bar row when
// loaded, with the bar library's arrow and cross markers, and deletes them, children first,
// when unloaded. The classes' code lives in librebar.so.
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/markers/MoLwArrow.h"
#include "concrete/bar/markers/MoLwCross.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpring.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message,
                                                                                 void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      MoRcBarDefinition::rxInit();
      // Parents first: the variable-length set's member and base classes and the member's
      // spatial and binder forms, then the specialised definitions.
      MoRcBarYardDefinition::rxInit();
      MoRcBarBaseDefinition::rxInit();
      MoRcBarYardDefinitionSpatial::rxInit();
      MoRcBarYardDefinitionBinder::rxInit();
      MoRcBarYardDefinitionRing::rxInit();
      MoRcBarYardDefinitionSpring::rxInit();
      MoRcBarDefinitionSpatial::rxInit();
      MoRcBarDefinitionBinder::rxInit();
      MoRcBarDefinitionRing::rxInit();
      MoRcBarDefinitionSpring::rxInit();
      MoRcBarItemsDef::rxInit();
      MoRcBarYardItemsDef::rxInit();
      MoRcBarReference::rxInit();
      MoRcBarRowReference::rxInit();
      MoRcBarRowVarReference::rxInit();
      MoLwArrow::rxInit();
      MoLwCross::rxInit();
      acrxBuildClassHierarchy();
      break;
    case AcRx::kUnloadAppMsg:
      MoLwCross::rxUninit();
      MoLwArrow::rxUninit();
      MoRcBarRowVarReference::rxUninit();
      MoRcBarRowReference::rxUninit();
      MoRcBarReference::rxUninit();
      MoRcBarYardItemsDef::rxUninit();
      MoRcBarItemsDef::rxUninit();
      MoRcBarDefinitionSpring::rxUninit();
      MoRcBarDefinitionRing::rxUninit();
      MoRcBarDefinitionBinder::rxUninit();
      MoRcBarDefinitionSpatial::rxUninit();
      MoRcBarYardDefinitionSpring::rxUninit();
      MoRcBarYardDefinitionRing::rxUninit();
      MoRcBarYardDefinitionBinder::rxUninit();
      MoRcBarYardDefinitionSpatial::rxUninit();
      MoRcBarBaseDefinition::rxUninit();
      MoRcBarYardDefinition::rxUninit();
      MoRcBarDefinition::rxUninit();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// Companion application MoRcCutView: registers the cut view, the bar cut, the bar row cut, the ring cut,
// the section mark and the scale label when loaded and deletes them, the mark and the label first,
// then children before parents, when unloaded. The classes' code lives in librebar.so. It
// also carries the command MORCMAKECUTVIEW (MoRcCutViewCommand.cpp) and keeps the change batch
// of each document from load to unload (MoRcCutViewBatch.cpp), and completes the links of the bar
// cuts a copy clones (MoRcCutViewCutCopies.cpp).
#include "MoRcCutViewCommand.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "MoRcCutViewBatch.h"
#include "MoRcCutViewCutCopies.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message,
                                                                                 void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      MoRcCutView::rxInit();
      MoRcBarCut::rxInit();
      MoRcBarRowCut::rxInit();
      MoRcBarCutRing::rxInit();
      MoRcCutViewMark::rxInit();
      MoRcCutViewScale::rxInit();
      acrxBuildClassHierarchy();
      AddCutViewCommands();
      StartCutViewBatches();
      StartLinkingCopiedCuts();
      break;
    case AcRx::kUnloadAppMsg:
      StopLinkingCopiedCuts();
      StopCutViewBatches();
      RemoveCutViewCommands();
      MoRcCutViewScale::rxUninit();
      MoRcCutViewMark::rxUninit();
      MoRcBarRowCut::rxUninit();
      MoRcBarCutRing::rxUninit();
      MoRcBarCut::rxUninit();
      MoRcCutView::rxUninit();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

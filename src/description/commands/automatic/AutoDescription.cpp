// The automatic description command and its dialog runner.
#include "description/commands/automatic/AutoDescription.h"

#include <array>

#include "common/commands/VariableOff.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "common/wrappers/SchemeCutParams.h"
#include "description/commands/automatic/AreaPick.h"
#include "description/commands/automatic/AutoDescSelection.h"
#include "description/commands/automatic/AutoLayout.h"
#include "description/commands/utilities/DescriptionLayers.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/commands/AcEdCommand.h"
#include "interfaces/AutoDescParams.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/SchemeCutParams.h"

namespace {

constexpr const wchar_t* kSourcePath = L"DragBubble";
namespace dialogs = description_dialogs;

// Command echo off and an undo group for the guard's life; the group is ended and the echo set
// back on every path.
class QuietUndoGroup {
 public:
  QuietUndoGroup() { acedCommand(RTSTR, L"._UNDO", RTSTR, L"_BEGIN", RTNONE); }
  ~QuietUndoGroup() { acedCommand(RTSTR, L"._UNDO", RTSTR, L"_END", RTNONE); }
  QuietUndoGroup(const QuietUndoGroup&) = delete;
  QuietUndoGroup& operator=(const QuietUndoGroup&) = delete;

 private:
  VariableOff echo_{L"CMDECHO"};  // off before the group begins, back after it ends
};

// The five layer-name buffers of the dialog, in the order bubble, leader, number, text, row
// dimension, and the ids of their layers.
enum LayerSlot { kBubble, kLeader, kNumber, kText, kRowDimension, kLayerSlots };
using LayerNameBuffers = std::array<std::array<wchar_t, dialogs::kLayerNameCapacity>, kLayerSlots>;

}  // namespace

bool RunAutoDescDialog(AutoDescParams* params, wchar_t* bubbleLayer, wchar_t* leaderLayer, wchar_t* numberLayer,
                       wchar_t* textLayer, wchar_t* rowDimensionLayer) {
  HMODULE library = LoadLibraryW(dialogs::kDialogLibraryFileName);
  if (library == nullptr) {
    ShowError(message::kModuleMissing, static_cast<int>(kMessageStop));
    return false;
  }
  auto dialog = reinterpret_cast<dialogs::AutoDescDialogProc>(GetProcAddress(library, dialogs::kAutoDescDialogName));
  if (dialog == nullptr) {
    FreeLibrary(library);
    FQ_ASSERTION_BOX(L"Cannot get proc address", kSourcePath, kSourcePath);
    return false;
  }
  const bool accepted =
      dialog(adsw_acadMainWnd(), params, bubbleLayer, leaderLayer, numberLayer, textLayer, rowDimensionLayer);
  FreeLibrary(library);
  return accepted;
}

void AutomaticDescription() {
  if (CheckDescriptionReady(true, true) != CutsFound::kFound) return;
  const QuietUndoGroup undoGroup;
  LayerNameBuffers names{};
  std::array<AcDbObjectId, kLayerSlots> layers{};
  AutoDescSelection::instance().clear();
  SchemeCutParams schemes{};
  ReadSchemeCutParams(&schemes);
  AutoDescParams params{};
  params.SchemeCutParams = &schemes;
  AcGePoint3dArray points;
  // The outline goes before the undo group ends, so that the group holds its erasure as well.
  EntityToDraw outline;
  if (!PickDescriptionArea(outline, points)) return;
  if (!RunAutoDescDialog(&params, names[kBubble].data(), names[kLeader].data(), names[kNumber].data(),
                         names[kText].data(), names[kRowDimension].data())) {
    return;
  }
  if (!MakeLayers(names[kBubble].data(), names[kLeader].data(), names[kNumber].data(), names[kText].data(),
                  &layers[kBubble], &layers[kLeader], &layers[kNumber], &layers[kText], names[kRowDimension].data(),
                  &layers[kRowDimension])) {
    return;
  }
  PlaceAutoDescriptions(&params, outline.id(), &points, layers[kBubble], layers[kLeader], layers[kNumber],
                        layers[kText], layers[kRowDimension]);
}

// The description layers through the layer standard: each kind made current, then the layer
// made or found by name.
#include "description/commands/utilities/DescriptionLayers.h"

#include "common/errors/AssertionBox.h"
#include "common/wrappers/FQConcreteLayer.h"

namespace {

constexpr const wchar_t* kSourcePath = L"DragBubble";

struct LayerRequest {
  const wchar_t* name;
  AcDbObjectId* id;
  short kind;
};

bool Requested(const LayerRequest& request) {
  return request.name != nullptr && request.name[0] != L'\0' && request.id != nullptr;
}

}  // namespace

bool MakeLayers(const wchar_t* bubbleLayer, const wchar_t* leaderLayer, const wchar_t* numberLayer,
                const wchar_t* textLayer, AcDbObjectId* bubbleId, AcDbObjectId* leaderId, AcDbObjectId* numberId,
                AcDbObjectId* textId, const wchar_t* rowDimensionLayer, AcDbObjectId* rowDimensionId) {
  namespace kind = description_layer_kind;
  const LayerRequest requests[] = {
      {bubbleLayer, bubbleId, kind::kBubbleAndLeader}, {leaderLayer, leaderId, kind::kBubbleAndLeader},
      {numberLayer, numberId, kind::kNumber},          {textLayer, textId, kind::kText},
      {rowDimensionLayer, rowDimensionId, kind::kRowDimension},
  };
  try {
    const FQConcreteLayer layers;  // a missing module or procedure is reported by the wrapper
    if (!layers.isBound()) return false;
    for (const LayerRequest& request : requests) {
      if (!Requested(request)) continue;
      if (!layers.setActKeyWord(request.kind)) return false;
      *request.id = layers.makeConcreteLayer(request.name, 0, 0, nullptr);
    }
  } catch (...) {  // whatever the layer standard throws
    FQ_ASSERTION_BOX(L"Exception in MakeLayers", kSourcePath, kSourcePath);
  }
  return true;
}

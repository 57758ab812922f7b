// MoShBarDescription: the drawing. The description is laid out (or its kept layout drawn again,
// BarDescriptionKeptLayout.cpp), then draws its bubble, its rows and its leaders, each
// primitive under its own selection marker (DescriptionMarkers.h) and in the colours of its
// four layers; the same drawing makes the proxy graphics and, into an explode capture, the
// entities of an explode.
// Drawing: a null bubble layer leaves the drawing's layer the entity's own. While COPY, MIRROR or
// ARRAY drags (the command's whole name, CommandContext::Running) a selection without a
// description, nothing is drawn.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/explode/FQExplodeDraw.h"
#include "common/geometry/VectorHelpers.h"
#include "common/state/ProcessState.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/DbChangeListener.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MoShBarDescription.h"
#include "description/parts/LeaderOrigin.h"
#include "ed/AcEdOutput.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

namespace {

// The colour index that stands for "by layer".
constexpr Adesk::UInt16 kByLayer = 256;
// The leaders of the first two node entries are drawn.
constexpr int kDrawnNodes = 2;

// Next marker, set on the traits.
void NextMarker(AcGiCommonDraw* draw, int& marker) {
  ++marker;
  draw->subEntityTraits().setSelectionMarker(marker);
}

// The layer colours drawn last: (layer, colour index; none for an id that names no layer
// record) while the change serial is `changes`.
constexpr std::size_t kKeptLayerColours = 8;
struct KeptLayerColours {
  std::uint64_t changes = 0;
  std::vector<std::pair<AcDbObjectId, std::optional<Adesk::UInt16>>> colours;
};

KeptLayerColours& KeptColours() {
  static KeptLayerColours kept;
  return kept;
}

void ForgetLayerColours() { KeptColours().colours.clear(); }

// The colour index of the layer, kept as read; none when the id names no layer record.
std::optional<Adesk::UInt16> KeptLayerColour(AcDbObjectId layer) {
  static const bool registered = (RegisterProcessStateReset("DescriptionLayerColours", &ForgetLayerColours), true);
  static_cast<void>(registered);
  KeptLayerColours& kept = KeptColours();
  const std::uint64_t changes = cadhost::db::changeSerial();
  if (kept.changes != changes) {
    kept.colours.clear();
    kept.changes = changes;
  }
  for (const auto& [id, color] : kept.colours) {
    if (id == layer) {
      if (color.has_value()) cadhost::db::noteRead(layer);  // what the open would have told
      return color;
    }
  }
  if (kept.colours.size() >= kKeptLayerColours) kept.colours.erase(kept.colours.begin());
  OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
  if (!record) {
    kept.colours.emplace_back(layer, std::nullopt);
    return std::nullopt;
  }
  const auto color = static_cast<Adesk::UInt16>(record->colorIndex());
  // A few layers are drawn again and again; a drawing of many layers keeps the latest.
  kept.colours.emplace_back(layer, color);
  return color;
}

// The selection holds a description (the test stops at the first one that opens as one).
bool SelectionHoldsADescription(const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : ids) {
    OpenedObject<AcDbObject> object(id, AcDb::kForRead);
    if (object && MoShDescription::cast(object.get()) != nullptr) return true;
  }
  return false;
}

}  // namespace

// ---- the platform's protocol ----

Adesk::Boolean MoShBarDescription::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  worldDraw(draw, /*explode=*/false);
  return Adesk::kTrue;
}

void MoShBarDescription::subViewportDraw(AcGiViewportDraw*) {}

// The proxy graphics are what the display shows.
void MoShBarDescription::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  if (draw != nullptr) static_cast<void>(AcDbEntity::worldDraw(draw));
}

Acad::ErrorStatus MoShBarDescription::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  FQExplodeDraw capture(entities);
  const_cast<MoShBarDescription*>(this)->worldDraw(&capture, /*explode=*/true);
  return Acad::eOk;
}

// ---- the drawing ----

void MoShBarDescription::worldDraw(AcGiWorldDraw* draw, bool explode) {
  if (draw == nullptr || draw->regenAbort()) return;
  // While COPY, MIRROR or ARRAY drags only what a description labels, the description stays
  // where it is and is not dragged along.
  if (draw->isDragging() && CommandContext::Running().copies()) {
    const AcDbObjectIdArray selected = SelectionOfCommand();
    if (!selected.isEmpty() && !SelectionHoldsADescription(selected)) return;
  }
  try {
    updateTextStyleForDrawing();
    layoutForDrawing(draw);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    const AcDbObjectId bubbleLayer = drawnLayer(bubbleLayerId_);
    Adesk::UInt16 bubbleColor = colorIndex();
    if (bubbleColor == kByLayer) bubbleColor = layerColorIndex(bubbleLayer);
    // Without a bubble layer the traits keep the entity's own.
    const AcDbObjectId layer = explode ? layerId() : bubbleLayer;
    if (!layer.isNull()) traits.setLayer(layer);
    traits.setColor(bubbleColor);
    int marker = 0;
    drawBubble(draw, marker);
    traits.setColor(colorIndex());
    drawStrings(draw, marker);
    if (!bubbleOnly_) {
      traits.setColor(colorIndex());
      drawLeaders(draw, marker);
    }
  } catch (...) {
    acedAlert(L"Unhandled exception in MoShBarDescription::worldDraw");
  }
}

void MoShBarDescription::drawBubble(AcGiWorldDraw* draw, int& marker) {
  NextMarker(draw, marker);
  if (circleBubble_) {
    draw->geometry().circle(position(), bubbleRadius_, AcGeVector3d::kZAxis);
    return;
  }
  const AcGeVector3d along = textDirection().normal();
  const AcGeVector3d u = along * rectHalfWidth_;
  const AcGeVector3d v = PerpendicularXY(along) * bubbleRadius_;
  const AcGePoint3d corners[4] = {position() - u - v, position() + u - v, position() + u + v, position() - u + v};
  draw->geometry().polygon(4, corners);
}

void MoShBarDescription::drawStrings(AcGiWorldDraw* draw, int& marker) {
  const double angle = textAngle();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const AcDbObjectId traitsLayer = traits.layerId();
  const AcDbObjectId maskLayer = drawnLayer(maskTextLayerId_).isNull() ? traitsLayer : maskTextLayerId_;
  const AcDbObjectId labelLayer = drawnLayer(labelTextLayerId_).isNull() ? traitsLayer : labelTextLayerId_;
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  const StoreGeomAndText& store = layout();
  for (int i = 0; i < store.stringCount(); ++i) {
    const bool maskRow = i < maskRowCount_;
    Adesk::UInt16 color = colorIndex();
    if (color == kByLayer) color = layerColorIndex(maskRow ? maskLayer : labelLayer);
    NextMarker(draw, marker);
    if (maskRow) {
      if (i >= maskTexts_.length()) continue;
      AcDbText* text = maskTexts_.at(i);
      static_cast<void>(text->setColorIndex(color));
      static_cast<void>(text->setTextStyle(maskTextStyleId_));
      static_cast<void>(text->setRotation(angle));
      static_cast<void>(text->adjustAlignment(database));
      static_cast<void>(text->adjustAlignment(database));
      traits.setColor(color);
      static_cast<void>(text->worldDraw(draw));
    } else if (!bubbleOnly_) {
      const std::wstring* text = store.stringAt(i);
      if (text == nullptr) continue;
      traits.setColor(color);
      draw->geometry().text(textRowPosition(i), AcGeVector3d::kZAxis,
                            AcGeVector3d::kXAxis.rotatedBy(angle, AcGeVector3d::kZAxis), text->c_str(), -1,
                            Adesk::kFalse, textStyle());
    }
  }
}

// The base segment of each of the first two nodes (with base lines) under its own marker, then
// the node's leaders from where its origin starts them, in the leader layer's colour.
void MoShBarDescription::drawLeaders(AcGiWorldDraw* draw, int& marker) {
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  Adesk::UInt16 color = colorIndex();
  if (color == kByLayer) {
    color = layerColorIndex(drawnLayer(leaderLayerId_).isNull() ? traits.layerId() : leaderLayerId_);
  }
  const MoShRefLineNodeArray& nodes = leaderNodes();
  Adesk::Int32 attached = 0;
  Adesk::Int32 free = 0;
  nodes.nodeMarks(attached, free);
  LeaderOrigin bubble;
  leaderOrigin(bubble);
  const StoreGeomAndText& store = layout();
  for (int i = 0; i < kDrawnNodes && i < nodes.nodeCount(); ++i) {
    MoShRefLineNode* node = nodes.nodeAt(i);
    if (node == nullptr) continue;
    if (baseLines()) {
      NextMarker(draw, marker);
      traits.setColor(color);
      if (i < store.geometryCount()) {
        const AcGePoint3d ends[2] = {store.geometryAt(i)->startPoint(), store.geometryAt(i)->endPoint()};
        draw->geometry().polyline(2, ends);
      }
    }
    traits.setColor(color);
    node->draw(draw, attached, free, nodes.markSize(), nodes.nodeOrigin(i, store, baseLines(), bubble), marker);
  }
}

// The leaders start on the bubble's circle (a rectangle's too).
void MoShBarDescription::leaderOrigin(LeaderOrigin& origin) const { origin = LeaderOrigin(position(), bubbleRadius_); }

// Each leader's end moves to where it first meets its bar, seen from where its node starts.
void MoShBarDescription::snapLeadersToBars() {
  assertWriteEnabled();
  layout(layout(), true);
  const StoreGeomAndText& store = layout();
  for (int i = 0; i < nodeCount(); ++i) {
    MoShRefLineNode* node = nodeAt(i);
    if (node == nullptr) continue;
    const AcGePoint3d start = baseLines() && i < store.geometryCount() ? store.geometryAt(i)->endPoint() : position();
    for (int j = 0; j < node->leaderCount(); ++j) node->leaderAt(j).snapEndToBar(start);
  }
}

// A description draws in the colours of up to four layers, and regeneration draws every
// description: the colours read are kept while no database tells of a change.
Adesk::UInt16 MoShBarDescription::layerColorIndex(AcDbObjectId layer) {
  return KeptLayerColour(layer).value_or(kByLayer);
}

// A layer of the description's parts that names no layer record (a handle no record holds, a
// record erased or of another table) draws as none, in the layer the description draws on:
// DXF writes an id of no live record as 0, which reads back as none, so the description (and
// the colour its mask texts keep) looks the same whichever form the drawing went through.
AcDbObjectId MoShBarDescription::drawnLayer(AcDbObjectId layer) {
  return layer.isNull() || !KeptLayerColour(layer).has_value() ? AcDbObjectId() : layer;
}

// The drawing's display list: what regeneration drew, in world coordinates, with the colour,
// layer, lineweight and selection marker resolved. The host's screen (SVG) renders it.
// cadhost::gi::EntityRegeneration draws chosen entities one at a time, each as regenerate draws it,
// and appends its display items to a list as soon as it is closed; the record then holds only that
// entity's primitives (the editor's pick index draws changed entities again this way).
// cadhost::gi::regenerate(database, options, &statistics) opens each model-space entity for read in
// order (erased ones skipped), calls beginEntity, worldDraw, and viewportDraw only when worldDraw
// answered false, then turns the record into a DisplayList through appendDisplayItems (also usable
// on any recording). The viewport draw is made for the "*Active" viewport record
// (viewportObjectId), with the camera of the options (plan view by default); an entity is closed
// after its drawing on every path. An entity may upgrade its open and erase itself while it draws
// (one that finds itself unusable): what it drew stays in the record, it is closed like the others
// and skipped by the next regeneration. The display list holds:
// - items in world coordinates: polylines (straight, or with bulges for a pline in the XY plane; with
// the pline's constant width), circles (filled for a disc), arcs (counter-clockwise angles in world
// XY) and texts (insertion point, height, rotation, width factor, %% codes resolved). Polygons and
// shell faces are closed polylines, filled with fill type kAcGiFillAlways; meshes give their row
// and column lines; circles and arcs outside the XY plane and elliptical arcs become polylines of
// 64 segments per turn.
// - colour resolved: true colour, ACI index, by layer through the layer table (layer "0" when none),
// by block as 7; lineweight: by layer, by block and default as 0.25 mm (25); the selection marker
// (a forwarded pline with an override: the override) and the segment markers; whether a plot
// shows the item (`plotted`: its layer is on, thawed and plotted; the list keeps the others, which
// the editor still picks).
// - not shown: xlines and rays (no extent), device-coordinate primitives; clip boundaries are not
// applied.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/AcDbObjectId.h"
#include "display/RecordingDraw.h"
#include "ge/AcGePoint3d.h"

class AcDbDatabase;

namespace cadhost::gi {

struct DisplayItem {
  enum class Kind {
    kPolyline,  // points (with bulges when any segment is an arc), closed, filled, width
    kCircle,    // center, radius; filled for a disc
    kArc,       // center, radius, startAngle to endAngle counter-clockwise in world XY
    kText,      // center (insertion point), text, height, rotation, widthFactor
  };
  Kind kind = Kind::kPolyline;
  std::vector<AcGePoint3d> points;
  std::vector<double> bulges;  // empty, or one per point (bulge of the segment it starts)
  bool closed = false;
  bool filled = false;
  double width = 0.0;  // constant width of a lightweight polyline, world units
  AcGePoint3d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  std::wstring text;
  double height = 0.0;
  double rotation = 0.0;  // radians from world X in the XY plane
  double widthFactor = 1.0;

  Adesk::UInt16 colorIndex = 7;  // resolved ACI (1..255)
  Adesk::UInt32 rgb = 0xFFFFFF;  // resolved colour, 0xRRGGBB
  std::wstring layer;            // layer name ("0" when none)
  bool plotted = true;           // false on a layer that is off, frozen or not plotted
  int lineWeight = 25;           // resolved, hundredths of a millimetre
  Adesk::GsMarker marker = -1;   // the traits' marker, or the override for a forwarded pline
  std::vector<Adesk::GsMarker> segmentMarkers;  // polylines and plines drawn with markers
  AcDbObjectId entity;
};

struct DisplayList {
  std::vector<DisplayItem> items;
  // The world XY box of every item (texts by the fixed-metric box); false when empty.
  bool extents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const;
  size_t count(DisplayItem::Kind kind) const;
};

// Lineweight of "by layer", "by block" and "default": the drawing's default weight.
constexpr int kDefaultLineWeight = 25;

// Turns recorded primitives into display items, resolving colours and layers through the
// database's layer table (null: the working database). Construction lines (xline, ray),
// device-coordinate primitives and draw() markers produce no item; clip boundaries are not
// applied; circles and arcs outside the XY plane and elliptical arcs become polylines.
void appendDisplayItems(const std::vector<RecordedPrimitive>& primitives, AcDbDatabase* database,
                        DisplayList& displayList);

struct RegenOptions {
  AcGiRegenType regenType = kAcGiStandardDisplay;
  // The viewport's camera for viewport draws (default plan view).
  AcGePoint3d cameraLocation{0.0, 0.0, 1.0};
  AcGePoint3d cameraTarget;
  AcGeVector3d cameraUp{0.0, 1.0, 0.0};
};

struct RegenStatistics {
  int entities = 0;       // entities drawn
  int viewportDraws = 0;  // of which worldDraw answered false
  int openFailures = 0;   // entities that could not be opened for read
};

namespace detail {
class DisplayItemsBuilder;
}

// Regeneration one entity at a time, each drawn as regenerate draws the entities of model
// space (the same recording context, regeneration type, camera and viewport), its display
// items appended to the list as soon as it is drawn. The record holds one entity's primitives
// at a time. The entities' order is the caller's.
class EntityRegeneration {
 public:
  // Null database: the working database.
  EntityRegeneration(AcDbDatabase* database, DisplayList& displayList, const RegenOptions& options = {});
  ~EntityRegeneration();
  EntityRegeneration(const EntityRegeneration&) = delete;
  EntityRegeneration& operator=(const EntityRegeneration&) = delete;

  // Opens the entity for read, draws it and closes it (a throwing close goes on to the
  // caller, unless the drawing threw first); false when it could not be opened for read, or
  // when an owner is given and the entity has another (then it is closed undrawn).
  bool draw(AcDbObjectId entity, AcDbObjectId requiredOwner = AcDbObjectId());
  const RegenStatistics& statistics() const { return counts_; }

 private:
  AcDbDatabase* database_;
  std::unique_ptr<RecordingDraw> recording_;
  std::unique_ptr<detail::DisplayItemsBuilder> items_;
  RegenStatistics counts_;
};

// Regenerates model space: opens each entity for read in order, sets the traits from it,
// calls worldDraw and, when that answers false, viewportDraw for the one viewport, then
// builds the display list from what was drawn. Null database: the working database.
DisplayList regenerate(AcDbDatabase* database, const RegenOptions& options = {}, RegenStatistics* statistics = nullptr);

}  // namespace cadhost::gi

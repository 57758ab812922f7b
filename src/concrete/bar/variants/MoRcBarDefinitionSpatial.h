// MoRcBarDefinitionSpatial: a bar whose chain of straight segments and arcs lies in space
// rather than in one plane. It keeps the plain data and record; its list entry, its recompute
// (the drawing point of every vertex is the vertex itself, one length per segment) and its
// 3-D drawing as the skeleton of a tube are its own.
#pragma once
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/VariantForms.h"

class AcGiCommonDraw;

class MoRcBarDefinitionSpatial : public OriginForms<MoRcBarDefinition> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarDefinitionSpatial);

  static constexpr int kMaintenanceVersion = 6;
  static constexpr int kProxyFlags = 0;

  // Registers the class below "MoRcBarDefinition" (DWG version 23, maintenance version 6,
  // proxy flags 0, DXF name "MORCBARDEFINITIONSPATIAL", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // The definition's copy, new-item and default forms and the full forms without a reference
  // point (OriginForms).
  using OriginForms::OriginForms;
  MoRcBarDefinitionSpatial() = default;

  // ---- overrides, in slot order ----
  ~MoRcBarDefinitionSpatial() override;
  void list() const override;
  // 30 below two vertices. The plain bend recompute, then every drawing point is its vertex
  // and the segment lengths are measured on the vertices, one per segment (an arc once),
  // replacing the plain ones.
  Acad::ErrorStatus recalcBends(Adesk::Boolean keepEnds) override;

  // ---- own virtual operations, after the plain definition's last slot ----
  // Draws the tube's skeleton into the world or viewport context, every point and normal
  // through the placement (radii as they are): per segment (an arc once) one selection
  // marker from the caller's counter, the generators through the ring points, the joint
  // rings, and circles at the ends (end state below -1) and at the middle of arcs; one marker
  // more for the last vertex. The two further arguments are not used. Always true.
  /* 107 */ virtual bool draw3d(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, int unused1, int unused2,
                                int* markerCounter);
};

// MoRcBarYardDefinitionSpatial: the variable-length form of the spatial bar, a member of a
// variable bar set with the spatial list entry, recompute and 3-D drawing. Registered under
// the DXF name "MORCBARYARDDEFINITIONSPRING", which the variable spring shares: the DXF reader
// tells them apart by the spring's subclass marker.
#pragma once
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/bar/variants/VariantForms.h"

class AcGiCommonDraw;

class MoRcBarYardDefinitionSpatial : public OriginForms<MoRcBarYardDefinition> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarYardDefinitionSpatial);

  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 0;

  // Registers the class below "MoRcBarYardDefinition" (DWG version 23, maintenance version 0,
  // proxy flags 0, DXF name "MORCBARYARDDEFINITIONSPRING", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // The definition's copy, new-item and default forms and the full forms without a reference
  // point (OriginForms).
  using OriginForms::OriginForms;
  MoRcBarYardDefinitionSpatial() = default;

  // ---- overrides, in slot order ----
  ~MoRcBarYardDefinitionSpatial() override;
  // "Spatial Bar" (with ".X" and " - Variable Length" while the variable flag is set) from
  // the member's own data.
  void list() const override;
  // 30 below two vertices. Without the plain bend recompute: every drawing point is its
  // vertex and the segment lengths are measured on the vertices, one per segment.
  Acad::ErrorStatus recalcBends(Adesk::Boolean keepEnds) override;

  // ---- own virtual operations, after the member's last slot ----
  // The tube's skeleton, as MoRcBarDefinitionSpatial::draw3d draws it. Always true.
  /* 110 */ virtual bool draw3d(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, int unused1, int unused2,
                                int* markerCounter);
};

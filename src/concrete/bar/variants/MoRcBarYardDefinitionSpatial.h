// MoRcBarYardDefinitionSpatial: the variable-length form of the spatial bar, a member of a
// variable bar set with the spatial list entry, recompute and 3-D drawing. Registered under
// the DXF name "MORCBARYARDDEFINITIONSPRING", which the variable spring shares: the DXF reader
// tells them apart by the spring's subclass marker.
#pragma once
#include "concrete/bar/variants/MoRcBarYardDefinition.h"

class AcGiCommonDraw;

class MoRcBarYardDefinitionSpatial : public MoRcBarYardDefinition {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarYardDefinitionSpatial);

  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 0;

  // Registers the class below "MoRcBarYardDefinition" (DWG version 23, maintenance version 0,
  // proxy flags 0, DXF name "MORCBARYARDDEFINITIONSPRING", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // The member's copy, new-item and default forms.
  using MoRcBarYardDefinition::MoRcBarYardDefinition;
  MoRcBarYardDefinitionSpatial() = default;
  // The full forms without a reference point: the origin is passed.
  MoRcBarYardDefinitionSpatial(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem,
                               const AcGeVector3d& firstDirection, const AcGeVector3d& secondDirection,
                               const BarEnd* firstEnd, const BarEnd* secondEnd, double firstDirectionValue,
                               double secondDirectionValue, double diameter, const wchar_t* steelText,
                               double totalLengthStep, double endLengthStep, double segmentLengthStep,
                               const wchar_t* itemKey, Adesk::Int32 shapeNumber, AcDbObjectId linkedId,
                               Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag, Adesk::Int32 segmentRounding,
                               Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin,
                               double minBendFactorThick);
  MoRcBarYardDefinitionSpatial(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem,
                               const AcGeVector3d& firstDirection, const AcGeVector3d& secondDirection,
                               const BarEnd* firstEnd, const BarEnd* secondEnd, double firstDirectionValue,
                               double secondDirectionValue, double diameter, const wchar_t* steelText,
                               const wchar_t* itemKey, Adesk::Int32 shapeNumber, AcDbObjectId linkedId,
                               Adesk::Int32 shapeCode, const wchar_t* name, const FQDataBar& settings);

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

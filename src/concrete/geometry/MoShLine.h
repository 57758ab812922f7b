// MoShLine: the product line's line entity (start, end, normal), the outline line of
// formwork, formwork cuts and owners. Registered by the companion MoRcFormwork.arx.
#pragma once
#include "common/base/MoShEntity.h"
#include "concrete/geometry/GeometryEntityMembers.h"

class AcDbLine;
class AcGiGeometry;

class MoShLine : public MoShEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoShLine);

  static constexpr Adesk::UInt32 kCurrentVersion = 1;
  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 1;
  static constexpr int kProxyFlags = 125;
  static constexpr const ACHAR* kDxfSubclass = L"MoShLine";

  // Registers the class (parent "MoShEntity", DXF name "MOSHLINE"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Empty line of the current version, normal (0, 0, 0).
  MoShLine();
  // From a platform line: its points and normal, its properties without sub-entities.
  explicit MoShLine(const AcDbLine& line);
  MoShLine(const AcGePoint3d& start, const AcGePoint3d& end);
  ~MoShLine() override;

  AcGePoint3d& startPoint() { return start_; }
  AcGePoint3d& endPoint() { return end_; }
  const AcGePoint3d& startPoint() const { return start_; }
  const AcGePoint3d& endPoint() const { return end_; }
  const AcGeVector3d& normal() const { return normal_; }
  void setNormal(const AcGeVector3d& normal) { normal_ = normal; }
  Adesk::UInt32 classVersion() const { return version_; }

  // queryFlag1 and queryFlag2 answer 1.
  MOSH_GEOMETRY_ENTITY_MEMBERS;

  // The polyline of the two points that every drawing of the line makes.
  void drawSegment(AcGiGeometry& geometry) const;

  AcGePoint3d start_;
  AcGePoint3d end_;
  AcGeVector3d normal_{0.0, 0.0, 0.0};  // never normalised by the line
  Adesk::UInt32 version_ = kCurrentVersion;
};

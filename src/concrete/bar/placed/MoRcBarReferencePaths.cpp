// MoRcBarReference: selection markers and sub-entity paths. The bar's drawing marks segment k
// of bar b with the 1-based marker b × s + k + 1 (s segments per bar); a path carries a marker
// as its index.
//
// - markers: a marker of −1 answers 3, other negative markers no path; an edge or face path carries the marker
//   itself, a vertex marker gives two paths (marker, marker + 1). Back: a vertex index k gives marker k (1 for 0),
//   an edge path its own index; other types 230;
#include "concrete/bar/placed/MoRcBarReference.h"

namespace {

// The marker of a pick that hit no marked primitive.
constexpr Adesk::GsMarker kNoMarker = -1;

}  // namespace

Acad::ErrorStatus MoRcBarReference::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker marker,
                                                                const AcGePoint3d&, const AcGeMatrix3d&,
                                                                int& pathCount, AcDbFullSubentPath*& paths, int,
                                                                AcDbObjectId*) const {
  assertReadEnabled();
  pathCount = 0;
  paths = nullptr;
  if (marker == kNoMarker) return Acad::eInvalidInput;
  switch (type) {
    case AcDb::kFaceSubentType:
    case AcDb::kEdgeSubentType:
      if (marker < 0) return Acad::eOk;
      paths = new AcDbFullSubentPath[1]{AcDbFullSubentPath(objectId(), type, marker)};
      pathCount = 1;
      return Acad::eOk;
    case AcDb::kVertexSubentType:
      // The two ends of the picked segment.
      if (marker < 0) return Acad::eOk;
      paths = new AcDbFullSubentPath[2]{AcDbFullSubentPath(objectId(), type, marker),
                                        AcDbFullSubentPath(objectId(), type, marker + 1)};
      pathCount = 2;
      return Acad::eOk;
    default:
      return Acad::eWrongSubentityType;
  }
}

Acad::ErrorStatus MoRcBarReference::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                                AcArray<Adesk::GsMarker>& markers) const {
  const Adesk::GsMarker index = path.subentId().index();
  switch (path.subentId().type()) {
    case AcDb::kVertexSubentType:
      // Markers start at 1: vertex 0 belongs to the first segment.
      markers.append(index != 0 ? index : 1);
      return Acad::eOk;
    case AcDb::kEdgeSubentType:
      // An edge path carries the marker of its segment as its index.
      markers.append(index);
      return Acad::eOk;
    default:
      return Acad::eWrongSubentityType;
  }
}

// Arrows and crosses put into model space, and their clean-up when an append fails.
#include "concrete/bar/markers/MarkerCreation.h"

#include <memory>
#include <utility>

#include "common/database/DatabaseUtilities.h"
#include "concrete/bar/markers/MoLwArrow.h"
#include "concrete/bar/markers/MoLwCross.h"
#include "concrete/bar/objects/EraseObjects.h"

namespace {

// Appends the marker; on failure it is deleted and the null id answered.
AcDbObjectId AppendOrDelete(std::unique_ptr<AcDbEntity> marker) {
  AcDbObjectId id;
  // On this return the unique_ptr still owns the marker and deletes it, which is right because a
  // failed append leaves ownership with the caller.
  if (AppendMarkerToModelSpace(marker.get(), id) != Acad::eOk) return AcDbObjectId::kNull;
  marker.release();  // the database holds it now
  return id;
}

// The three arrow functions differ only in the constructor they choose and meet here. The layer is
// set before the append, since a successful append closes the entity and it must not be changed
// through this pointer afterwards.
AcDbObjectId AddArrowOnLayer(std::unique_ptr<MoLwArrow> arrow, AcDbObjectId layer) {
  arrow->setLayer(layer, /*doSubents=*/true, /*allowHidden=*/false);
  return AppendOrDelete(std::move(arrow));
}

}  // namespace

Acad::ErrorStatus AppendMarkerToModelSpace(AcDbEntity* marker, AcDbObjectId& id) {
  // The space is named explicitly, so markers go to model space even when another space is
  // current. With closeEntity the marker is closed on success, and callers may then only give up
  // their pointer and keep the id.
  return AppendToCurrentSpace(marker, &id, L"*Model_Space", /*closeEntity=*/true, /*useOpenRecord=*/false);
}

AcDbObjectId AddArrowMarker(const AcGePoint3d& point, const AcGeVector3d& normal, double angle, Adesk::Int16 colour,
                            Adesk::Int32 kind, AcDbObjectId layer) {
  return AddArrowOnLayer(std::make_unique<MoLwArrow>(point, normal, angle, colour, kind), layer);
}

AcDbObjectId AddArrowMarkerDirected(const AcGePoint3d& point, const AcGeVector3d& normal,
                                    const AcGeVector3d& direction, Adesk::Int16 colour, Adesk::Int32 kind,
                                    AcDbObjectId layer) {
  return AddArrowOnLayer(std::make_unique<MoLwArrow>(point, normal, direction, colour, kind), layer);
}

AcDbObjectId AddArrowMarkerBetween(const AcGePoint3d& first, const AcGePoint3d& second, const AcGeVector3d& normal,
                                   double angle, Adesk::Int16 colour, Adesk::Int32 kind, AcDbObjectId layer) {
  return AddArrowOnLayer(std::make_unique<MoLwArrow>(first, second, normal, angle, colour, kind), layer);
}

AcDbObjectId AddCrossMarker(const AcGePoint3d& point, const AcGeVector3d& normal, Adesk::Int16 colour, bool rotated,
                            AcDbObjectId layer) {
  auto cross = std::make_unique<MoLwCross>(point, normal, colour, rotated);
  cross->setLayer(layer, /*doSubents=*/true, /*allowHidden=*/false);
  cross->setVisibility(AcDb::kVisible, /*doSubents=*/true);
  return AppendOrDelete(std::move(cross));
}

AcDbObjectIdArray AddCrossMarkers(const AcGePoint3dArray& points, const AcGeVector3d& normal, Adesk::Int16 baseColour) {
  return AddCrossMarkers(points, normal, baseColour, &AppendMarkerToModelSpace);
}

AcDbObjectIdArray AddCrossMarkers(const AcGePoint3dArray& points, const AcGeVector3d& normal, Adesk::Int16 baseColour,
                                  const MarkerAppend& append) {
  AcDbObjectIdArray ids;
  for (int i = 0; i < points.length(); ++i) {
    // Colours count up from the base: with baseColour 1 the third point (i = 2) gets colour 3. The
    // sum is formed as int, hence the cast back to Int16.
    auto cross = std::make_unique<MoLwCross>(points[i], normal, static_cast<Adesk::Int16>(baseColour + i),
                                             /*rotated=*/false);
    AcDbObjectId id;
    if (append(cross.get(), id) != Acad::eOk) {
      // The earlier crosses belong to the database and are erased through their ids; the one that
      // failed is still owned by `cross` and is deleted on return.
      EraseObjects(ids, /*erasing=*/true);
      return AcDbObjectIdArray();
    }
    // Must follow the successful append: released earlier, a failed cross would leak; not
    // released, the unique_ptr would delete an object the database owns.
    cross.release();  // the database holds it now
    ids.append(id);
  }
  // Here ids[i] belongs to points[i]. An empty result for a list that had points therefore means
  // that an append failed.
  return ids;
}

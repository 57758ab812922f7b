// MoRcBarRowReference: moving grips. Edge-on the grips lengthen, shorten or move the row; seen
// along the bars they reshape the definition through the placed bar's grip code, and the path
// follows the shape's anchor so that the bars keep their place in the row.
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/gripedit/MovedVertexIndices.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/row/grips/RowGripGeometry.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"

namespace {

// The shape's vertex points: its vertices with each arc's middle vertex left out.
int CountVertexPoints(MoRcBarDefinition& definition) {
  MoRcBarVertexArray vertices;
  definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (vertices.length() == 0) return 0;
  // The count starts at 1 for the first vertex and adds one per segment. A straight, an arc and a
  // straight hold five vertices; the loop visits 0, 1 and 3 and gives 4 points. An empty shape
  // gives 0.
  int count = 1;
  for (int j = 0; j < vertices.length() - 1; j = placed_shape::NextSegmentStart(vertices, j)) ++count;
  return count;
}

// A count of 3 gives 0, 1, 2, so a move of the whole shape can use the same index-based call as a
// move of single vertices.
AcArray<Adesk::Int32> FirstIndices(int count) {
  AcArray<Adesk::Int32> indices;
  for (int j = 0; j < count; ++j) indices.append(j);
  return indices;
}

}  // namespace

// Records the state before the reshape. The anchor has to be read here because anchorMove later
// compares the edited shape's anchor with it.
Acad::ErrorStatus MoRcBarRowReference::beginShapeEdit(bool& variable, int& vertexPoints, AcGePoint3d& anchor) {
  if (const Acad::ErrorStatus status = openWorkingDefinition(); status != Acad::eOk) return status;
  MoRcBarDefinition* definition = workingDefinition();
  variable = definition->isVariable();
  vertexPoints = CountVertexPoints(*definition);
  // The status is held back until the end so that the working definition of a row in the drawing
  // is closed even when the centre cannot be found.
  const Acad::ErrorStatus status = vertexBoxCenterWcs(definition, anchor, -1);
  // A row in the drawing lets the placed bar's edit open its definition again; a row without
  // an id keeps its private copy.
  if (!objectId().isNull()) closeWorkingDefinition();
  return status;
}

// A row without an id reads the working definition that beginShapeEdit left open, so that call
// must come first; a row in the drawing opens its definition for reading.
Acad::ErrorStatus MoRcBarRowReference::shapeAnchor(AcGePoint3d& anchor) {
  if (objectId().isNull()) return vertexBoxCenterWcs(workingDefinition(), anchor, -1);
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) {
    placed_shape::ShowErrorBox(definition.status(), __LINE__);
    return definition.status();
  }
  return vertexBoxCenterWcs(definition.get(), anchor, -1);
}

// Leaves the move vector untouched when the anchor stayed within tolerance, so callers must test
// the moved flag before using it.
Acad::ErrorStatus MoRcBarRowReference::anchorMove(const AcGePoint3d& before, AcGeVector3d& move, bool& moved) {
  AcGePoint3d after;
  if (const Acad::ErrorStatus status = shapeAnchor(after); status != Acad::eOk) return status;
  moved = !after.isEqualTo(before);
  if (moved) {
    AcGeVector3d x;
    AcGeVector3d y;
    AcGeVector3d z;
    getAxes(x, y, z, -1);
    // The part of the move along the bar's z axis is dropped, which keeps the path from shifting
    // in that direction.
    move = row_grips::ProjectOnPlane(after - before, z);
  }
  return Acad::eOk;
}

// Does nothing for a row that is not a variable one. The bar shapes are rebuilt after the curves
// have moved, so that they follow the new curves.
void MoRcBarRowReference::moveGuideCurvesAt(const AcGeVector3d& offset, const AcArray<Adesk::Int32>& indices) {
  auto* variableRow = MoRcBarRowVarReference::cast(this);
  if (variableRow == nullptr) return;
  variableRow->transformShapesAt(AcGeMatrix3d::translation(offset), indices);
  variableRow->rebuildBarShapes(AcGePoint3dArray());
}

// Leaves the guide curves alone; the caller moves them itself with the same offset.
void MoRcBarRowReference::movePathAndInsertion(const AcGeVector3d& offset) {
  moveBy(offset, /*announce=*/false, /*moveShapes=*/false);
  AcGePoint3d insertion;
  position(insertion, -1);
  setPosition(insertion + offset);
}

void MoRcBarRowReference::moveRowInView(const AcGeVector3d& offset, bool withReferencePoint) {
  AcGeVector3d view;
  viewDirection(view);
  // Only the part of the drag across the view counts, so the row never shifts in depth.
  const AcGeVector3d v = row_grips::ProjectOnPlane(offset, view);
  moveBy(v, /*announce=*/false, /*moveShapes=*/true);
  AcGePoint3d insertion;
  position(insertion, -1);
  setPosition(insertion + v);
  if (withReferencePoint) referencePoint_ += v;
}

Acad::ErrorStatus MoRcBarRowReference::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  setStretchedMark(0);
  if (offset.isZeroLength()) return Acad::eOk;
  const int relation = viewRelation();

  if (relation == kAlongBars) {
    bool variable = false;
    int vertexPoints = 0;
    AcGePoint3d before;
    if (const Acad::ErrorStatus status = beginShapeEdit(variable, vertexPoints, before); status != Acad::eOk) {
      return status;
    }
    const Acad::ErrorStatus edited = MoRcBarReference::subMoveGripPointsAt(indices, offset);
    // A refused reshape ends here, before the path or the guide curves are touched.
    if (!bar_status::ReshapeTaken(edited)) return edited;
    const AcArray<Adesk::Int32> movedVertices = MovedVertexIndices();
    AcGeVector3d v;
    bool moved = false;
    if (const Acad::ErrorStatus status = anchorMove(before, v, moved); status != Acad::eOk) return status;
    if (moved) {
      AcGePoint3dArray stretchPoints;
      subGetStretchPoints(stretchPoints);
      // For a two-point shape on a straight path half the drag replaces the measured move: pulling
      // one end by 10 shifts the box centre by 5.
      if (stretchPoints.length() == 2 && classify(kPathShape) == kStraightPath) v = offset / 2.0;
      if (!variable || placementKind_ == kAlongPath) stretchBy(v, /*announce=*/false, /*moveShapes=*/false);
    }
    moveGuideCurvesAt(offset, movedVertices);
  }

  // Read afresh for both views, since the reshape above may have changed the definition.
  bool ring = false;
  bool variable = false;
  int vertexPoints = 0;
  {
    OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
    if (!definition) return definition.status();
    ring = definition->isKindOf(MoRcBarDefinitionRing::desc());
    variable = definition->isVariable();
    vertexPoints = CountVertexPoints(*definition);
  }

  const bool edgeOn = relation == kEdgeOn;
  const bool alongBars = relation == kAlongBars;
  for (int n = 0; n < indices.length(); ++n) {
    const int index = indices[n];
    if (index == 0) {
      // Index 0 is the halfway point of a centred row and the sole grip of a variable one, so it
      // moves the whole row; otherwise it is the path's start.
      if (edgeOn && (placementKind_ == kAlongPathCentred || variable)) {
        moveRowInView(offset, /*withReferencePoint=*/true);
      } else if (edgeOn) {
        if (const Acad::ErrorStatus status = moveStartBy(offset); status != Acad::eOk) return status;
      } else if (alongBars && variable && placementKind_ == kUnturned) {
        moveRowInView(offset, /*withReferencePoint=*/true);
      }
    } else if (index == 1) {
      // A centred row lists its start second, so index 1 changes both ends there and only the far
      // end elsewhere.
      if (edgeOn && placementKind_ == kAlongPathCentred) {
        if (const Acad::ErrorStatus status = changeLengthSymmetrically(offset); status != Acad::eOk) return status;
      } else if (edgeOn) {
        if (const Acad::ErrorStatus status = moveEndBy(offset); status != Acad::eOk) return status;
      } else if (alongBars && ring) {
        moveRowInView(offset, /*withReferencePoint=*/false);
      }
    } else if (index > 1) {
      // The half-length grip edge-on, the shape's centre (or a two-point shape) along the bars.
      if (edgeOn || (alongBars && (index == 2 * vertexPoints - 1 || vertexPoints == 2))) {
        // Along the bars the grips run vertex points, segment points, centre: with 4 vertex points
        // these are 0 to 3, 4 to 6 and 7, which is 2 * 4 - 1.
        AcGeVector3d view;
        viewDirection(view);
        const AcGeVector3d v = row_grips::ProjectOnPlane(offset, view);
        movePathAndInsertion(v);
        // The path move left the guide curves behind, so every vertex index is passed to bring
        // them along by the same vector.
        moveGuideCurvesAt(v, FirstIndices(vertexPoints));
      }
      notifyCutAnnotationsOfMove(offset);
    }
  }
  ownerChanged(nullptr, false);
  return Acad::eOk;
}

// MoRcBarCut: the derivation of the cut's geometry from its placed bar. The definition's chain
// (with the bar's end hooks and bend arcs) is placed in the model, clipped at the cut and depth
// planes, projected onto the cut plane and copied as the drawn chain; the bar plane against the
// cut plane gives edgeOn and oblique, the first drawn segment the end flags. A result holding a
// value that is not finite (a placement or plane with entries too large to be multiplied), like
// a clipping stopped at its bound, is not stored: the cut keeps what it held, so that its record
// is written of values that read back.
//
// The recompute (it counts its runs, recomputeRuns): the formwork cut given, else the view's current one, the owner
// cut or the placed bar's owner (16 when none); the definition's chain (an erased definition taken again from the
// bar; a row position's points from MoRcBarRowReference::barShapeAt, 20092 for another point count; 3 without
// vertices) with end hooks and, except for rings, bend arcs; edgeOn and oblique (within 2°; never for spring and
// spatial bars) from the bar plane; placed by barMatrix in drawing units, clipped, projected onto the cut plane
// along the view direction, copied as the drawn chain; the end flags from the first drawn segment. A formwork cut it
// opens is closed again; one given or the view's stays open. A result holding a value that is not finite, as derived
// or as the finish step would bring it into the view (a placement or plane with entries too large to multiply, such
// as a damaged file holds), is not stored: the cut keeps what it held and the recompute answers 3, so that every
// write (which recomputes first) writes values that read back.
//
// Reading: a cut read from a drawing file recomputes at its record; one that cannot there (the bar definition comes
// after it: OBJECTS after ENTITIES) recomputes once the whole file is read (acdbRequestReadCompleteNotice): a row
// cut read from DXF draws at once. One that cannot be recomputed then either (its definition a proxy, its placed bar
// missing) keeps the pictures its record brought (keptPictures; none when it drew nothing), draws them and saves them
// back byte for byte, until a recompute succeeds; a binary record asks for the notice too (its pictures come beside
// the record), and such a cut gives what a DXF record gives, keeping what only its binary record carried for the
// binary writer (MoRcBarCutRecordOnly.cpp).
#include <cfloat>
#include <cmath>
#include <memory>

#include "common/database/OpenedObject.h"
#include "common/geometry/Bulges.h"
#include "common/geometry/Finite.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cuts/clipping/ChainClipBound.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRecordOnly.h"
#include "concrete/cuts/RecomputeState.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "ge/AcGeLine3d.h"

namespace {

// A definition without vertices.
constexpr Acad::ErrorStatus kNoShape = Acad::eInvalidInput;
// A result holding a value that is not finite.
constexpr Acad::ErrorStatus kNotFinite = Acad::eInvalidInput;

// The bar plane counts as edge-on to the cut plane within this tolerance.
const AcGeTol kEdgeOnTolerance(1e-5, 1e-5);
// The bar plane counts as parallel or perpendicular to the cut plane within 2 degrees.
const AcGeTol kObliqueTolerance(1e-10, 0.03492076949174773);

// Points on one line: either leg without length, or both legs in one direction.
bool OnOneLine(const AcGePoint3d& first, const AcGePoint3d& middle, const AcGePoint3d& last) {
  const AcGeVector3d in = middle - first;
  const AcGeVector3d out = last - middle;
  if (in.isZeroLength() || out.isZeroLength()) return true;
  return in.isParallelTo(out);
}

bool WorkingPointsAreFinite(const MoRcBarVertexArray& chain) {
  for (int i = 0; i < chain.length(); ++i) {
    if (!IsFinite(chain.at(i)->secondPoint)) return false;
  }
  return true;
}

// A point finite both as derived and as the finish step brings it into the view.
bool FiniteHereAndInView(const AcGePoint3d& point, const AcGeMatrix3d& view) {
  return IsFinite(point) && IsFinite(AcGePoint3d(point).transformBy(view));
}

// Whether a recompute's result, and what the finish step makes of it, holds finite numbers
// only: the chain's vertices, their working points in the view and the bulges of its arcs
// there, the crossing points, the near end points (in the view too when the finish step moves
// them) and the drawn width.
bool ResultIsFinite(const MoRcBarVertexArray& chain, const AcGePoint3dArray& crossings, const AcGePoint3d (&ends)[4],
                    bool endsMove, const AcGeMatrix3d& view, double drawnWidth) {
  if (!std::isfinite(drawnWidth)) return false;
  const int n = chain.length();
  for (int i = 0; i < n; ++i) {
    const MoRcBarVertex& vertex = *chain.at(i);
    if (!IsFinite(vertex.point) || !IsFinite(vertex.direction) || !std::isfinite(vertex.lengthValue) ||
        !std::isfinite(vertex.halfBend) || !std::isfinite(vertex.angleValue) ||
        !FiniteHereAndInView(vertex.secondPoint, view)) {
      return false;
    }
    if (vertex.arcStart && i < n - 2) {
      const double bulge = BulgeFromThreePoints(
          AcGePoint3d(vertex.secondPoint).transformBy(view), AcGePoint3d(chain.at(i + 1)->secondPoint).transformBy(view),
          AcGePoint3d(chain.at(i + 2)->secondPoint).transformBy(view), AcGeVector3d::kZAxis);
      if (!std::isfinite(bulge)) return false;
    }
  }
  for (int i = 0; i < crossings.length(); ++i) {
    if (!FiniteHereAndInView(crossings[i], view)) return false;
  }
  for (int i = 0; i < 2; ++i) {
    if (!(endsMove ? FiniteHereAndInView(ends[i], view) : IsFinite(ends[i]))) return false;
  }
  return true;
}

void PlaceWorkingPoints(MoRcBarVertexArray& chain, const AcGeMatrix3d& placement) {
  for (int i = 0; i < chain.length(); ++i) chain.at(i)->secondPoint.transformBy(placement);
}

}  // namespace

Acad::ErrorStatus MoRcBarCut::recompute(int index, MoRcFormworkCut* formworkCut) {
  ++recomputeRuns_;

  // The formwork cut: given, the view's current one, the owner cut, or the placed bar's owner.
  OpenedObject<MoRcFormworkCut> openedFormworkCut;
  MoRcFormworkCut* formwork = formworkCut;
  if (formwork == nullptr) {
    OpenedCutView view(viewId_, AcDb::kForRead);
    if (view) formwork = BarCutViewsOf().currentFormworkCut(*view);
  }
  if (formwork == nullptr && openedFormworkCut.open(ownerCutId_, AcDb::kForRead) == Acad::eOk) {
    formwork = openedFormworkCut.get();
  }
  if (formwork == nullptr) {
    OpenedObject<MoRcBarReference> placedBar(placedBarId_, AcDb::kForRead);
    if (placedBar) {
      // Filled without a write check: the cut may be open for read only (a record write).
      if (!ownerCutId_.isValid()) ownerCutId_ = placedBar->ownerCutId();
      if (openedFormworkCut.open(placedBar->ownerCutId(), AcDb::kForRead) == Acad::eOk) {
        formwork = openedFormworkCut.get();
      }
    }
  }
  if (formwork == nullptr) return Acad::eNullObjectId;
  AcGePoint3d formworkOrigin;
  AcGeVector3d formworkX;
  AcGeVector3d formworkY;
  AcGeVector3d formworkZ;
  formwork->getCoordinateSystem(formworkOrigin, formworkX, formworkY, formworkZ);
  const AcGePlane formworkPlane(formworkOrigin, formworkX, formworkY);
  openedFormworkCut.close();

  // The placed bar and its definition; an erased definition is taken anew from the bar.
  OpenedObject<MoRcBarReference> placedBar(placedBarId_, AcDb::kForRead);
  if (!placedBar) return placedBar.status();
  OpenedObject<MoRcBarDefinition> definition(definitionId_, AcDb::kForRead);
  if (definition.status() == Acad::eWasErased) {
    definitionId_ = placedBar->definitionId();
    definition.open(definitionId_, AcDb::kForRead);
  }
  if (!definition) return definition.status();

  // What the recompute replaces, as the cut holds it: a result that is not stored (not finite,
  // or a clipping stopped at its bound) puts it back.
  struct Held {
    double diameter;
    BarEnd ends[2];
    std::unique_ptr<MoRcBarVertexArray> model;
    Adesk::Int32 edgeOn;
    Adesk::UInt8 oblique;
    double unitFactor;
    bool endPointsValid;
    AcGePoint3d endPoints[4];
    AcGePoint3dArray crossings;
    AcGePlane depthPlane;
  } held{diameter_,
         {barEnds_[0], barEnds_[1]},
         nullptr,
         edgeOn_,
         oblique_,
         unitFactor_,
         endPointsValid_,
         {endPoints_[0], endPoints_[1], endPoints_[2], endPoints_[3]},
         crossingPoints_,
         depthPlane_};

  diameter_ = definition->diameter();
  MoRcBarVertexArray* shape = nullptr;
  definition->getShape(&shape, nullptr, nullptr, nullptr, nullptr, nullptr);
  const int shapeCount = shape != nullptr ? shape->length() : 0;

  // One position of a bar row: its points become the working points of the chain.
  AcGePoint3dArray rowPoints;
  const MoRcBarRowReference* row = MoRcBarRowReference::cast(placedBar.get());
  const bool rowPosition = index >= 0 && row != nullptr;
  if (rowPosition) {
    for (int i = 0; i < definition->vertexCount(); ++i) rowPoints.append(AcGePoint3d::kOrigin);
    const Acad::ErrorStatus status = row->barShapeAt(index, rowPoints, definition.get());
    if (status != Acad::eOk) return status;
    if (rowPoints.length() != shapeCount) return status::kRefusedOrUnavailable;
  }

  AcGeVector3d barX;
  AcGeVector3d barY;
  AcGeVector3d barZ;
  placedBar->getAxes(barX, barY, barZ, -1);
  placedBar.close();

  // Puts back what the cut held: a result not to be stored.
  const auto keepHeld = [this, &held](Acad::ErrorStatus status) {
    diameter_ = held.diameter;
    barEnds_[0] = held.ends[0];
    barEnds_[1] = held.ends[1];
    modelVertices_ = std::move(held.model);
    edgeOn_ = held.edgeOn;
    oblique_ = held.oblique;
    unitFactor_ = held.unitFactor;
    endPointsValid_ = held.endPointsValid;
    for (int i = 0; i < 4; ++i) endPoints_[i] = held.endPoints[i];
    crossingPoints_ = held.crossings;
    depthPlane_ = held.depthPlane;
    return status;
  };
  held.model = std::move(modelVertices_);
  modelVertices_ = std::make_unique<MoRcBarVertexArray>();
  for (int i = 0; i < shapeCount; ++i) {
    auto* vertex = new MoRcBarVertex(*shape->at(i));
    if (rowPosition) vertex->secondPoint = rowPoints[i];
    modelVertices_->append(vertex);
  }
  definition->getEnds(barEnds_[0], barEnds_[1]);
  const bool spatial = definition->isKindOf(MoRcBarDefinitionSpatial::desc());
  const bool ring = definition->isKindOf(MoRcBarDefinitionRing::desc());
  const bool spring = definition->isKindOf(MoRcBarDefinitionSpring::desc());
  SetLastRecomputeSpatial(spatial);
  definition.close();

  MoRcBarVertexArray& chain = *modelVertices_;
  if (chain.length() == 0) return kNoShape;

  // Definition coordinates up to the bend arcs.
  addEndHooks(&chain);
  classifyAgainstCut(formworkPlane, barZ, spatial, spring);
  MoRcBarVertexArray straightCopy(chain);

  if (!ring) {
    for (int i = 1; i < chain.length() - 1; ++i) {
      MoRcBarVertex& corner = *chain.at(i);
      if (!(corner.halfBend > DBL_MIN)) continue;
      AcGePoint3d arc[3];
      if (bendPoints(chain, i, arc) != Acad::eOk) continue;
      corner.secondPoint = arc[1];
      auto* arcEnd = new MoRcBarVertex(arc[2], AcGeVector3d(), 0.0, corner.arcStart, Adesk::kFalse, 0.0, 0.0);
      arcEnd->secondPoint = arc[2];
      corner.arcStart = Adesk::kFalse;
      chain.insertAtIndex(i + 1, arcEnd);
      auto* arcStart = new MoRcBarVertex(arc[0], AcGeVector3d(), 0.0, Adesk::kTrue, Adesk::kFalse, 0.0, 0.0);
      arcStart->secondPoint = arc[0];
      chain.insertAtIndex(i, arcStart);
      i += 2;
    }
  }

  // Into the model: drawing units, then the bar's placement.
  const AcGeMatrix3d placement = barMatrix_ * AcGeMatrix3d::scaling(unitFactor_, AcGePoint3d::kOrigin);
  PlaceWorkingPoints(chain, placement);
  PlaceWorkingPoints(straightCopy, placement);
  // A placement with entries too large to multiply gives no chain to clip.
  if (!WorkingPointsAreFinite(chain) || !WorkingPointsAreFinite(straightCopy)) return keepHeld(kNotFinite);

  chain_clip_bound::StoppedAtBound() = false;
  if (edgeOn_ == 0 && !spatial) {
    endPointsValid_ = false;
    clipToPlanes(&chain);
    clipToPlanes(&straightCopy);
  } else {
    if (spatial) {
      clipToPlanes3d(&chain);
      clipToPlanes3d(&straightCopy);
    } else {
      clipToPlanes(&chain);
      clipToPlanes(&straightCopy);
    }
    findEdgeOnSegment(&straightCopy);
  }
  if (chain_clip_bound::StoppedAtBound()) {
    chain_clip_bound::StoppedAtBound() = false;
    return keepHeld(chain_clip_bound::kClippingBound);
  }

  // Onto the cut plane along the view direction.
  for (int i = 0; i < chain.length(); ++i) {
    MoRcBarVertex& vertex = *chain.at(i);
    vertex.secondPoint = vertex.secondPoint.project(cutPlane_, projectionDirection_);
  }
  // An arc seen edge-on is drawn as the straight line it projects to.
  for (int i = 0; i + 2 < chain.length(); ++i) {
    MoRcBarVertex& vertex = *chain.at(i);
    if (vertex.arcStart && OnOneLine(vertex.secondPoint, chain.at(i + 1)->secondPoint, chain.at(i + 2)->secondPoint)) {
      vertex.arcStart = Adesk::kFalse;
    }
  }
  // The ends the edge-on search found go onto the cut plane too. Ends it did not find keep what
  // they held as they held it: nothing draws or measures them, and projected again at every
  // recompute, a point already on the plane would move by a rounding each time, so that a
  // drawing saved, opened and saved again would write other values.
  if (endPointsValid_) {
    for (int i = 0; i < 2; ++i) endPoints_[i] = endPoints_[i].project(cutPlane_, projectionDirection_);
  }

  if (!ResultIsFinite(chain, crossingPoints_, endPoints_, lineMode_ == 2 && endPointsValid_, viewMatrix_,
                      diameter_ * (scaleMatrix_.scale() * UnitsAndInputs().unitFactor()))) {
    return keepHeld(kNotFinite);
  }

  viewVertices_ = std::make_unique<MoRcBarVertexArray>(chain);
  endPoints_[2] = endPoints_[0];
  endPoints_[3] = endPoints_[1];
  setEndFlags();
  // Recomputed, the cut draws itself again: the pictures and the record-only values it kept
  // from its record go.
  keptPictures_.clear();
  keptRecord_.reset();
  return Acad::eOk;
}

void MoRcBarCut::classifyAgainstCut(const AcGePlane& formworkPlane, const AcGeVector3d& barZ, bool spatial,
                                    bool spring) {
  const MoRcBarVertexArray& chain = *modelVertices_;
  const int n = chain.length();
  AcGePlane barPlane = formworkPlane;
  if (n >= 3) {
    for (int i = 0; i + 2 < n; ++i) {
      const AcGePoint3d& first = chain.at(i)->secondPoint;
      const AcGePoint3d& middle = chain.at(i + 1)->secondPoint;
      const AcGePoint3d& last = chain.at(i + 2)->secondPoint;
      if (OnOneLine(first, middle, last)) continue;
      const AcGePlane throughCorner(first, middle, last);
      // Two equal outer points make no plane: the next three are tried.
      if (throughCorner.isDegenerate()) continue;
      barPlane = throughCorner;
      barPlane.transformBy(barMatrix_);
      break;
    }
  } else if (n == 2) {
    barPlane = AcGePlane(chain.at(0)->secondPoint, barZ);
  }
  const AcGeVector3d barNormal = barPlane.normal();
  const AcGeVector3d cutNormal = cutPlane_.normal();

  edgeOn_ = !spatial && barNormal.isPerpendicularTo(cutNormal, kEdgeOnTolerance) ? 1 : 0;
  if (n == 2) {
    AcGeVector3d along = chain.at(1)->secondPoint - chain.at(0)->secondPoint;
    along.transformBy(barMatrix_);
    if (along.isParallelTo(cutNormal)) edgeOn_ = 1;
  }

  oblique_ = 0;
  unitFactor_ = UnitsAndInputs().unitFactor();
  if (!spatial && !spring) {
    const bool square = barNormal.isParallelTo(cutNormal, kObliqueTolerance) ||
                        barNormal.isPerpendicularTo(cutNormal, kObliqueTolerance);
    oblique_ = square ? 0 : 1;
  }
}

void MoRcBarCut::setEndFlags() {
  AcGePoint3d ends[2];
  AcGeVector3d direction;
  int index = 0;
  const Acad::ErrorStatus status = segmentAt(ends, direction, index, false);
  endFlags_[0] = true;
  endFlags_[1] = true;
  if (status == status::kSinglePoint || status == status::kRefusedOrUnavailable) return;
  const MoRcBarVertexArray& chain = *viewVertices_;
  const int n = chain.length();
  if (n == 0) return;
  for (const int vertexIndex : {0, n - 1}) {
    const AcGePoint3d& point = chain.at(vertexIndex)->secondPoint;
    for (int end = 0; end < 2; ++end) {
      if (!point.isEqualTo(ends[end])) continue;
      bool repeated = false;
      for (int other = 0; other < n && !repeated; ++other) {
        repeated = other != vertexIndex && chain.at(other)->secondPoint.isEqualTo(point);
      }
      // A segment end that no other vertex repeats is a free end of the bar.
      if (!repeated) endFlags_[end] = false;
      break;
    }
  }
}

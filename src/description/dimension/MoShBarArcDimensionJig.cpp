// MoShBarArcDimensionJig: the arc dimension it makes, the centre of its arc, the choices of the
// row dialog, the cursor samples and the drag loop with its keyword.
#include "description/dimension/MoShBarArcDimensionJig.h"

#include "common/database/OpenForReadOrNotify.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/ArcDimensionMath.h"
#include "description/dimension/DimensionJigRun.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/dimension/MoShBarRowDimensionJig.h"
#include "description/support/DescriptionSupport.h"
#include "description/support/RowDescJigLink.h"
#include "interfaces/RowDescParams.h"

namespace {

// Drives the drag of a new arc dimension. prepare must come first: it makes the dimension, finds
// the arc's centre and sets the start point. On each cursor move sample stores the new point in
// lastPoint_ and passes the dialog's choices on, then update turns that point into a radius about
// center_. The two share only these members, so a centre that computeCenter could not find leaves
// the radius measured from the previous one.
constexpr const wchar_t* kSourcePath = L"MoShBarArcDimensionJig";
constexpr double kPointTolerance = 1e-5;

}  // namespace

// Once the dimension is appended, dimension_ must no longer point to it, or this would delete an
// object the drawing owns.
MoShBarArcDimensionJig::~MoShBarArcDimensionJig() { delete dimension_; }

void MoShBarArcDimensionJig::setPrompts(const wchar_t* prompt, const wchar_t* promptNoDialog) {
  prompt_ = prompt;
  promptNoDialog_ = promptNoDialog;
}

AcDbEntity* MoShBarArcDimensionJig::entity() const { return dimension_; }

void MoShBarArcDimensionJig::prepare(bool uniformBars, const AcDbObjectIdArray& cutIds, Adesk::Int32 first,
                                     Adesk::Int32 last, RowDescJigLink* creator) {
  creator_ = creator;
  delete dimension_;
  // Cleared before the new one is made, so an exception from the constructor cannot leave a
  // dangling pointer for the destructor to delete again.
  dimension_ = nullptr;
  dimension_ = new MoShBarArcDimension({true, uniformBars, cutIds, first, last});
  computeCenter(cutIds, first, last);
  // Starting from the base point makes a first sample at that same point count as no change.
  lastPoint_ = dimension_->basePoint();
}

void MoShBarArcDimensionJig::computeCenter(const AcDbObjectIdArray& cutIds, Adesk::Int32 first, Adesk::Int32 last) {
  using arc_dimension::CircleCentre;
  using arc_dimension::Flat;
  using arc_dimension::MeetLines;
  if (cutIds.isEmpty()) return;
  AcGeMatrix3d view;
  AcGeMatrix3d firstSystem;
  AcGeMatrix3d lastSystem;
  AcGeMatrix3d middleSystem;
  bool middleKnown = false;
  AcDbObjectId definitionId;
  {
    ReadOrNotifyOpened<MoRcBarRowCut> cut(cutIds[0]);
    if (!cut) return;
    AcArray<AcGeMatrix3d*> systems;
    cut->positionSystems(systems);
    const auto known = [&systems](Adesk::Int32 p) { return p >= 0 && p < systems.length() && systems[p] != nullptr; };
    // Only a run whose first and last bar are placed has a centre.
    if (!known(first) || !known(last)) return;
    view = cut->viewTransform();
    // The matrices are copied because the cut is closed at the end of this block, before the
    // definition is opened.
    firstSystem = *systems[first];
    lastSystem = *systems[last];
    const Adesk::Int32 middle = (first + last) / 2;
    middleKnown = known(middle);
    if (middleKnown) middleSystem = *systems[middle];
    definitionId = cut->barDefinitionId();
  }
  MoRcBarVertexArray vertices;
  {
    ReadOrNotifyOpened<MoRcBarDefinition> definition(definitionId);
    if (!definition) return;
    definition->getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  AcGePoint3d lower;
  AcGePoint3d upper;
  VertexExtents2d(vertices, lower, upper);
  // The corners of the shape's extents, carried into the view, stand for each bar as a line from a
  // to b.
  const AcGePoint3d a1 = Flat((view * firstSystem) * lower);
  const AcGePoint3d b1 = Flat((view * firstSystem) * upper);
  const AcGePoint3d a2 = Flat((view * lastSystem) * lower);
  const AcGePoint3d b2 = Flat((view * lastSystem) * upper);
  AcGePoint3d centre;
  // Corners that coincide give no direction to intersect, so three positions define a circle
  // instead. The run must span more than one step: for positions 4 and 5 the middle is (4 + 5) / 2
  // = 4, the first bar again.
  if ((a1.distanceTo(b1) <= kPointTolerance || a2.distanceTo(b2) <= kPointTolerance) && std::abs(last - first) > 1) {
    // Bars seen end-on: without a placed middle bar the centre stays as it was.
    if (!middleKnown) return;
    if (CircleCentre(a1, Flat((view * middleSystem) * lower), a2, centre)) center_ = centre;
    return;
  }
  // Bars lying along radii meet at the centre: lines from (0,10) to (0,20) and from (10,0) to
  // (20,0) give (0,0).
  if (MeetLines(a1, b1 - a1, a2, b2 - a2, centre)) center_ = centre;
}

void MoShBarArcDimensionJig::setLayerOnDimension() {
  static_cast<void>(dimension_->setLayer(layerId_, /*doSubents=*/true, /*allowHidden=*/false));
}

void MoShBarArcDimensionJig::applyParameters() {
  if (dimension_ == nullptr || params_ == nullptr) return;
  dimension_->setSuppressFirstExtLine(params_->suppressFirst);
  dimension_->setSuppressLastExtLine(params_->suppressLast);
  // Type 0 leaves the dimension unaligned; 1 and above align it.
  dimension_->setAligned(params_->bitmapType > 0);
  setLayerOnDimension();
  // Comes after the setters so that the recompute sees the new choices.
  dimension_->update(true);
  params_->changed = false;
}

AcEdJig::DragStatus MoShBarArcDimensionJig::sample() {
  const bool dialogShown = creator_ == nullptr || creator_->isDialogOpen();
  AcGePoint3d point;
  const DragStatus status = acquireDialogPoint(dialogShown, prompt_, promptNoDialog_, keywords_, point);
  if (status != kNormal) return status;
  if (point.isEqualTo(lastPoint_)) return kNoChange;
  lastPoint_ = point;
  applyParameters();
  // applyParameters does not pass distType on, so it is set here.
  if (dimension_ != nullptr && params_ != nullptr) dimension_->setDistanceRadius(params_->distType);
  return kNormal;
}

AcEdJig::DragStatus MoShBarArcDimensionJig::sampler() {
  return guardedSample([this] { return sample(); }, kSourcePath);
}

Adesk::Boolean MoShBarArcDimensionJig::update() {
  return guardedUpdate(
      [this] {
        // With the centre at (0,0) and the cursor at (30,40) the radius becomes 50. A refused
        // radius is ignored and the drag goes on.
        if (dimension_ != nullptr) static_cast<void>(dimension_->setRadius(center_.distanceTo(lastPoint_)));
      },
      L"Exception in MoShBarArcDimensionJig::update()", kSourcePath);
}

void MoShBarArcDimensionJig::onDialogKeyword() { CallOnRowDescParams(); }

Acad::ErrorStatus RunArcDimensionJig(MoShBarArcDimensionJig& jig, AcDbObjectId& id) {
  return RunDimensionJig(jig, id);
}

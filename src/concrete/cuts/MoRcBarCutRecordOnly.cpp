// MoRcBarCut: what a cut that cannot be recomputed gives whatever reads its geometry.
//
// The binary record carries the cut's chains and the values its recompute derives; a DXF record
// carries none of them, and its reader recomputes them. A cut read from a drawing file that
// cannot be recomputed once the whole file is read (what it derives from is missing or damaged)
// has no geometry of its own: from DXF it holds none, and from the binary form it would hold
// whatever its record says, which nothing confirms. So that a bar-row dimension or a
// description reading such a cut gets the same answer whichever form the drawing came from, the
// cut then holds the record-only values of a new cut, as a DXF record leaves them (no chains,
// no end points, unit factor 1), and keeps those its record carried aside: a binary write of a
// drawing file writes them back unchanged, so that the binary form still saves what it read.
// It draws the pictures its record came with (keptPictures). A recompute that succeeds ends
// both.
#include "concrete/cuts/MoRcBarCutRecordOnly.h"

#include <utility>

void MoRcBarCut::swapRecordOnly(RecordOnlyValues& values) {
  std::swap(viewVertices_, values.viewVertices);
  std::swap(modelVertices_, values.modelVertices);
  std::swap(barEnds_, values.barEnds);
  std::swap(diameter_, values.diameter);
  std::swap(drawnWidth_, values.drawnWidth);
  std::swap(endPointsValid_, values.endPointsValid);
  std::swap(endPoints_, values.endPoints);
  std::swap(crossingPoints_, values.crossingPoints);
  std::swap(endFlags_, values.endFlags);
  std::swap(unitFactor_, values.unitFactor);
  std::swap(erasedByView_, values.erasedByView);
  std::swap(computed_, values.computed);
}

std::unique_ptr<MoRcBarCut::RecordOnlyValues> MoRcBarCut::copyRecordOnly() const {
  auto values = std::make_unique<RecordOnlyValues>();
  values->viewVertices = std::make_unique<MoRcBarVertexArray>(*viewVertices_);
  values->modelVertices = std::make_unique<MoRcBarVertexArray>(*modelVertices_);
  values->barEnds[0] = barEnds_[0];
  values->barEnds[1] = barEnds_[1];
  values->diameter = diameter_;
  values->drawnWidth = drawnWidth_;
  values->endPointsValid = endPointsValid_;
  for (int i = 0; i < 4; ++i) values->endPoints[i] = endPoints_[i];
  values->crossingPoints = crossingPoints_;
  values->endFlags[0] = endFlags_[0];
  values->endFlags[1] = endFlags_[1];
  values->unitFactor = unitFactor_;
  values->erasedByView = erasedByView_;
  values->computed = computed_;
  return values;
}

void MoRcBarCut::keepRecordOnly(std::unique_ptr<RecordOnlyValues> asRead) {
  RecordOnlyValues fresh;
  swapRecordOnly(fresh);
  keptRecord_ = std::move(asRead);
}

MoRcBarCut::KeptRecordWritten::KeptRecordWritten(const MoRcBarCut& cut, AcDb::FilerType type)
    : cut_(const_cast<MoRcBarCut&>(cut)) {
  active_ = type == AcDb::kFileFiler && cut_.keptRecord_ != nullptr;
  if (active_) cut_.swapRecordOnly(*cut_.keptRecord_);
}

MoRcBarCut::KeptRecordWritten::~KeptRecordWritten() {
  if (active_) cut_.swapRecordOnly(*cut_.keptRecord_);
}

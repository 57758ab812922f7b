// The tee traits: renumbered markers with their records, everything else passed on.
#include "common/draw/FQSubEntityTraits.h"

#include "gi/AcGiCommonDraw.h"

// Each marker a child sets is swapped for a running number, while two parallel lists keep the
// marker asked for and the tag current at that moment, so number N is found at index N - 1 in
// both. The counter and the lists must be cleared together, or that index no longer fits. The
// parent sets the tag before it draws a child, as markers otherwise carry the tag set last.
// Numbers from an earlier drawing mean nothing after a reset.
void FQSubEntityTraits::reset(AcGiViewportDraw* inner) {
  inner_ = inner;
  currentTag_ = 0;
  markerCounter_ = 0;
  requestedMarkers_.clear();
  tags_.clear();
}

// With markers 7 and 9 set under tag 2 after a reset, numbers 1 and 2 both give 2, while 0 and 3
// give 0. As 0 is also the tag in force until another is set, it does not by itself prove the
// number unknown.
int FQSubEntityTraits::tagOfMarker(int markerNumber) const {
  if (markerNumber < 1 || markerNumber > static_cast<int>(tags_.size())) return 0;
  return tags_[static_cast<size_t>(markerNumber - 1)];
}

// In the same example number 2 gives 9. A child that asked for marker 0 gets the same answer as an
// unknown number.
int FQSubEntityTraits::originalMarker(int markerNumber) const {
  if (markerNumber < 1 || markerNumber > static_cast<int>(requestedMarkers_.size())) return 0;
  return requestedMarkers_[static_cast<size_t>(markerNumber - 1)];
}

// Asked of the inner draw at every call instead of being kept, so there is no second pointer to
// renew in reset.
AcGiSubEntityTraits* FQSubEntityTraits::innerTraits() const {
  return inner_ != nullptr ? &inner_->subEntityTraits() : nullptr;
}

// The records grow even without an inner draw, which keeps the counter equal to the size of both
// lists.
void FQSubEntityTraits::setSelectionMarker(const Adesk::GsMarker marker) {
  ++markerCounter_;
  requestedMarkers_.push_back(static_cast<int>(marker));
  tags_.push_back(currentTag_);
  if (AcGiSubEntityTraits* traits = innerTraits()) traits->setSelectionMarker(markerCounter_);
}

void FQSubEntityTraits::setColor(const Adesk::UInt16 color) {
  if (AcGiSubEntityTraits* traits = innerTraits()) traits->setColor(color);
}
void FQSubEntityTraits::setTrueColor(const AcCmEntityColor& color) {
  if (AcGiSubEntityTraits* traits = innerTraits()) traits->setTrueColor(color);
}
void FQSubEntityTraits::setLayer(const AcDbObjectId layerId) {
  if (AcGiSubEntityTraits* traits = innerTraits()) traits->setLayer(layerId);
}
void FQSubEntityTraits::setLineType(const AcDbObjectId linetypeId) {
  if (AcGiSubEntityTraits* traits = innerTraits()) traits->setLineType(linetypeId);
}
void FQSubEntityTraits::setFillType(const AcGiFillType fillType) {
  if (AcGiSubEntityTraits* traits = innerTraits()) traits->setFillType(fillType);
}
void FQSubEntityTraits::setLineWeight(const AcDb::LineWeight lineWeight) {
  if (AcGiSubEntityTraits* traits = innerTraits()) traits->setLineWeight(lineWeight);
}
void FQSubEntityTraits::setLineTypeScale(double scale) {
  if (AcGiSubEntityTraits* traits = innerTraits()) traits->setLineTypeScale(scale);
}
void FQSubEntityTraits::setThickness(double thickness) {
  if (AcGiSubEntityTraits* traits = innerTraits()) traits->setThickness(thickness);
}

Adesk::UInt16 FQSubEntityTraits::color() const {
  const AcGiSubEntityTraits* traits = innerTraits();
  return traits != nullptr ? traits->color() : 0;
}
AcCmEntityColor FQSubEntityTraits::trueColor() const {
  const AcGiSubEntityTraits* traits = innerTraits();
  return traits != nullptr ? traits->trueColor() : AcCmEntityColor(Adesk::UInt16{0});
}
AcDbObjectId FQSubEntityTraits::layerId() const {
  const AcGiSubEntityTraits* traits = innerTraits();
  return traits != nullptr ? traits->layerId() : AcDbObjectId();
}
AcDbObjectId FQSubEntityTraits::lineTypeId() const {
  const AcGiSubEntityTraits* traits = innerTraits();
  return traits != nullptr ? traits->lineTypeId() : AcDbObjectId();
}
AcGiFillType FQSubEntityTraits::fillType() const {
  const AcGiSubEntityTraits* traits = innerTraits();
  return traits != nullptr ? traits->fillType() : static_cast<AcGiFillType>(0);
}
AcDb::LineWeight FQSubEntityTraits::lineWeight() const {
  const AcGiSubEntityTraits* traits = innerTraits();
  return traits != nullptr ? traits->lineWeight() : static_cast<AcDb::LineWeight>(0);
}
double FQSubEntityTraits::lineTypeScale() const {
  const AcGiSubEntityTraits* traits = innerTraits();
  // Without an inner draw this is 0.0, not the neutral 1.0 that the setter defaults to.
  return traits != nullptr ? traits->lineTypeScale() : 0.0;
}
double FQSubEntityTraits::thickness() const {
  const AcGiSubEntityTraits* traits = innerTraits();
  return traits != nullptr ? traits->thickness() : 0.0;
}

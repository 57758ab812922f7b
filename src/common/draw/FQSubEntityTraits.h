// The tee traits of the forwarding viewport draw: every trait goes on to the real context's
// traits, but selection markers are renumbered 1, 2, 3, ... and each new number remembers
// the marker the child asked for and the tag (the child's index) the parent set, so that the
// parent can map a picked marker back to its child.
#pragma once
#include <vector>

#include "gi/AcGiSubEntityTraits.h"

class AcGiViewportDraw;

class FQSubEntityTraits : public AcGiSubEntityTraits {
 public:
  FQSubEntityTraits() = default;

  // The real context (not owned); the numbering and the records start afresh.
  void reset(AcGiViewportDraw* inner);
  // The tag recorded with the markers that follow.
  void setCurrentTag(int tag) { currentTag_ = tag; }
  // The tag and the requested marker of a 1-based marker number; 0 outside the numbers given.
  int tagOfMarker(int markerNumber) const;
  int originalMarker(int markerNumber) const;

  // Counts, records (the marker as a 32-bit value, and the current tag) and hands the new
  // number to the real traits. The first marker after reset is 1.
  void setSelectionMarker(const Adesk::GsMarker marker) override;

  // Passed to the real context's traits; without one the setters do nothing and the getters
  // answer 0 or a null id.
  void setColor(const Adesk::UInt16 color) override;
  void setTrueColor(const AcCmEntityColor& color) override;
  void setLayer(const AcDbObjectId layerId) override;
  void setLineType(const AcDbObjectId linetypeId) override;
  void setFillType(const AcGiFillType fillType) override;
  void setLineWeight(const AcDb::LineWeight lineWeight) override;
  void setLineTypeScale(double scale = 1.0) override;
  void setThickness(double thickness) override;
  Adesk::UInt16 color() const override;
  AcCmEntityColor trueColor() const override;
  AcDbObjectId layerId() const override;
  AcDbObjectId lineTypeId() const override;
  AcGiFillType fillType() const override;
  AcDb::LineWeight lineWeight() const override;
  double lineTypeScale() const override;
  double thickness() const override;

 private:
  AcGiSubEntityTraits* innerTraits() const;

  AcGiViewportDraw* inner_ = nullptr;
  int currentTag_ = 0;
  int markerCounter_ = 0;
  std::vector<int> requestedMarkers_;  // by new number - 1
  std::vector<int> tags_;              // by new number - 1
};

// SpringParts: the parts of a spring, a pitch and a height (part length) each, with the
// operations on them that the fixed-length and the variable-length spring both offer under
// the same names. Each spring definition takes it as a second base beside its ring.
#pragma once
#include "base/AcArray.h"
#include "base/AcadErrorStatus.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertexArray.h"

class SpringParts {
 public:
  int pitchCount() const { return pitches_.length(); }
  int partLengthCount() const { return partLengths_.length(); }
  // 0 with the entry; 20092 for an index outside the list (negative ones included).
  Acad::ErrorStatus getPitch(int index, double* out) const;
  Acad::ErrorStatus getPartLength(int index, double* out) const;
  // Replaces an entry and answers its index; -1 for an index outside the list or a value that
  // is not finite.
  Adesk::Int32 setPitch(int index, double value);
  Adesk::Int32 setPartLength(int index, double value);
  // -1 for an empty list or a value that is not finite; replaces the entry at an index inside
  // the list, else appends and answers the new last index.
  Adesk::Int32 putPitch(int index, double value);
  Adesk::Int32 putPartLength(int index, double value);
  double totalHeight() const;
  // Every part length l becomes l / totalHeight() * height; the number of parts. Nothing
  // changes when the lengths add up to 0 or a result would not be finite.
  int scalePartLengths(double height);
  const AcGeDoubleArray& pitches() const { return pitches_; }
  const AcGeDoubleArray& partLengths() const { return partLengths_; }

 protected:
  SpringParts() = default;
  // The lists copied (empty when not given; non-finite entries are dropped).
  SpringParts(const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths);

  // Both lists equal entry by entry within 1e-10.
  bool sameParts(const SpringParts& other) const;
  // The helix's length on the ring diameter plus the typed ends when asked (their rounded
  // lengths when `rounded`); 0 when a list is empty or the counts differ.
  double springLength(double ringDiameter, const BarEnd (&ends)[2], bool withEnds, bool rounded) const;
  // The helix on the ring diameter in 10-degree steps, part after part; false when it would
  // pass the vertex limit.
  bool generateHelix(double ringDiameter, MoRcBarVertexArray& vertices) const;

  AcGeDoubleArray pitches_;
  AcGeDoubleArray partLengths_;
};

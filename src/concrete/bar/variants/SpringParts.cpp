// SpringParts: the spring's two lists of parts over the list operations of ring_shapes.
//
// getPitch/getPartLength answer 20092 for every index outside the list, negative ones included. A change of height
// when the part lengths add up to 0 answers 3.
#include "concrete/bar/variants/SpringParts.h"

#include "concrete/bar/variants/RingShapes.h"

// Keeps a spring as two lists matched by index, where entry i of each describes part i, and hands
// every operation to the shared list functions. Each setter changes one list only, so the counts
// can differ between two calls, and the spring length stays 0 until they match again. The
// constructor filters each list separately: a non-finite pitch dropped from the middle moves the
// later pitches one part forward against their heights.
SpringParts::SpringParts(const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths)
    : pitches_(ring_shapes::FiniteCopy(pitches)), partLengths_(ring_shapes::FiniteCopy(partLengths)) {}

Acad::ErrorStatus SpringParts::getPitch(int index, double* out) const {
  return ring_shapes::EntryOf(pitches_, index, out);
}
Acad::ErrorStatus SpringParts::getPartLength(int index, double* out) const {
  return ring_shapes::EntryOf(partLengths_, index, out);
}
Adesk::Int32 SpringParts::setPitch(int index, double value) { return ring_shapes::ReplaceEntry(pitches_, index, value); }
Adesk::Int32 SpringParts::setPartLength(int index, double value) {
  return ring_shapes::ReplaceEntry(partLengths_, index, value);
}
Adesk::Int32 SpringParts::putPitch(int index, double value) { return ring_shapes::PutEntry(pitches_, index, value); }
Adesk::Int32 SpringParts::putPartLength(int index, double value) {
  return ring_shapes::PutEntry(partLengths_, index, value);
}

double SpringParts::totalHeight() const { return ring_shapes::Sum(partLengths_); }

int SpringParts::scalePartLengths(double height) {
  // Pitches stay as they are, so the number of turns changes with the height: parts of 100 and 300
  // scaled to 800 become 200 and 600, and at pitch 50 the first goes from 2 turns to 4.
  ring_shapes::ScaleToHeight(partLengths_, height);
  return partLengths_.length();
}

bool SpringParts::sameParts(const SpringParts& other) const {
  return ring_shapes::EqualLists(pitches_, other.pitches_) && ring_shapes::EqualLists(partLengths_, other.partLengths_);
}

double SpringParts::springLength(double ringDiameter, const BarEnd (&ends)[2], bool withEnds, bool rounded) const {
  // Returning here also leaves out the ends; otherwise a spring without a usable helix would
  // report the length of its ends alone.
  if (pitches_.isEmpty() || partLengths_.isEmpty() || pitches_.length() != partLengths_.length()) return 0.0;
  return ring_shapes::HelixLength(pitches_, partLengths_, ringDiameter) +
         (withEnds ? ring_shapes::TypedEndsLength(ends, rounded) : 0.0);
}

bool SpringParts::generateHelix(double ringDiameter, MoRcBarVertexArray& vertices) const {
  return ring_shapes::GenerateHelix(pitches_, partLengths_, ringDiameter, vertices);
}

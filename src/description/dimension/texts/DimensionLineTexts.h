// What the texts of a bar-row dimension line are made of, apart from the dimension itself:
// the printed numbers ("10x150", "10x150=1500", "1500"), the stagger of texts that do not fit
// their interval, the vectors by which texts stand off the line, the points of a dimension arc
// that the texts of a curved dimension are placed on, and the pieces of a straight line that
// stay drawn between texts centred on it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class UnitsAndInputs;

// ---- numbers ----

// A drawing length as the dimension prints it: times the length scale, converted to the
// stored unit and written as a dimension text; with `trimmed` the zeros after the point (and
// then the point) are cut.
std::wstring PrintedLength(UnitsAndInputs& units, double drawingLength, double lengthScale, bool trimmed);

// The number at the start of a printed text, read with "." (or ",") as the decimal point
// whatever the locale; 0 when the text does not start with one.
double ReadPrintedNumber(const std::wstring& text);

// "<count>x<spacing>", and with `withTotal` "=<total>", where the total is the count times
// the printed spacing read back, divided by the unit scale and printed trimmed (so six
// spacings printed 166.7 total 1000.2, not the measured length).
std::wstring CountTimesSpacingText(UnitsAndInputs& units, std::int32_t count, const std::wstring& spacing,
                                   bool withTotal);

// ---- stagger ----

// Texts that do not fit their interval alternate sides: in a run of them every second one
// takes the value 1 (the drawing then puts it on the other side of the line). A text that
// fits takes 0 and ends the run, and so does an interval without a text.
class TextStagger {
 public:
  // The value of the next text.
  std::int32_t text(bool fits);
  // An interval that makes no text.
  void noText() {
    madeText_ = false;
    notFitted_ = false;
  }

 private:
  bool madeText_ = false;
  bool notFitted_ = false;
  std::int32_t last_ = 0;
};

// ---- offsets of the texts ----

// The offset of the texts from the dimension line (`textOffset` long, across the bars: the
// offset direction itself, or its part across the bar axis when the bars are not uniform,
// turned round when it points below 30.5 or above 210.5 degrees, so texts stand above or left
// of the line), the vector the other way `textOffset` + `textHeight` long (a staggered
// text), and the vector the other way half a text height long (a text centred on the line).
void TextOffsetVectorsOf(const AcGeVector3d& offsetDirection, const AcGeVector3d& barAxis, bool uniformBars,
                         double textOffset, double textHeight, AcGeVector3d& offset, AcGeVector3d* beyond,
                         AcGeVector3d* half);

// ---- the dimension arc ----

// Of two points of an arc's circle, `first` stays when it lies on the arc (its sweep taken
// from the start to the end point about +Z, the shorter way round); else `second` when it
// does; else the one angularly nearer to the arc.
void NearerArcPoint(const AcGeCircArc3d& arc, AcGePoint3d& first, const AcGePoint3d& second);

// The point where the line through firstStart + shift along `offset` meets the dimension arc,
// less firstStart: the first meeting point, or the second when it lies within the sweep from
// firstStart to lastStart about the arc's centre. A line that misses the arc gives `shift`.
AcGeVector3d ArcPointAlongOffset(const AcGeCircArc3d& arc, const AcGePoint3d& firstStart,
                                 const AcGePoint3d& lastStart, const AcGeVector3d& offset, const AcGeVector3d& shift);

// The point of the arc met by the line through `point` along `offset` (of two, the one
// NearerArcPoint keeps); `point` itself when the line misses the arc.
AcGePoint3d ArcPointFrom(const AcGeCircArc3d& arc, const AcGePoint3d& point, const AcGeVector3d& offset);

// ---- the line broken around texts ----

struct LinePiece {
  AcGePoint3d from;
  AcGePoint3d to;
};

// The pieces of the straight line from u to v that stay drawn around texts centred on it.
// Text i starts at lineStart + textVectors[i] and spans textDirections[i] (the lists are read
// as far as both go). A text that crosses the piece cuts a gap out of it; one that covers it
// whole leaves nothing; texts beside the piece leave it whole. Nothing for u equal to v.
std::vector<LinePiece> LinePiecesAroundTexts(const AcGePoint3d& u, const AcGePoint3d& v, const AcGePoint3d& lineStart,
                                             const std::vector<AcGeVector3d>& textVectors,
                                             const std::vector<AcGeVector3d>& textDirections);

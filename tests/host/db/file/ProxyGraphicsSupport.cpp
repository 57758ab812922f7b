// Full texts of recorded primitives.
#include "ProxyGraphicsSupport.h"

#include <sstream>

namespace proxy_graphics_test {

namespace {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;

void put(std::ostream& out, const AcGePoint3d& p) { out << '(' << p.x << ',' << p.y << ',' << p.z << ')'; }
void put(std::ostream& out, const AcGeVector3d& v) { out << '(' << v.x << ',' << v.y << ',' << v.z << ')'; }
// Wide text goes into the narrow stream by hand. Printable ASCII stands as itself, a higher
// character becomes '?' and its decimal code (U+00E9 gives "?233"), and a control character
// becomes a bare '?', so a line break inside a text cannot split the primitive's line.
void put(std::ostream& out, const std::wstring& text) {
  for (wchar_t c : text) out << (c >= 32 && c < 127 ? static_cast<char>(c) : '?') << (c >= 127 ? std::to_string(c) : "");
}

// Layer and linetype go out as handles because the texts compared come from different databases,
// where a handle stays the same through saving and reopening. int{} keeps byte-sized colour parts
// from streaming as characters.
void traits(std::ostream& out, const cadhost::gi::TraitsState& t) {
  out << " color=" << t.color << " true=" << int{t.trueColor.colorMethod()} << '/' << t.trueColor.colorIndex() << '/'
      << int{t.trueColor.red()} << ',' << int{t.trueColor.green()} << ',' << int{t.trueColor.blue()}
      << " layer=" << t.layer.handle().value() << " ltype=" << t.lineType.handle().value()
      << " ltscale=" << t.lineTypeScale << " lw=" << t.lineWeight << " thick=" << t.thickness
      << " fill=" << t.fillType << " marker=" << t.selectionMarker;
}

// Writes the fields whatever the kind, so two primitives match only if the fields their kind does
// not use agree too. A new field of RecordedPrimitive goes unnoticed by the comparisons until it
// is written here.
void primitive(std::ostream& out, const RecordedPrimitive& p) {
  out << cadhost::gi::primitiveKindName(p.kind);
  traits(out, p.traits);
  out << " m=";
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out << p.modelToWorld(r, c) << ' ';
  }
  out << "clips=" << p.clipDepth << " pts=";
  for (const AcGePoint3d& q : p.points) put(out, q);
  out << " c=";
  put(out, p.center);
  out << " n=";
  put(out, p.normal);
  out << " hasN=" << p.hasNormal << " dir=";
  put(out, p.direction);
  out << " r=" << p.radius << " sweep=" << p.sweepAngle << " axes=" << p.majorAxis << '/' << p.minorAxis << '/'
      << p.startAngle << '/' << p.endAngle << '/' << p.tiltAngle << " type=" << p.arcType << " base=" << p.baseMarker
      << " segs=";
  for (Adesk::GsMarker m : p.segmentMarkers) out << m << ',';
  out << " text=\"";
  put(out, p.text);
  out << "\" h=" << p.height << " wf=" << p.widthFactor << " obl=" << p.oblique << " len=" << p.length
      << " raw=" << p.raw;
  // Written only when present, so a missing style differs from a default one. The five flags close
  // it as digits: underlined alone gives 00010.
  if (p.textStyle) {
    const AcGiTextStyle& s = *p.textStyle;
    out << " style=";
    put(out, s.fileName());
    out << '|';
    put(out, s.bigFontFileName());
    out << '|';
    put(out, s.styleName());
    out << '|' << s.textSize() << '|' << s.xScale() << '|' << s.obliquingAngle() << '|' << s.trackingPercent() << '|'
        << s.isBackward() << s.isUpsideDown() << s.isVertical() << s.isUnderlined() << s.isOverlined();
  }
  out << " grid=" << p.rows << 'x' << p.columns << " faces=";
  for (Adesk::Int32 f : p.faceList) out << f << ',';
  out << " vnormals=";
  for (const AcGeVector3d& v : p.vertexNormals) put(out, v);
  out << " edge=" << p.hasEdgeData << " face=" << p.hasFaceData << " gen=" << p.autoGenerateNormals
      << " from=" << p.fromIndex << " num=" << p.numSegs;
  if (p.pline) {
    out << " pline=" << p.pline->closed << ' ' << p.pline->elevation << ' ' << p.pline->firstSegment << ' '
        << p.pline->segmentCount << ' ';
    put(out, p.pline->normal);
    for (const auto& v : p.pline->vertices) {
      out << " (" << v.point.x << ',' << v.point.y << ' ' << v.bulge << ' ' << v.startWidth << ' ' << v.endWidth << ')';
    }
  }
}

}  // namespace

// An entity that draws nothing gives the empty string, which tests compare against.
std::string fullText(const std::vector<RecordedPrimitive>& primitives) {
  std::ostringstream out;
  // 17 significant digits tell any two different doubles apart, where the default 6 would hide
  // small drift. So 0.1 reads 0.10000000000000001, while 3.5 stays 3.5.
  out.precision(17);
  for (const RecordedPrimitive& p : primitives) {
    // Only the entry itself is skipped.
    if (p.kind == PrimitiveKind::kDraw) continue;
    primitive(out, p);
    out << '\n';
  }
  return out.str();
}

}  // namespace proxy_graphics_test

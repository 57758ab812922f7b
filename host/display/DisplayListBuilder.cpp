// Turns recorded primitives into display items in world coordinates: transforms, arcs in or
// out of the XY plane, pline segments with bulges, texts, and the resolved colour, layer and
// lineweight of each.
#include <cmath>
#include <map>

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "display/DisplayList.h"
#include "display/detail/DisplayItemsBuilder.h"
#include "gi/AcGiTextStyle.h"
#include "gi/TextCodes.h"

namespace cadhost::gi {

namespace {

// Carries each recorded primitive to world coordinates and adds it to a DisplayList as zero or
// more items. Builder::add picks a handler by kind; the handlers add their items through item(),
// which fills in entity, marker, layer, colour and lineweight with the help of LayerCache. Curves
// that do not fit a circle, an arc or a bulged polyline are cut into points. appendDisplayItems
// uses a Builder for one call, while DisplayItemsBuilder keeps one over many. DisplayList::extents
// relies on what the handlers stored, such as the two end points of an arc.
constexpr double kTwoPi = 6.283185307179586;
// Segments for a full turn; shorter arcs take their share, rounded up, but at least 4.
constexpr int kCircleSegments = 64;

// The initial values also serve for a layer that cannot be opened: name "0", colour 7, plotted.
struct LayerInfo {
  std::wstring name = L"0";
  Adesk::UInt16 colorIndex = 7;
  bool plotted = true;  // on, thawed and plotted
};

// Reads each layer once and keeps the result for as long as the Builder lives, so a change made to
// a layer after its first lookup does not show in later items.
class LayerCache {
 public:
  explicit LayerCache(AcDbDatabase* database) : database_(database) {}
  const LayerInfo& info(AcDbObjectId layerId) {
    // Replaced before the lookup, so that primitives without a layer share the entry of layer "0".
    if (layerId.isNull() && database_ != nullptr) layerId = database_->layerZero();
    auto found = cache_.find(layerId);
    if (found != cache_.end()) return found->second;
    LayerInfo info;
    AcDbLayerTableRecord* record = nullptr;
    if (!layerId.isNull() && acdbOpenObject(record, layerId, AcDb::kForRead) == Acad::eOk) {
      record->getName(info.name);
      const Adesk::Int16 color = record->colorIndex();
      info.colorIndex = static_cast<Adesk::UInt16>(color < 0 ? -color : color);  // negative: layer off
      info.plotted = record->isPlottable() && !record->isOff() && !record->isFrozen();
      record->close();
    }
    // A failed open is kept too, with the default values, and is not tried again. The returned
    // reference stays valid as more layers are added, because a std::map does not move its
    // entries.
    return cache_.emplace(layerId, info).first->second;
  }

 private:
  AcDbDatabase* database_;
  std::map<AcDbObjectId, LayerInfo> cache_;
};

class Builder {
 public:
  Builder(AcDbDatabase* database, DisplayList& list) : layers_(database), list_(list) {}

  void add(const RecordedPrimitive& p) {
    const AcGeMatrix3d& m = p.modelToWorld;
    switch (p.kind) {
      case PrimitiveKind::kCircle:
        circle(p, m * p.center, p.radius * m.scale(), transformed(m, p.normal));
        break;
      case PrimitiveKind::kCircleThreePoints: {
        AcGeCircArcSolution arc;
        // The points are transformed first, so the circle is solved in world space. Collinear or
        // coinciding points give no item here, whereas the three-point arc below falls back to a
        // straight line from its start to its end.
        if (throughThreePoints(m * p.points[0], m * p.points[1], m * p.points[2], arc)) {
          circle(p, arc.center, arc.radius, arc.normal);
        }
        break;
      }
      case PrimitiveKind::kCircularArc:
        arcItem(p, m * p.center, p.radius * m.scale(), transformed(m, p.normal), transformed(m, p.direction),
                p.sweepAngle);
        break;
      case PrimitiveKind::kCircularArcThreePoints: {
        AcGeCircArcSolution arc;
        const AcGePoint3d start = m * p.points[0];
        const AcGePoint3d end = m * p.points[2];
        if (throughThreePoints(start, m * p.points[1], end, arc)) {
          arcItem(p, arc.center, arc.radius, arc.normal, start - arc.center, arc.sweep);
        } else {
          straight(p, {start, end}, false);
        }
        break;
      }
      case PrimitiveKind::kEllipticalArc:
        ellipse(p);
        break;
      case PrimitiveKind::kPolyline:
      case PrimitiveKind::kPolygon:
      case PrimitiveKind::kPolylineEye:
      case PrimitiveKind::kPolygonEye: {
        std::vector<AcGePoint3d> points;
        // The eye variants carry their own matrix to world coordinates; the model matrix is not
        // applied to them.
        const AcGeMatrix3d toWorld = isEye(p.kind) ? p.eyeToWorld : m;
        for (const AcGePoint3d& point : p.points) points.push_back(toWorld * point);
        const bool polygon = p.kind == PrimitiveKind::kPolygon || p.kind == PrimitiveKind::kPolygonEye;
        // A single point or none makes no item. Only polygons are closed and can be filled; an
        // open polyline stays unfilled whatever its fill type.
        if (points.size() >= 2) {
          DisplayItem& item = straight(p, points, polygon);
          item.filled = polygon && p.traits.fillType == kAcGiFillAlways;
          item.segmentMarkers = p.segmentMarkers;
        }
        break;
      }
      case PrimitiveKind::kMesh:
        mesh(p);
        break;
      case PrimitiveKind::kShell:
        shell(p);
        break;
      case PrimitiveKind::kText:
      case PrimitiveKind::kStyledText:
        text(p);
        break;
      case PrimitiveKind::kPline:
        pline(p);
        break;
      default:  // construction lines, device coordinates, draw() markers
        break;
    }
  }

 private:
  // A circle solved from three points, in the coordinates of those points. The sweep is used by
  // arcs only.
  struct AcGeCircArcSolution {
    AcGePoint3d center;
    AcGeVector3d normal;
    double radius = 0.0;
    double sweep = 0.0;  // from the start through the middle point to the end, about normal
  };

  static bool isEye(PrimitiveKind kind) {
    return kind == PrimitiveKind::kPolylineEye || kind == PrimitiveKind::kPolygonEye;
  }
  // Takes the vector by value because transformBy changes it in place.
  static AcGeVector3d transformed(const AcGeMatrix3d& m, AcGeVector3d v) { return v.transformBy(m); }

  // The circle through three points; false when they are collinear or coincide.
  static bool throughThreePoints(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                                 AcGeCircArcSolution& arc) {
    const AcGeVector3d ab = b - a;
    const AcGeVector3d ac = c - a;
    const AcGeVector3d n = ab.crossProduct(ac);
    const double n2 = n.lengthSqrd();
    // n is twice the triangle's area in length, so this squared test also keeps the division by n2
    // below away from zero.
    if (n2 <= 1e-20) return false;
    // The circumcentre relative to a. For a (0,0), b (1,0), c (0,1): n is (0,0,1), n x ab is
    // (0,1), ac x n is (1,0), and their sum over 2 gives the centre (0.5, 0.5).
    const AcGeVector3d toCenter =
        (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2.0 * n2);
    arc.center = a + toCenter;
    arc.radius = toCenter.length();
    arc.normal = n.normal();
    const AcGeVector3d startVector = a - arc.center;
    // The normal comes from ab x ac, so turning about it from a meets b before c, and the angle
    // measured about it is the sweep through the middle point. In the example above it is 270
    // degrees, passing b.
    arc.sweep = startVector.angleTo(c - arc.center, arc.normal);
    return true;
  }

  // Appends an item with the properties every kind shares; the caller fills in the geometry. The
  // reference points into the list's vector, so it must not be used after another item is added.
  DisplayItem& item(const RecordedPrimitive& p, DisplayItem::Kind kind) {
    DisplayItem& item = list_.items.emplace_back();
    item.kind = kind;
    item.entity = p.entity;
    item.marker = p.traits.selectionMarker;
    const LayerInfo& layer = layers_.info(p.traits.layer);
    item.layer = layer.name;
    item.plotted = layer.plotted;
    const AcCmEntityColor& color = p.traits.trueColor;
    // A true colour wins over the layer: red 255, green 128, blue 0 gives 0xFF8000. Otherwise the
    // index is chosen first and the RGB value looked up from it; a colour that is neither by layer
    // nor an ACI, such as by block, stays 7.
    if (color.isByColor()) {
      item.rgb = (static_cast<Adesk::UInt32>(color.red()) << 16) | (static_cast<Adesk::UInt32>(color.green()) << 8) |
                 color.blue();
      item.colorIndex = color.colorIndex();
    } else {
      Adesk::UInt16 index = 7;
      if (color.isByLayer()) {
        index = layer.colorIndex;
      } else if (color.isByACI()) {
        index = color.colorIndex();
      }
      // Keeps the index within 1 to 255, so that the cast to 8 bits below loses nothing.
      if (index < 1 || index > 255) index = 7;
      item.colorIndex = index;
      item.rgb = AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(index));
    }
    const int weight = static_cast<int>(p.traits.lineWeight);
    // By layer, by block and default are negative values of the enumeration; zero is a real weight
    // and is kept.
    item.lineWeight = weight >= 0 ? weight : kDefaultLineWeight;
    return item;
  }

  DisplayItem& straight(const RecordedPrimitive& p, std::vector<AcGePoint3d> points, bool closed) {
    DisplayItem& polyline = item(p, DisplayItem::Kind::kPolyline);
    polyline.points = std::move(points);
    polyline.closed = closed;
    return polyline;
  }

  // Points of an arc of the circle (centre, normal, start vector of length radius) over sweep.
  static std::vector<AcGePoint3d> arcPoints(const AcGePoint3d& center, const AcGeVector3d& normal,
                                            const AcGeVector3d& start, double sweep) {
    // A half turn gives 32 steps and so 33 points, both ends included. The minimum of 4 keeps
    // short arcs from collapsing to a single chord.
    const int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(sweep) / kTwoPi * kCircleSegments)));
    std::vector<AcGePoint3d> points;
    for (int i = 0; i <= steps; ++i) points.push_back(center + start.rotatedBy(sweep * i / steps, normal));
    return points;
  }

  // Stays a true circle only when its plane is parallel to world XY, facing up or down; otherwise
  // it becomes a closed polyline. The normal need not have unit length.
  void circle(const RecordedPrimitive& p, const AcGePoint3d& center, double radius, const AcGeVector3d& normal) {
    const bool filled = p.traits.fillType == kAcGiFillAlways;
    if (normal.isParallelTo(AcGeVector3d::kZAxis) && !normal.isZeroLength()) {
      DisplayItem& disc = item(p, DisplayItem::Kind::kCircle);
      disc.center = center;
      disc.radius = radius;
      disc.filled = filled;
      return;
    }
    std::vector<AcGePoint3d> points = arcPoints(center, normal.normal(), normal.perpVector().normal() * radius, kTwoPi);
    // A full turn yields 65 points with the last on top of the first; the closed flag draws that
    // segment instead.
    points.pop_back();
    straight(p, points, true).filled = filled;
  }

  void arcItem(const RecordedPrimitive& p, const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
               const AcGeVector3d& startVector, double sweep) {
    // A full turn or more has no distinct ends, so it becomes a circle and gets no chord or sector
    // lines.
    if (std::fabs(sweep) >= kTwoPi) {
      circle(p, center, radius, normal);
      return;
    }
    const AcGeVector3d unitNormal = normal.normal();
    // Only the direction of the start vector counts; its length is replaced by the radius.
    const AcGeVector3d start = startVector.normal() * radius;
    const AcGePoint3d startPoint = center + start;
    const AcGePoint3d endPoint = center + start.rotatedBy(sweep, unitNormal);
    if (unitNormal.isParallelTo(AcGeVector3d::kZAxis)) {
      // About -Z a sweep turns clockwise in the XY plane.
      const double xySweep = unitNormal.z > 0.0 ? sweep : -sweep;
      const double startAngle = std::atan2(start.y, start.x);
      DisplayItem& arc = item(p, DisplayItem::Kind::kArc);
      arc.center = center;
      arc.radius = radius;
      // Ordered so that startAngle is not above endAngle, as the list's arcs run
      // counter-clockwise. A quarter turn about -Z from angle 0 has xySweep -pi/2 and is stored as
      // -pi/2 to 0.
      arc.startAngle = xySweep >= 0.0 ? startAngle : startAngle + xySweep;
      arc.endAngle = xySweep >= 0.0 ? startAngle + xySweep : startAngle;
      // The ends are kept in drawing order, which may be the reverse of the angles; extents takes
      // them from here.
      arc.points = {startPoint, endPoint};
    } else {
      straight(p, arcPoints(center, unitNormal, start, sweep), false);
    }
    // The chord, or the two radii of a sector, are separate polylines with the same properties.
    // They come last because adding them may invalidate the arc's reference.
    if (p.arcType == kAcGiArcChord) straight(p, {endPoint, startPoint}, false);
    if (p.arcType == kAcGiArcSector) straight(p, {endPoint, center, startPoint}, false);
  }

  void ellipse(const RecordedPrimitive& p) {
    const AcGeMatrix3d& m = p.modelToWorld;
    const AcGeVector3d normal = p.normal.normal();
    // The major axis starts from the perpendicular vector that the normal determines and is turned
    // about the normal by the tilt.
    const AcGeVector3d major = normal.perpVector().normal().rotatedBy(p.tiltAngle, normal);
    const AcGeVector3d minor = normal.crossProduct(major);
    double sweep = p.endAngle - p.startAngle;
    // An end at or before the start runs on into the next turn: from 270 to 90 degrees gives -180,
    // hence 180. Equal angles give a full ellipse.
    if (sweep <= 0.0) sweep += kTwoPi;
    const int steps = std::max(4, static_cast<int>(std::ceil(sweep / kTwoPi * kCircleSegments)));
    std::vector<AcGePoint3d> points;
    for (int i = 0; i <= steps; ++i) {
      const double t = p.startAngle + sweep * i / steps;
      // The angles are the ellipse's parameter, not directions from the centre. Points are
      // computed in model space and transformed afterwards, so an uneven scale keeps its effect on
      // the shape.
      points.push_back(m * (p.center + major * (p.majorAxis * std::cos(t)) + minor * (p.minorAxis * std::sin(t))));
    }
    const bool closed = sweep >= kTwoPi;
    if (closed) points.pop_back();
    straight(p, points, closed);
  }

  void mesh(const RecordedPrimitive& p) {
    // The points lie row after row. With fewer than rows times columns nothing is drawn, as at()
    // does not check its index.
    if (p.points.size() < static_cast<size_t>(p.rows) * p.columns) return;
    auto at = [&](Adesk::UInt32 row, Adesk::UInt32 column) {
      return p.modelToWorld * p.points[static_cast<size_t>(row) * p.columns + column];
    };
    // A mesh of 3 rows and 4 columns gives 3 lines of 4 points here and 4 lines of 3 points below.
    // A direction with a single point per line is left out.
    for (Adesk::UInt32 row = 0; row < p.rows && p.columns >= 2; ++row) {
      std::vector<AcGePoint3d> line;
      for (Adesk::UInt32 column = 0; column < p.columns; ++column) line.push_back(at(row, column));
      straight(p, line, false);
    }
    for (Adesk::UInt32 column = 0; column < p.columns && p.rows >= 2; ++column) {
      std::vector<AcGePoint3d> line;
      for (Adesk::UInt32 row = 0; row < p.rows; ++row) line.push_back(at(row, column));
      straight(p, line, false);
    }
  }

  // The face list is a run of loops, each a count followed by that many vertex indices. In
  // {4,0,1,2,3,-3,4,5,6} the first loop is drawn as a closed face; the second has a negative
  // count, so its 3 indices are passed over.
  void shell(const RecordedPrimitive& p) {
    size_t i = 0;
    while (i < p.faceList.size()) {
      const Adesk::Int32 count = p.faceList[i++];
      const size_t n = static_cast<size_t>(count < 0 ? -count : count);
      std::vector<AcGePoint3d> face;
      for (size_t k = 0; k < n && i + k < p.faceList.size(); ++k) {
        const Adesk::Int32 index = p.faceList[i + k];
        // An index outside the vertex list is dropped and the face goes on with its remaining
        // points.
        if (index >= 0 && static_cast<size_t>(index) < p.points.size()) {
          face.push_back(p.modelToWorld * p.points[static_cast<size_t>(index)]);
        }
      }
      // Advances by the declared count, not by the points kept, so that the next loop starts at
      // its own count. A count past the end of the list ends the loop.
      i += n;
      if (count > 0 && face.size() >= 2) {
        straight(p, face, true).filled = p.traits.fillType == kAcGiFillAlways;
      }
    }
  }

  void text(const RecordedPrimitive& p) {
    const AcGeMatrix3d& m = p.modelToWorld;
    DisplayItem& label = item(p, DisplayItem::Kind::kText);
    label.center = m * p.center;
    const AcGeVector3d direction = transformed(m, p.direction);
    // The angle of the transformed direction as projected on world XY; without a direction the
    // text runs along X.
    label.rotation = direction.isZeroLength() ? 0.0 : std::atan2(direction.y, direction.x);
    const double height = p.height > 0.0 ? p.height : 1.0;  // as the text metrics measure it
    label.height = height * m.scale();
    label.widthFactor = p.widthFactor > 0.0 ? p.widthFactor : 1.0;
    // Only styled text has its codes interpreted; plain text is taken as recorded.
    label.text = p.kind == PrimitiveKind::kStyledText ? interpretTextCodes(p.text.c_str(), p.length, p.raw) : p.text;
  }

  // A pline's segments: one polyline item with bulges when its plane is the XY plane,
  // otherwise with its arcs turned into points.
  void pline(const RecordedPrimitive& p) {
    if (!p.pline || p.pline->segmentCount == 0) return;
    const PlineCopy& copy = *p.pline;
    const size_t n = copy.vertices.size();
    // Vertices are 2D points in the plane of the normal, at the elevation: first from that plane
    // to model space, then to world.
    const AcGeMatrix3d toWorld = p.modelToWorld * AcGeMatrix3d::planeToWorld(copy.normal);
    const AcGeVector3d worldNormal = transformed(toWorld, AcGeVector3d::kZAxis).normal();
    const bool flat = worldNormal.isParallelTo(AcGeVector3d::kZAxis);
    // Seen from +Z, a plane facing down reverses the turning sense: its bulge of 1 is stored as
    // -1.
    const double bulgeSign = worldNormal.z < 0.0 ? -1.0 : 1.0;
    auto planePoint = [&](size_t index) {
      const AcGePoint2d& v = copy.vertices[index % n].point;
      return AcGePoint3d(v.x, v.y, copy.elevation);
    };
    // Only a closed pline drawn with all its segments becomes a closed item; a run of some of its
    // segments stays open.
    const bool whole = copy.closed && copy.segmentCount == n;
    DisplayItem& polyline = item(p, DisplayItem::Kind::kPolyline);
    polyline.closed = whole;
    polyline.segmentMarkers = p.segmentMarkers;
    if (p.markerOverridden && !p.segmentMarkers.empty()) polyline.marker = p.segmentMarkers.front();
    bool anyBulge = false;
    bool constantWidth = true;
    const double width = copy.vertices[copy.firstSegment % n].startWidth;
    // An open run has one vertex more than segments, a whole closed one equally many. With 4
    // vertices, the run of 1 segment from vertex 3 visits k = 3 and 4, and the modulo turns 4 into
    // vertex 0. The earlier test for zero segments keeps the subtraction from wrapping.
    const size_t lastVertex = copy.firstSegment + copy.segmentCount - (whole ? 1 : 0);
    for (size_t k = copy.firstSegment; k <= lastVertex; ++k) {
      const PlineCopy::Vertex& vertex = copy.vertices[k % n];
      const bool startsSegment = k < copy.firstSegment + copy.segmentCount;
      // The last vertex of an open run starts no segment, so its own bulge and widths are ignored.
      const double bulge = startsSegment ? vertex.bulge : 0.0;
      if (startsSegment && (vertex.startWidth != width || vertex.endWidth != width)) constantWidth = false;
      if (flat || bulge == 0.0) {
        polyline.points.push_back(toWorld * planePoint(k));
        // Points and bulges are added in pairs, so that a bulge belongs to the segment its point
        // starts; when all are zero the list is emptied after the loop.
        polyline.bulges.push_back(bulge * bulgeSign);
        anyBulge = anyBulge || bulge != 0.0;
      } else {  // an arc out of the XY plane: its points, the last one left to the next vertex
        std::vector<AcGePoint3d> points = bulgePoints(planePoint(k), planePoint(k + 1), bulge);
        points.pop_back();
        for (const AcGePoint3d& point : points) {
          polyline.points.push_back(toWorld * point);
          polyline.bulges.push_back(0.0);
        }
      }
    }
    if (!anyBulge) polyline.bulges.clear();
    // Widths that vary between or along the segments leave the item's width at 0.
    if (constantWidth) polyline.width = width * p.modelToWorld.scale();
  }

  // Points along the arc from a to b of the bulge (tan of a quarter of the included angle,
  // positive counter-clockwise), in the plane z of a.
  static std::vector<AcGePoint3d> bulgePoints(const AcGePoint3d& a, const AcGePoint3d& b, double bulge) {
    const AcGeVector3d chord = b - a;
    // The bulge must not be zero, as the centre divides by it; pline sends only real arcs here.
    // From (0,0) to (2,0), bulge 1 sweeps pi about (1,0) and passes (1,-1). A negative bulge
    // sweeps clockwise.
    const double sweep = 4.0 * std::atan(bulge);
    const AcGeVector3d left(-chord.y, chord.x, 0.0);
    const AcGePoint3d center = a + chord * 0.5 + left * ((1.0 - bulge * bulge) / (4.0 * bulge));
    return arcPoints(center, AcGeVector3d::kZAxis, a - center, sweep);
  }

  LayerCache layers_;
  DisplayList& list_;
};

double textWidth(const DisplayItem& item) {
  return static_cast<double>(item.text.size()) * AcGiTextStyle::kAdvance * item.height * item.widthFactor;
}

}  // namespace

void appendDisplayItems(const std::vector<RecordedPrimitive>& primitives, AcDbDatabase* database,
                        DisplayList& displayList) {
  if (database == nullptr) database = acdbHostApplicationServices()->workingDatabase();
  Builder builder(database, displayList);
  for (const RecordedPrimitive& primitive : primitives) builder.add(primitive);
}

namespace detail {

// Holds the Builder, and with it the layer cache, from one append to the next. The Builder refers
// to the display list, which must outlive it.
struct DisplayItemsBuilder::Parts {
  Parts(AcDbDatabase* database, DisplayList& list) : builder(database, list) {}
  Builder builder;
};

DisplayItemsBuilder::DisplayItemsBuilder(AcDbDatabase* database, DisplayList& displayList)
    : parts_(std::make_unique<Parts>(database != nullptr ? database : acdbHostApplicationServices()->workingDatabase(),
                                     displayList)) {}

// Defined here, where Parts is a complete type, as the unique_ptr needs it to delete the object.
DisplayItemsBuilder::~DisplayItemsBuilder() = default;

void DisplayItemsBuilder::append(const std::vector<RecordedPrimitive>& primitives) {
  for (const RecordedPrimitive& primitive : primitives) parts_->builder.add(primitive);
}

}  // namespace detail

// When no item adds a point, the two arguments are left as they were. Both z values are set to 0,
// since only x and y are gathered.
bool DisplayList::extents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const {
  bool any = false;
  auto include = [&](double x, double y) {
    if (!any) {
      minPoint.set(x, y, 0.0);
      maxPoint.set(x, y, 0.0);
      any = true;
      return;
    }
    minPoint.x = std::min(minPoint.x, x);
    minPoint.y = std::min(minPoint.y, y);
    maxPoint.x = std::max(maxPoint.x, x);
    maxPoint.y = std::max(maxPoint.y, y);
  };
  for (const DisplayItem& item : items) {
    switch (item.kind) {
      case DisplayItem::Kind::kPolyline: {
        const double half = item.width / 2.0;
        for (const AcGePoint3d& p : item.points) {
          include(p.x - half, p.y - half);
          include(p.x + half, p.y + half);
        }
        // Bulged segments may bulge beyond their end points: include their arc's mid point.
        for (size_t i = 0; i < item.bulges.size() && i < item.points.size(); ++i) {
          if (item.bulges[i] == 0.0) continue;
          const AcGePoint3d& a = item.points[i];
          const AcGePoint3d& b = item.points[(i + 1) % item.points.size()];
          const AcGeVector3d chord = b - a;
          // Half the chord times the bulge is the arc's height, to the right of the chord when
          // positive: from (0,0) to (2,0) with bulge 1 the point is (1,-1).
          const AcGePoint3d mid = a + chord * 0.5 + AcGeVector3d(chord.y, -chord.x, 0.0) * (item.bulges[i] / 2.0);
          include(mid.x - half, mid.y - half);
          include(mid.x + half, mid.y + half);
        }
        break;
      }
      case DisplayItem::Kind::kCircle:
        include(item.center.x - item.radius, item.center.y - item.radius);
        include(item.center.x + item.radius, item.center.y + item.radius);
        break;
      case DisplayItem::Kind::kArc: {
        for (const AcGePoint3d& p : item.points) include(p.x, p.y);
        // The quadrant points the arc passes.
        for (int quadrant = -8; quadrant <= 8; ++quadrant) {
          const double angle = quadrant * kTwoPi / 4.0;
          if (angle > item.startAngle && angle < item.endAngle) {
            include(item.center.x + item.radius * std::cos(angle), item.center.y + item.radius * std::sin(angle));
          }
        }
        break;
      }
      case DisplayItem::Kind::kText: {
        const double width = textWidth(item);
        const double c = std::cos(item.rotation), s = std::sin(item.rotation);
        // The text's box before rotation, from descent to ascent around the baseline; each corner
        // is then turned about the insertion point.
        const double corners[4][2] = {{0.0, -AcGiTextStyle::kDescent * item.height},
                                      {width, -AcGiTextStyle::kDescent * item.height},
                                      {width, AcGiTextStyle::kAscent * item.height},
                                      {0.0, AcGiTextStyle::kAscent * item.height}};
        for (const auto& corner : corners) {
          include(item.center.x + corner[0] * c - corner[1] * s, item.center.y + corner[0] * s + corner[1] * c);
        }
        break;
      }
    }
  }
  return any;
}

size_t DisplayList::count(DisplayItem::Kind kind) const {
  size_t n = 0;
  for (const DisplayItem& item : items) n += item.kind == kind ? 1 : 0;
  return n;
}

}  // namespace cadhost::gi

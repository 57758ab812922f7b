// LIST's head of every entity and the geometry of the host's own entities, printed on the
// command line in the platform's manner: one item a line, coordinates with four decimals.
#include "ed/commands/detail/EntityListing.h"

#include <memory>
#include <string>

#include "db/AcDbEntity.h"
#include "db/entities/AcDbEntities.h"
#include "ed/AcEdOutput.h"
#include "rx/AcRxClass.h"

namespace cadhost::ed::commands::detail {

namespace {

// Prints an entity's properties through `acutPrintf`, with labels right-aligned in 18 columns so
// that the values line up. The head works for any entity through its class and layer, while the
// geometry part tests for known classes and prints nothing for others. Entities are only read,
// through const references, so the caller must keep them open during the call.
constexpr double kDegreesPerRadian = 57.29577951308232;

void listPoint(const wchar_t* label, const AcGePoint3d& p) {
  acutPrintf(L"%18s X=%.4f  Y=%.4f  Z=%.4f\n", label, p.x, p.y, p.z);
}

void listValue(const wchar_t* label, double value) { acutPrintf(L"%18s %.4f\n", label, value); }

void listPolyline(const AcDbPolyline& polyline) {
  acutPrintf(L"%18s %s\n", L"", polyline.isClosed() ? L"Closed" : L"Open");
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    AcGePoint3d point;
    double bulge = 0.0;
    if (polyline.getPointAt(i, point) != Acad::eOk) continue;
    // `bulge` starts at zero, so a vertex whose bulge cannot be read is listed as the start of a
    // straight segment.
    polyline.getBulgeAt(i, bulge);
    if (bulge != 0.0) {
      acutPrintf(L"%18s X=%.4f  Y=%.4f  Z=%.4f  bulge %.4f\n", L"at point", point.x, point.y, point.z, bulge);
    } else {
      listPoint(L"at point", point);
    }
  }
  // The distance along the curve at its end parameter is its whole length, arcs and a closing
  // segment included. If either call fails, the length line is left out.
  double end = 0.0, length = 0.0;
  if (polyline.getEndParam(end) == Acad::eOk && polyline.getDistAtParam(end, length) == Acad::eOk) {
    listValue(L"length", length);
  }
}

}  // namespace

void listEntityHead(const AcDbEntity& entity) {
  const AcRxClass* cls = entity.isA();
  // A class without a DXF name is listed under its class name, and an entity without a class as
  // ENTITY.
  std::wstring name = cls == nullptr ? L"ENTITY" : (cls->dxfName()[0] != L'\0' ? cls->dxfName() : cls->name());
  // `layer()` hands back a string the caller must free, which the unique_ptr does.
  const std::unique_ptr<ACHAR[]> layer(entity.layer());
  acutPrintf(L"\n%18s Layer: \"%s\"  Handle: %s\n", name.c_str(), layer != nullptr ? layer.get() : L"",
             entity.objectId().handle().text().c_str());
}

// The first matching cast decides what is printed, and a cast also accepts derived classes, so a
// more specific class would have to be tested before its base.
void listHostGeometry(const AcDbEntity& entity) {
  if (const auto* line = AcDbLine::cast(&entity)) {
    listPoint(L"from point", line->startPoint());
    listPoint(L"to point", line->endPoint());
    listValue(L"length", line->startPoint().distanceTo(line->endPoint()));
  } else if (const auto* arc = AcDbArc::cast(&entity)) {
    listPoint(L"center point", arc->center());
    listValue(L"radius", arc->radius());
    // Angles are held in radians and listed in degrees: 1.5708 prints as about 90.
    listValue(L"start angle", arc->startAngle() * kDegreesPerRadian);
    listValue(L"end angle", arc->endAngle() * kDegreesPerRadian);
    listValue(L"length", arc->length());
  } else if (const auto* circle = AcDbCircle::cast(&entity)) {
    listPoint(L"center point", circle->center());
    listValue(L"radius", circle->radius());
    listValue(L"circumference", circle->circumference());
  } else if (const auto* polyline = AcDbPolyline::cast(&entity)) {
    listPolyline(*polyline);
  } else if (const auto* point = AcDbPoint::cast(&entity)) {
    listPoint(L"at point", point->position());
  } else if (const auto* text = AcDbText::cast(&entity)) {
    acutPrintf(L"%18s \"%s\"\n", L"text", text->textStringConst());
    listPoint(L"start point", text->position());
    listValue(L"height", text->height());
    listValue(L"rotation angle", text->rotation() * kDegreesPerRadian);
  }
}

}  // namespace cadhost::ed::commands::detail

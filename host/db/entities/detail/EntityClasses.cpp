// The platform entities' runtime classes in the class dictionary: abstract bases without a
// pseudo-constructor, concrete classes with one and with their DXF names, so that
// desc()->create() makes a new entity by class name.
#include "db/entities/AcDbEntities.h"
#include "rx/detail/PlatformClasses.h"

namespace {

using cadhost::rx::PlatformClassRegistrar;

template <typename T>
AcRxObject* construct() {
  return new T();
}

const PlatformClassRegistrar kEntityClasses[] = {
    PlatformClassRegistrar({L"AcDbCurve", L"AcDbEntity", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcDbLine", L"AcDbCurve", &construct<AcDbLine>, L"LINE"}),
    PlatformClassRegistrar({L"AcDbCircle", L"AcDbCurve", &construct<AcDbCircle>, L"CIRCLE"}),
    PlatformClassRegistrar({L"AcDbArc", L"AcDbCurve", &construct<AcDbArc>, L"ARC"}),
    PlatformClassRegistrar({L"AcDbEllipse", L"AcDbCurve", &construct<AcDbEllipse>, L"ELLIPSE"}),
    PlatformClassRegistrar({L"AcDbPolyline", L"AcDbCurve", &construct<AcDbPolyline>, L"LWPOLYLINE"}),
    PlatformClassRegistrar({L"AcDb2dPolyline", L"AcDbCurve", &construct<AcDb2dPolyline>, L"POLYLINE"}),
    PlatformClassRegistrar({L"AcDb3dPolyline", L"AcDbCurve", &construct<AcDb3dPolyline>, L"POLYLINE"}),
    PlatformClassRegistrar({L"AcDbSpline", L"AcDbCurve", &construct<AcDbSpline>, L"SPLINE"}),
    PlatformClassRegistrar({L"AcDbPoint", L"AcDbEntity", &construct<AcDbPoint>, L"POINT"}),
    PlatformClassRegistrar({L"AcDbSolid", L"AcDbEntity", &construct<AcDbSolid>, L"SOLID"}),
    PlatformClassRegistrar({L"AcDbText", L"AcDbEntity", &construct<AcDbText>, L"TEXT"}),
    PlatformClassRegistrar({L"AcDbVertex", L"AcDbEntity", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcDb2dVertex", L"AcDbVertex", &construct<AcDb2dVertex>, L"VERTEX"}),
    PlatformClassRegistrar({L"AcDb3dPolylineVertex", L"AcDbVertex", &construct<AcDb3dPolylineVertex>, L"VERTEX"}),
};

}  // namespace

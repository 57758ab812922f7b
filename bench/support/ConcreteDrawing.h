// Drawings of the concrete system for the growth benchmarks: one formwork with one formwork
// cut and one cut view whose planes (x = 500, looking along X) cross every bar, and in the cut
// placed bars of three shapes in turn (a straight bar, a U with hooks, a straight leg ending
// in a half circle) stacked 100 apart along Y, or rows of straight bars along Y. Every bar or
// row tells the view about itself when placed, so the view makes its cut, as placing does.
// The companion applications are loaded by name, as the product runs.
#pragma once
#include <memory>
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/AcDbDatabase.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

namespace rebar::bench {

// One vertex of a bar shape in drawing units: its point and whether it starts an arc.
struct ShapePoint {
  AcGePoint3d point;
  bool arcStart = false;
};

// The three shapes the bars take in turn: straight, a U with hooks bent inwards, a straight
// leg ending in a half circle.
extern const std::vector<ShapePoint> kStraight;
extern const std::vector<ShapePoint> kHookedU;
extern const std::vector<ShapePoint> kStraightThenHalfCircle;

// Appends the entity to model space (the space owning and closing it); its id.
AcDbObjectId appendToModelSpace(AcDbDatabase& db, AcDbEntity* entity);

// A plain definition (diameter 10) of the shape filed under `number`, its sizes stored divided
// by the unit factor so that a placed bar shows them as given; its id.
AcDbObjectId fileDefinition(AcDbDatabase& db, int number, const std::vector<ShapePoint>& shape);

struct ConcreteDrawing {
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId definitions[3];
  AcDbObjectId formwork;
  AcDbObjectId formworkCut;
  AcDbObjectId cutView;
  std::vector<AcDbObjectId> bars;  // placed bars or rows, in the order placed
};

// The formwork, its cut, the view and the three definitions in a new drawing, which becomes
// the working database; nothing placed yet.
std::unique_ptr<ConcreteDrawing> newConcreteDrawing();

// Places `count` placed bars after those already placed, each told to the view.
void placeBars(ConcreteDrawing& drawing, int count);

// Places a row of `bars` straight bars 100 apart along Y from `at` (the bars along X), told
// to the view unless `tell` is false; its id.
AcDbObjectId placeRow(ConcreteDrawing& drawing, int bars, const AcGePoint3d& at, bool tell = true);

// Tells the view about the placed bar or row, as placing does: the view makes its cut.
void tellView(AcDbObjectId bar);

// How many bar cuts the view lists.
int cutsInView(const ConcreteDrawing& drawing);

// The working database set to the drawing (null: none).
void makeWorking(ConcreteDrawing* drawing);

}  // namespace rebar::bench

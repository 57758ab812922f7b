// MoShBarDescriptionPlain: registration, construction and the operations of a text-only
// description over its described cuts.
#include "description/entities/MoShBarDescriptionPlain.h"

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbExtents.h"
#include "description/entities/MaskLanguage.h"
#include "description/registration/DescriptionClassRegistration.h"

// Implements a bar description that consists of label text alone, standing for a list of bar cuts.
// That list, inherited as the linked objects, is the shared state: setDescribedIds fills it,
// makeLabel expands masks over it, registerWithObjects enters the description in its cuts, and
// erasedNotify shrinks it until the description erases itself. The leader, bubble and formwork
// overrides are empty, so the inherited drawing is left with the text rows. Those rows and the
// single grip hang on the insertion point.
ACRX_DEFINE_MEMBERS(MoShBarDescriptionPlain);

void MoShBarDescriptionPlain::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarDescriptionPlain", L"MoShBarDescription", 7, &MoShBarDescriptionPlain::pseudoConstructor);
}

MoShBarDescriptionPlain::MoShBarDescriptionPlain() { MoShBarDescription::setDefaults(); }

MoShBarDescriptionPlain::~MoShBarDescriptionPlain() = default;

// ---- the link protocol ----

Acad::ErrorStatus MoShBarDescriptionPlain::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  assertWriteEnabled();
  if (!erasing || sender == nullptr) return Acad::eOk;
  AcDbObjectIdArray& cuts = mutableLinkedObjectIds();
  // Receives the index at which find meets the sender; removeAt relies on it, so a sender outside
  // the list has to leave before that.
  int i = 0;
  if (!cuts.find(sender->objectId(), i)) return Acad::eOk;
  cuts.removeAt(i);
  if (cuts.isEmpty()) static_cast<void>(erase());
  return Acad::eOk;
}

int MoShBarDescriptionPlain::getPropertyText(int, wchar_t**) { return Acad::eNotApplicable; }

// ---- the description base's operations ----

void MoShBarDescriptionPlain::viewIdsOfFirstObject(AcDbObjectIdArray&) const {}

AcGePoint3d MoShBarDescriptionPlain::textRowPosition(int i) const {
  const AcGePoint3d insertion = position();
  // A single row has no neighbour from which the direction across the text could be taken.
  if (layout().stringCount() <= 1) return insertion;
  const AcGeVector3d across = MoShBarDescription::textRowPosition(0) - MoShBarDescription::textRowPosition(1);
  // Coinciding rows give no direction, and the division by the squared length below would fail.
  if (across.isZeroLength()) return insertion;
  const AcGeVector3d toRow = MoShBarDescription::textRowPosition(i) - insertion;
  // Projects the inherited row position onto the across direction, dropping its shift along the
  // text. With insertion (10,5), row 0 at (12,8) and row 1 at (12,6), across is (0,2); for row 1
  // toRow is (2,1), the factor 2/4 = 0.5, and the result (10,6).
  return insertion + across * (toRow.dotProduct(across) / across.lengthSqrd());
}

void MoShBarDescriptionPlain::describedObjectIds(AcDbObjectIdArray& ids, bool) { ids = linkedObjectIds(); }

// ---- the bar description's operations ----

void MoShBarDescriptionPlain::formworkId(AcDbObjectId&) const {}

Acad::ErrorStatus MoShBarDescriptionPlain::registerWithObjects() {
  assertReadEnabled();
  // Works on a copy, so the loop does not depend on the linked list staying unchanged while the
  // cuts are written.
  const AcDbObjectIdArray cuts = linkedObjectIds();
  for (const AcDbObjectId& id : cuts) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    // The cut stores this description's object id, which is null until the description has been
    // added to a database.
    if (cut) static_cast<void>(cut->addDescriptionId(objectId()));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescriptionPlain::positionNumber(Adesk::Int32& number) {
  number = -1;
  return Acad::eOk;
}

// The marker keeps its value, so whatever is drawn next continues the numbering without a gap.
void MoShBarDescriptionPlain::drawLeaders(AcGiWorldDraw*, int&) {}

void MoShBarDescriptionPlain::drawBubble(AcGiWorldDraw*, int&) {}

void MoShBarDescriptionPlain::gripPoints(AcGePoint3dArray& points) const { points.append(position()); }

// ---- own operations ----

void MoShBarDescriptionPlain::setDescribedIds(const AcDbObjectIdArray& ids) {
  assertWriteEnabled();
  // Changes the list only; the cuts learn of the description through registerWithObjects, which
  // reads this list and so has to run afterwards.
  mutableLinkedObjectIds() = ids;
}

void MoShBarDescriptionPlain::makeLabel(const wchar_t* mask, OwnedText& text) {
  makeString(mask, text, linkedObjectIds(), this);
}

// ---- the platform's protocol ----

Acad::ErrorStatus MoShBarDescriptionPlain::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                             const AcGePoint3d& pickPoint,
                                                             const AcGePoint3d& lastPoint,
                                                             const AcGeMatrix3d& viewTransform,
                                                             AcGePoint3dArray& snapPoints,
                                                             AcDbIntArray& geomIds) const {
  // Names MoShDescription to pass over the direct base class, MoShBarDescription.
  return MoShDescription::subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geomIds);
}

Acad::ErrorStatus MoShBarDescriptionPlain::subExplode(AcDbVoidPtrArray& entities) const {
  static_cast<void>(MoShBarDescription::subExplode(entities));
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescriptionPlain::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                               const AcGeVector3d& offset) {
  assertWriteEnabled();
  // A membership test, so the offset is applied once even if index 0 occurs twice.
  if (indices.contains(0)) {
    const AcGePoint3d moved = position() + offset;
    // Sets z to 0 whatever the old position held: (1,2,3) moved by (4,0,5) becomes (5,2,0).
    setPosition(AcGePoint3d(moved.x, moved.y, 0.0));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescriptionPlain::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                                  const AcGeVector3d& offset) {
  return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus MoShBarDescriptionPlain::subGetGeomExtents(AcDbExtents&) const { return Acad::eNotApplicable; }

// Angle normalisation and the UCS normal.
#include "concrete/bar/shapes/ShapeAngles.h"

#include "db/AcDbDatabase.h"

// Shifts angles in place by at most one turn, and separately derives the current UCS normal.
void NormalizeAngle(double& angle) {
  if (angle >= bar_shapes::kFullTurn) {
    angle -= bar_shapes::kFullTurn;
  } else if (angle < 0.0) {
    // A tiny negative such as -1e-17 rounds to kFullTurn itself here.
    angle += bar_shapes::kFullTurn;
  }
}

bool GetUcsNormal(AcGeVector3d& normal) {
  const AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return false;
  const AcGeVector3d cross = database->ucsxdir().crossProduct(database->ucsydir());
  // Checked before normal(), because a zero vector has no direction.
  if (cross.isZeroLength()) return false;
  normal = cross.normal();
  return true;
}

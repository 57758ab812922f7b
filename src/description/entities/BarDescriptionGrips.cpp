// MoShBarDescription: the grips, the stretch and the outline geometry the leaders ask of it.
#include "description/entities/MoShBarDescription.h"

Acad::ErrorStatus MoShBarDescription::moveLeaderGrip(Adesk::Int32 leader, const AcGeVector3d&) {
  return leader >= 0 && leader < leaderCount() ? Acad::eOk : Acad::eInvalidInput;
}

// MoRcBarCut: the entity protocol that the cut leaves to the platform (audit, open, close).
#include "concrete/cuts/MoRcBarCut.h"

Acad::ErrorStatus MoRcBarCut::audit(AcDbAuditInfo*) { return Acad::eOk; }

Acad::ErrorStatus MoRcBarCut::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }
Acad::ErrorStatus MoRcBarCut::subClose() { return AcDbEntity::subClose(); }

// The line of the command-boundary tests whose chosen hook throws.
#include "ThrowingLine.h"

#include <stdexcept>

#include "rx/AcRxClass.h"

ACRX_DEFINE_MEMBERS(ThrowingLine);

std::string& ThrowingLine::hook() {
  static std::string name;
  return name;
}

bool& ThrowingLine::nonStandard() {
  static bool flag = false;
  return flag;
}

void ThrowingLine::registerClass() {
  if (acrxFindClass(L"ThrowingLine") == nullptr) {
    newAcRxClass(L"ThrowingLine", L"AcDbLine", 23, 0, 0, [] { return static_cast<AcRxObject*>(new ThrowingLine); },
                 L"THROWINGLINE", L"CommandTests");
  }
}

void ThrowingLine::throwIn(const char* name) {
  if (hook() != name) return;
  if (nonStandard()) throw 7;
  throw std::runtime_error(name);
}

Acad::ErrorStatus ThrowingLine::subTransformBy(const AcGeMatrix3d& transform) {
  // Half done: the change is made, then the hook fails.
  const Acad::ErrorStatus status = AcDbLine::subTransformBy(transform);
  throwIn("transform");
  return status;
}

Acad::ErrorStatus ThrowingLine::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const {
  const Acad::ErrorStatus status = AcDbLine::subDeepClone(owner, clone, idMap, isPrimary);
  throwIn("deepClone");
  return status;
}

Acad::ErrorStatus ThrowingLine::subErase(Adesk::Boolean erasing) {
  if (!erasing) throwIn("unerase");
  return AcDbLine::subErase(erasing);
}

// "close" fails the close of a write open only: reading the line (drawing it, picking it) goes
// on; "anyClose" fails every close, the one after drawing the line for a pick too.
Acad::ErrorStatus ThrowingLine::subClose() {
  const Acad::ErrorStatus status = AcDbLine::subClose();
  if (isWriteEnabled()) throwIn("close");
  throwIn("anyClose");
  return status;
}

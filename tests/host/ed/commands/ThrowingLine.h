// A line whose chosen entity hook throws, for the tests of what a command does when an
// exception escapes an entity: the hook is named by ThrowingLine::hook() ("transform",
// "deepClone", "unerase", "close" of a write open, "anyClose"); the exception is a std::runtime_error with the hook's
// name, or an int when ThrowingLine::nonStandard() is set.
#pragma once
#include <string>

#include "db/entities/AcDbLine.h"

class ThrowingLine : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(ThrowingLine);
  ThrowingLine() = default;
  ThrowingLine(const AcGePoint3d& start, const AcGePoint3d& end) : AcDbLine(start, end) {}

  static std::string& hook();
  static bool& nonStandard();
  static void registerClass();

 protected:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subClose() override;

 private:
  // Throws when `name` is the chosen hook.
  static void throwIn(const char* name);
};

// Loading, look-up and release behind BoundLibrary; the reports of what is missing.
#include "common/wrappers/BoundLibrary.h"

#include "common/wrappers/UnableToFind.h"

BoundLibrary::~BoundLibrary() { release(); }

bool BoundLibrary::load(const wchar_t* fileName) {
  // Dropping the held library first keeps one object to one reference; overwriting module_ would
  // lose the old handle.
  release();
  module_ = LoadLibraryW(fileName);
  if (module_ == nullptr) ReportUnableToFind(fileName);
  return module_ != nullptr;
}

FARPROC BoundLibrary::find(const char* procedureName) {
  const FARPROC procedure = GetProcAddress(module_, procedureName);
  if (procedure == nullptr) ReportUnableToFind(procedureName);
  return procedure;
}

void BoundLibrary::release() {
  if (module_ != nullptr) FreeLibrary(module_);
  // The null handle lets release run twice, as when bind fails and the destructor follows.
  module_ = nullptr;
}

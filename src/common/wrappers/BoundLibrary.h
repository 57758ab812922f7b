// A product-line library loaded by file name for the lifetime of one wrapper, with its
// procedures bound in a fixed order, all or nothing. Used by FqRegistry and FQConcreteLayer,
// which load their library themselves rather than through the module cache.
#pragma once
#include <type_traits>

#include "win/WinApi.h"

class BoundLibrary {
 public:
  BoundLibrary() = default;
  // Releases the library when it holds one.
  ~BoundLibrary();
  BoundLibrary(const BoundLibrary&) = delete;
  BoundLibrary& operator=(const BoundLibrary&) = delete;

  // Loads the library and binds the procedures of `table` in the order its forEachSlot visits
  // them. A library that does not load reports its file name; the first procedure that is
  // missing reports its name, later ones are not looked up, every slot of the table is reset
  // and the library is released. True when every procedure was bound.
  template <class Table>
  bool bind(const wchar_t* fileName, Table& table);

  HMODULE module() const { return module_; }

 private:
  bool load(const wchar_t* fileName);
  FARPROC find(const char* procedureName);
  void release();

  HMODULE module_ = nullptr;
};

template <class Table>
bool BoundLibrary::bind(const wchar_t* fileName, Table& table) {
  table = Table{};
  if (!load(fileName)) return false;
  bool complete = true;
  table.forEachSlot([&](const char* name, auto*& slot) {
    if (!complete) return;
    const FARPROC procedure = find(name);
    if (procedure == nullptr) {
      complete = false;
      return;
    }
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(procedure);
  });
  if (!complete) {
    table = Table{};
    release();
  }
  return complete;
}

// FqRegistry: the product line's registry values through the registry module MoFqReg18.dll.
// A wrapper lives on the stack of one routine: it loads the module (a load of its own, not the
// module cache), binds the module's 22 procedures in a fixed order, all or nothing, and
// releases the module when it goes.
#pragma once
#include "common/wrappers/BoundLibrary.h"
#include "interfaces/RegistryProcedures.h"

// The procedures in binding order.
#define FQ_REGISTRY_PROCEDURES(X)                                                                  \
  X(SetFqKey) X(SetFqType) X(TestFqKey) X(OpenFqKey) X(CloseFqKey) X(SetFqString) X(SetFqDword)     \
  X(SetFqBin) X(GetFqString) X(GetFqDword) X(GetFqBin) X(DeleteFqKey) X(OpenKey) X(TestKey)         \
  X(CloseKey) X(SetString) X(SetDword) X(SetBin) X(GetString) X(GetDword) X(GetBin) X(FQDeleteKey)

// One pointer per procedure; all null while the wrapper is unbound.
struct RegistryProcedureTable {
#define FQ_REGISTRY_SLOT(name) registry_procedures::name* name = nullptr;
  FQ_REGISTRY_PROCEDURES(FQ_REGISTRY_SLOT)
#undef FQ_REGISTRY_SLOT

  template <class Visitor>
  void forEachSlot(Visitor&& visit) {
#define FQ_REGISTRY_VISIT(name) visit(#name, name);
    FQ_REGISTRY_PROCEDURES(FQ_REGISTRY_VISIT)
#undef FQ_REGISTRY_VISIT
  }
};

class FqRegistry {
 public:
  // The registry module's file name, as the system names it.
  static constexpr const wchar_t* kModuleFileName = L"MoFqReg18.dll";

  // With a null file name nothing is loaded and the wrapper stays unbound (type 0).
  // Otherwise the module is loaded and bound; a missing module or procedure is reported as
  // "Unable to find : %s" and leaves the wrapper unbound. The type is kept only when bound.
  FqRegistry(Adesk::Int32 type, const wchar_t* moduleFileName);
  virtual ~FqRegistry();
  FqRegistry(const FqRegistry&) = delete;
  FqRegistry& operator=(const FqRegistry&) = delete;

  // SetFqType(type), then OpenFqKey(application, key); 0 when unbound. The registry module
  // opens a key that is not stored yet as well (a value set then stores it).
  Adesk::Int32 open(const wchar_t* application, const wchar_t* key);
  // TestFqKey(application, key): the key is stored (under the type of the last open); false
  // when unbound.
  bool hasKey(const wchar_t* application, const wchar_t* key) const;

  bool isBound() const { return procedures_.OpenFqKey != nullptr; }
  HMODULE module() const { return library_.module(); }
  Adesk::Int32 type() const { return type_; }
  // The bound procedures, for code that calls them directly; every pointer is null while the
  // wrapper is unbound.
  const RegistryProcedureTable& procedures() const { return procedures_; }

  // Calls on the key opened with open(); each answers false (and leaves buffers untouched)
  // when the wrapper is unbound, so no caller calls through a null pointer.
  bool getString(const wchar_t* name, wchar_t* buffer, Adesk::Int32 capacity) const;
  bool getDword(const wchar_t* name, DWORD* value) const;
  bool getBinary(const wchar_t* name, void* buffer, Adesk::Int32 size) const;
  bool setString(const wchar_t* name, const wchar_t* value) const;
  bool setDword(const wchar_t* name, DWORD value) const;
  bool setBinary(const wchar_t* name, const void* data, Adesk::Int32 size) const;
  bool close() const;

 private:
  BoundLibrary library_;
  RegistryProcedureTable procedures_;
  Adesk::Int32 type_ = 0;
};

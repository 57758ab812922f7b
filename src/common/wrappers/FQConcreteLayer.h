// FQConcreteLayer: the layer standard (layer kinds, users, keywords) through the layer-standard
// module MoRcLayerManager.arx. A wrapper lives on the stack of one routine: it loads the
// module (its own load), binds the module's 44 procedures in a fixed order, all or nothing,
// and releases the module when it goes. CheckLockLayer unlocks a layer around a write.
#pragma once
#include "common/wrappers/BoundLibrary.h"
#include "interfaces/LayerStandardProcedures.h"

// The procedures in binding order.
#define FQ_LAYER_PROCEDURES(X)                                                                         \
  X(DeleteConcreteLayer) X(DeleteDataUser) X(AppendDataUser) X(ArrayUsers) X(DeleteArrayUser)           \
  X(DeleteUser) X(SetActualUser) X(SelectLayer) X(SavePrevBDT) X(FreePrevBDT) X(SaveParamsKeyWord)      \
  X(OpenBDTFile) X(SaveBDTFile) X(ParamsGroup) X(SetActKeyWord) X(MakeConcreteLayer)                    \
  X(GetKeyWordLayers) X(SetConcreteLayer) X(GetParamsGroup) X(DeleteLtp) X(GetMEASUREMENT) X(ArrayLtp)  \
  X(DeleteArrayLtp) X(LoadLtype) X(FindGroupKeyWord) X(ActGroup) X(FindLtpNameUser) X(FindColorUser)    \
  X(GetUser) X(GetPosKeyWord) X(TestDuplGroup) X(ReadLayerTable) X(DeleteConvUser) X(GetItemCNV)        \
  X(CreateBLAYALT) X(ModifyUserData) X(RenameUserLayer) X(SaveParamToActUser) X(FindNatPromptKeyWord)   \
  X(CheckLockLayer) X(CheckNameLayer) X(GetGroupLayerName) X(GetKeyWordUser) X(ReadUserLayer)

// One pointer per procedure; all null while the wrapper is unbound.
struct LayerProcedureTable {
#define FQ_LAYER_SLOT(name) layer_procedures::name* name = nullptr;
  FQ_LAYER_PROCEDURES(FQ_LAYER_SLOT)
#undef FQ_LAYER_SLOT

  template <class Visitor>
  void forEachSlot(Visitor&& visit) {
#define FQ_LAYER_VISIT(name) visit(#name, name);
    FQ_LAYER_PROCEDURES(FQ_LAYER_VISIT)
#undef FQ_LAYER_VISIT
  }
};

class FQConcreteLayer {
 public:
  static constexpr const wchar_t* kModuleFileName = L"MoRcLayerManager.arx";
  // Characters of the callers' layer-name and keyword buffers, terminator included.
  static constexpr int kNameCapacity = layer_procedures::kNameCapacity;

  // Loads and binds the module; a missing module or procedure is reported as
  // "Unable to find : %s" and leaves the wrapper unbound (null module handle).
  FQConcreteLayer();
  virtual ~FQConcreteLayer();
  FQConcreteLayer(const FQConcreteLayer&) = delete;
  FQConcreteLayer& operator=(const FQConcreteLayer&) = delete;

  bool isBound() const { return procedures_.MakeConcreteLayer != nullptr; }
  HMODULE module() const { return library_.module(); }
  // The bound procedures for code that calls them directly; all null while unbound.
  const LayerProcedureTable& procedures() const { return procedures_; }

  // The layer of that kind under that name (or keyword), made or found in the current
  // drawing; the null id when the wrapper is unbound.
  AcDbObjectId makeConcreteLayer(const wchar_t* name, Adesk::Int16 kind, Adesk::Int16 flag = 0,
                                 void* extra = nullptr) const;

  // Guarded calls of the procedures the system uses; each answers false (0 for the colour)
  // on an unbound wrapper.
  bool setActKeyWord(Adesk::Int16 kind) const;
  // The keyword of a layer name of the kind, copied into `out` of `capacity` characters
  // (cut to fit, always terminated); `out` is untouched when the answer is false.
  bool getKeyWordUser(const wchar_t* name, Adesk::Int16 kind, wchar_t* out, int capacity) const;
  bool getKeyWordLayers(layer_procedures::NameCallback* callback, Adesk::Int16 kind) const;
  Adesk::Int32 findColorUser(const wchar_t* user, const wchar_t* name, Adesk::Int16 kind) const;
  // The colour number of the kind's layer group.
  bool groupColour(Adesk::Int16 kind, Adesk::Int32* colour) const;
  bool checkLockLayer(AcDbDatabase* database, const AcDbObjectId* layerId, Adesk::Int16 mode, void* state) const;

 private:
  BoundLibrary library_;
  LayerProcedureTable procedures_;
};

// Around a write to an entity on a locked layer: mode 1 unlocks the layer when it is locked
// and records in `state` (an Int32) what restores it; mode 0 restores the lock from that
// state. Through a fresh wrapper; nothing happens when the layer standard is not available
// (the layer keeps its lock).
void CheckLockLayer(AcDbDatabase* database, const AcDbObjectId* layerId, Adesk::Int16 mode, void* state);

// Name-keyed dictionaries and the system registry with its class dictionary.
#include "rx/AcRxDictionary.h"

#include "rx/AcEdCommandStack.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/ClassEvents.h"
#include "rx/detail/PlatformClasses.h"
#include "rx/detail/StandardCommands.h"

// Maps wide-string names to object pointers it does not own, and builds the single process-wide
// registry on top of that map. The first call to any of the four accessors at the end creates the
// registry, which enters its class dictionary, linker and command stack by name and then fills the
// classes and commands. Class events go to a separate list that does not need the registry.
ACRX_DEFINE_MEMBERS(AcRxDictionary);

AcRxDictionary::~AcRxDictionary() = default;

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
  if (key == nullptr) return nullptr;
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object) {
  if (key == nullptr) return nullptr;
  // operator[] makes a null slot for a new key, so a first entry answers null. Storing a null
  // object still creates the key: has() then answers true while at() answers null.
  AcRxObject*& slot = entries_[key];
  AcRxObject* previous = slot;
  slot = object;
  return previous;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
  if (key == nullptr) return nullptr;
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  AcRxObject* object = it->second;
  entries_.erase(it);
  return object;
}

bool AcRxDictionary::has(const ACHAR* key) const { return key != nullptr && entries_.count(key) != 0; }

Adesk::UInt32 AcRxDictionary::numEntries() const { return static_cast<Adesk::UInt32>(entries_.size()); }

std::vector<std::wstring> AcRxDictionary::keys() const {
  std::vector<std::wstring> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back(entry.first);
  return result;
}

namespace {

struct SystemRegistry {
  AcRxDictionary registry;
  AcRxDictionary classes;
  AcRxDynamicLinker linker;
  AcEdCommandStack commands;
  SystemRegistry() {
    registry.atPut(L"ClassDictionary", &classes);
    registry.atPut(L"DynamicLinker", &linker);
    registry.atPut(L"ACAD_REGISTERED_COMMANDS", &commands);
    // The members are passed directly because acrxClassDictionaryPtr() would re-enter the static
    // initialisation in systemRegistry() while this constructor is still running.
    cadhost::rx::registerPlatformClasses(classes);
    cadhost::rx::registerStandardCommands(commands);
  }
};

// The instance is never deleted, so pointers from the accessors stay valid during static
// destruction.
SystemRegistry& systemRegistry() {
  // Built on first use so that static objects of modules may register classes at load.
  static SystemRegistry* instance = new SystemRegistry();
  return *instance;
}

std::vector<cadhost::rx::ClassEventRecord>& events() {
  static std::vector<cadhost::rx::ClassEventRecord> records;
  return records;
}

}  // namespace

AcRxDictionary* acrxSysRegistry() { return &systemRegistry().registry; }
AcRxDictionary* acrxClassDictionaryPtr() { return &systemRegistry().classes; }
AcRxDynamicLinker* acrxDynamicLinkerPtr() { return &systemRegistry().linker; }
AcEdCommandStack* acedRegCmdsPtr() { return &systemRegistry().commands; }

namespace cadhost::rx {
void recordClassEvent(ClassEvent event, const std::wstring& className) {
  events().push_back({event, className});
}
// Answers the live list, so later events and clearClassEvents() show through the reference.
const std::vector<ClassEventRecord>& classEvents() { return events(); }
void clearClassEvents() { events().clear(); }
}  // namespace cadhost::rx

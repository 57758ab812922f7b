// Name-keyed dictionary of runtime objects: the system registry and the class dictionary.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "rx/AcRxObject.h"

class AcRxDictionary : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDictionary);
  ~AcRxDictionary() override;

  // The entry under the key, or null.
  AcRxObject* at(const ACHAR* key) const;
  // Enters the object under the key and answers the object it replaced (null if none).
  // The dictionary does not own its entries.
  AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
  // Removes the entry and answers it (null if none).
  AcRxObject* remove(const ACHAR* key);
  bool has(const ACHAR* key) const;
  Adesk::UInt32 numEntries() const;
  // Keys in ascending order.
  std::vector<std::wstring> keys() const;

 private:
  std::map<std::wstring, AcRxObject*> entries_;
};

// The system registry: "ClassDictionary", "DynamicLinker", "ACAD_REGISTERED_COMMANDS".
AcRxDictionary* acrxSysRegistry();
AcRxDictionary* acrxClassDictionaryPtr();

#define acrxClassDictionary acrxClassDictionaryPtr()

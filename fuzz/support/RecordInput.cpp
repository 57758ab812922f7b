// Classes and the byte form of fuzz_record_filers' inputs.
#include "support/RecordInput.h"

#include <algorithm>

#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "support/FuzzHost.h"

namespace fuzzing {

// Converts between fuzz input bytes and a record of one class, using one cached class list in both
// directions. Decoding takes the first byte modulo the list's length and encoding writes the
// class's position, so an input keeps its meaning only while the list stays the same. The list is
// built on the first call, so the classes must be registered before it.
const std::vector<const AcRxClass*>& recordClasses() {
  static const std::vector<const AcRxClass*> classes = [] {
    std::vector<const AcRxClass*> found;
    const AcRxClass* object = acrxFindClass(L"AcDbObject");
    if (object == nullptr) fault("the class AcDbObject is not registered");
    for (const std::wstring& name : acrxClassDictionary->keys()) {  // keys come in name order
      const auto* cls = static_cast<const AcRxClass*>(acrxClassDictionary->at(name.c_str()));
      if (cls->pseudoConstructor() != nullptr && cls->isDerivedFrom(object)) found.push_back(cls);
    }
    // One byte holds the indexes 0 to 255, so exactly 256 classes still fit.
    if (found.size() > 256) fault("more record classes than the selector byte can choose");
    return found;
  }();
  return classes;
}

std::optional<RecordInput> decodeRecordInput(const std::uint8_t* data, std::size_t size) {
  const auto& classes = recordClasses();
  if (size < 2 || classes.empty()) return std::nullopt;
  // With 10 classes, a first byte of 23 picks index 3. The record is a view into data, so the
  // caller's buffer must outlive the result.
  return RecordInput{classes[data[0] % classes.size()], (data[1] & 1) != 0 ? RecordFiler::kDxf : RecordFiler::kDwg,
                     std::string_view(reinterpret_cast<const char*>(data + 2), size - 2)};
}

std::string encodeRecordInput(const AcRxClass* cls, RecordFiler filer, std::string_view record) {
  const auto& classes = recordClasses();
  const auto at = std::find(classes.begin(), classes.end(), cls);
  if (at == classes.end()) fault("a record seed of a class that is not a record class");
  std::string input;
  input += static_cast<char>(at - classes.begin());
  input += static_cast<char>(filer);
  input.append(record);
  return input;
}

}  // namespace fuzzing

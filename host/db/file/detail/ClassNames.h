// The runtime classes by the names drawing files give them. A class's DXF name lives in its
// runtime class only (AcRxClass::dxfName, given when the class is registered): readers and
// writers look names up through the class dictionary, in maps built from it once per file.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class AcRxClass;

namespace cadhost::db::file::detail {

class ClassNames {
 public:
  // The maps of the class dictionary as it stands.
  ClassNames();

  // The class registered under the C++ name, when files can make objects of it (it has a
  // pseudo-constructor and is an AcDbObject); null otherwise. The name is taken whole: one
  // holding a NUL is no registered class's (its first part may be).
  static const AcRxClass* byClassName(std::wstring_view className);

  // True for the DXF names written without a CLASSES entry: those of the host's own classes
  // (of symbol table records, only those of the tables TABLES holds), and the records the DXF
  // form writes itself (BLOCK, ENDBLK, SEQEND).
  bool isBuiltIn(std::wstring_view dxfName) const;
  // The host's own class that alone carries the DXF name (LINE, DICTIONARY, ...). Null for a
  // name several classes share (POLYLINE, VERTEX, TABLE), for the records of the symbol
  // tables (read by their table, never by name) and for names that are not the host's.
  const AcRxClass* builtInClass(std::wstring_view dxfName) const;
  // The first class by C++ name that an application registered with the DXF name; null for
  // built-in names and names no class carries.
  const AcRxClass* customClass(std::wstring_view dxfName) const;
  // Every class an application registered with the DXF name, by C++ name; empty for built-in
  // names and names no class carries.
  const std::vector<const AcRxClass*>& customClassesNamed(std::wstring_view dxfName) const;
  // Every class files can make objects of whose DXF name is not built in, by C++ name: the
  // classes CLASSES lists.
  const std::vector<const AcRxClass*>& customClasses() const { return custom_; }

 private:
  std::map<std::wstring, const AcRxClass*, std::less<>> builtIn_;  // null where none or several
  std::map<std::wstring, std::vector<const AcRxClass*>, std::less<>> customByName_;
  std::vector<const AcRxClass*> custom_;
};

}  // namespace cadhost::db::file::detail

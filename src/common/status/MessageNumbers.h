// The numbered messages the system shows: one name a number, each with what the message says.
// The numbers are those of the product line's string tables (modules/resources/*.strings), so
// they never change. Code passes these names to ShowError, ErrBar and the message helpers,
// never a bare number or a local constant of its own. A new message goes into this table first,
// in number order.
#pragma once

namespace message {

// "V modulu aplikace chybí požadovaná funkce.": a module lacks the export asked for.
constexpr int kExportMissing = 5024;
// "Nelze načíst modul aplikace.": a module of the product line cannot be loaded.
constexpr int kModuleMissing = 5068;

}  // namespace message

// The numbered messages the system shows: one name a number, each with what the message says.
// The numbers are those of the product line's string tables (modules/resources/*.strings), so
// they never change. Code passes these names to ShowError, ErrBar and the message helpers,
// never a bare number or a local constant of its own. A new message goes into this table first,
// in number order.
#pragma once

namespace message {

// "MORC": the keyword list of the prompts that show a hidden description dialog again.
constexpr int kDialogKeywordList = 60;
// "V modulu aplikace chybí požadovaná funkce.": a module lacks the export asked for.
constexpr int kExportMissing = 5024;
// "Nelze načíst modul aplikace.": a module of the product line cannot be loaded.
constexpr int kModuleMissing = 5068;
// "Vyberte popis:": the description whose content is changed, or that takes a new leader.
constexpr int kPickDescription = 5573;
// "Vyberte popis nebo řez prutu ke změně složení:": the description (or cut) whose composition
// is changed.
constexpr int kPickDescriptionForComposition = 5577;
// "Vyberte popis ke sloučení:": a description merged into the picked one.
constexpr int kPickDescriptionToMerge = 5578;
// "Vyberte další odkaz:": the next leader split off.
constexpr int kPickNextLeader = 5579;
// "Vyberte popisy k úpravě:": further descriptions to edit.
constexpr int kPickDescriptionsToEdit = 5580;
// "Vyberte další řezy prutů nebo [MORC]:": further cuts while the dialog is hidden.
constexpr int kPickFurtherCutsOrShow = 5587;
// "Vyberte řezy prutů:": the window selection's prompt while the dialog is hidden.
constexpr int kPickBarCuts = 5588;
// "Vyberte řezy prutů nebo [MORC]:": the window selection of the semi-automatic description.
constexpr int kPickBarCutsOrShow = 5593;
// "Poloautomatický popis": the caption of the semi-automatic description's dialog.
constexpr int kSemiAutomaticCaption = 5599;
// "Vyberte řez prutu:": the first pick of the manual and semi-automatic description.
constexpr int kPickBarCut = 5603;
// "Vyberte další řezy prutů stejné pozice:": further cuts of the same position.
constexpr int kPickFurtherCuts = 5604;
// "Zadejte polohu popisu:": the position drag of a new description.
constexpr int kDescriptionPositionPrompt = 5606;
// "Zadejte úhel popisu:": the position drag's prompt while the dialog is closed.
constexpr int kDescriptionAnglePrompt = 5607;
// "Tvar prutu nemá dost vrcholů.": a bar shape with too few vertices, or a drawing that cannot
// be walked.
constexpr int kTooFewVertices = 5621;
// "Model neobsahuje žádný řez prutu.": no bar cut in model space to describe.
constexpr int kNoBarCutInModel = 5625;
// "Některé popisy leží v zamčené hladině a nebudou upraveny.": descriptions on locked layers are
// left out of an edit.
constexpr int kDescriptionsOnLockedLayer = 6052;
// "Popisy mají různý obsah, nelze je sloučit.": descriptions of different content are not merged.
constexpr int kDescriptionsDiffer = 6350;
// "Vyberte řez prutu pro popis prutu:": the pick of the item-less description.
constexpr int kPickCutForItemless = 6351;
// "Vybrané řezy by měly různé popisy.": the picked cuts would give different descriptions.
constexpr int kCutsGiveDifferentDescriptions = 6355;

}  // namespace message

// The numbered messages the system shows: one name a number, each with what the message says.
// The numbers are those of the product line's string tables (modules/resources/*.strings), so
// they never change. Code passes these names to ShowError, ErrBar and the message helpers,
// never a bare number or a local constant of its own. A new message goes into this table first,
// in number order.
#pragma once

namespace message {

// "Zpět": the keyword that takes back the last point of the automatic description's area.
constexpr int kUndoPointKeyword = 54;
// "MORC": the keyword list of the prompts that show a hidden description dialog again.
constexpr int kDialogKeywordList = 60;
// "Polygon": the keyword list of the automatic description's rectangle drag (polygon mode).
constexpr int kPolygonKeywordList = 61;
// "VELKOR – výjimka" (MoFqBase18.fqr): the caption of the exception report box.
constexpr int kExceptionCaption = 1000;
// "Neznámá chyba aplikace.": an unknown error; what an exception's message number 0 stands for.
constexpr int kUnknownError = 1001;
// "Řez": the name a new formwork cut is given.
constexpr int kFormworkCutName = 5020;
// "V modulu aplikace chybí požadovaná funkce.": a module lacks the export asked for.
constexpr int kExportMissing = 5024;
// "Nelze načíst modul aplikace.": a module of the product line cannot be loaded.
constexpr int kModuleMissing = 5068;
// "Zadejte úhel popisu:": the angle pick of the automatic-description dialog.
constexpr int kAutoDescriptionAnglePrompt = 5115;
// "Vzdálenost prutů je menší než dovolené minimum.\nPokračovat?": a row's spacing below the
// concrete standard's minimum; Yes goes on.
constexpr int kSpacingBelowMinimumQuestion = 5174;
// "Vzdálenost prutů je větší než dovolené maximum.\nPokračovat?": a row's spacing above the
// concrete standard's maximum; Yes goes on.
constexpr int kSpacingAboveMaximumQuestion = 5175;
// "Neznámé varování tvaru prutu.": a shape warning the system does not know.
constexpr int kUnknownShapeWarning = 5311;
// "Nelze načíst modul prutů MoRcBar.dll.": the bar module cannot be loaded.
constexpr int kBarModuleMissing = 5316;
// "Prut byl zařazen pod pozici %d.": the bar was filed under the position number given.
constexpr int kFiledUnderNumber = 5324;
// "Úsek prutu je příliš krátký pro ohyby na jeho koncích.": a segment too short for its bends.
constexpr int kSegmentTooShortForBends = 5336;
// "Tvar prutu nelze zařadit, je používán jinde.": the shape cannot be filed, it is used elsewhere.
constexpr int kShapeUsedElsewhere = 5337;
// "Celková délka prutu překračuje největší délku prutu daného průměru.\nPonechat tento tvar?":
// the bar is longer than the longest bar of its diameter; Yes keeps the shape.
constexpr int kTooLongQuestion = 5339;
// "Úsek prutu je kratší než nejmenší délka podle nastavení prutů.\nPonechat tento tvar?": a
// segment shorter than the bar settings' least length; Yes keeps the shape.
constexpr int kSegmentShortQuestion = 5340;
// "Rozměry prutu neodpovídají průměru trubky.\nPonechat tento tvar?": a ring's dimensions do not
// fit the tube's diameter; Yes keeps the shape.
constexpr int kRingWarningQuestion = 5341;
// "Rovina řezu neprotíná žádný řez bednění, řez bude bez obrysu bednění.\nPokračovat?": a cut
// view that meets no formwork cut; Yes makes it without the formwork's outline.
constexpr int kNoFormworkCutQuestion = 5400;
// "Rovina řezu neprotíná žádný řez bednění ani žádný prut.": a cut view that would show nothing.
constexpr int kNothingToShow = 5401;
// "Zadejte polohu řezu:": the prompt for a cut view's position.
constexpr int kCutViewPositionPrompt = 5471;
// "Zadejte úhel řezu <%.2f>:": the prompt for a cut view's angle, the last angle the default.
constexpr int kCutViewAnglePrompt = 5472;
// "Zadejte polohu popisu řezu:": the prompt for a cut view title's position.
constexpr int kCutViewTitlePositionPrompt = 5473;
// "Zadejte úhel popisu řezu <%.2f>:": the prompt for a cut view title's angle.
constexpr int kCutViewTitleAnglePrompt = 5474;
// "Textový styl "%s" ve výkresu neexistuje.": the drawing lacks the text style named.
constexpr int kTextStyleMissing = 5475;
// "Vzdálenost prutů je menší než průměr prutu.": a row's spacing below its bars' diameter.
constexpr int kSpacingBelowDiameter = 5558;
// "Zadejte protější roh obdélníku nebo [Polygon]:": the rectangle drag of the automatic
// description's area.
constexpr int kRectangleCornerPrompt = 5572;
// "Vyberte popis:": the description whose content is changed, or that takes a new leader.
constexpr int kPickDescription = 5573;
// "Kategorie": the title of the content dialog's column of the codes' names.
constexpr int kContentNameColumn = 5575;
// "Počet": the title of the content dialog's column of the codes' values.
constexpr int kContentValueColumn = 5576;
// "Vyberte popis nebo řez prutu ke změně složení:": the description (or cut) whose composition
// is changed.
constexpr int kPickDescriptionForComposition = 5577;
// "Vyberte popis ke sloučení:": a description merged into the picked one.
constexpr int kPickDescriptionToMerge = 5578;
// "Vyberte další odkaz:": the next leader split off.
constexpr int kPickNextLeader = 5579;
// "Vyberte popisy k úpravě:": further descriptions to edit.
constexpr int kPickDescriptionsToEdit = 5580;
// "Vyberte řez prutu nebo kótu řady prutů:": the pick of the row description, a bar cut or a
// bar-row dimension to re-create.
constexpr int kPickCutOrRowDimension = 5582;
// "Zadejte polohu kóty řady nebo [MORC]:": the row dimension's drag of a row of one segment while
// the row dialog is hidden.
constexpr int kRowDimensionPositionHidden = 5583;
// "Zadejte polohu kóty úseku nebo [MORC]:": the same for a segment of a row of several.
constexpr int kSegmentDimensionPositionHidden = 5584;
// "Zadejte druhý bod popisu:": a run description's drag while the row dialog is hidden.
constexpr int kRunDescriptionPositionHidden = 5585;
// "Vyberte další řezy prutů nebo [MORC]:": further cuts while the dialog is hidden.
constexpr int kPickFurtherCutsOrShow = 5587;
// "Vyberte řezy prutů:": the window selection's prompt while the dialog is hidden.
constexpr int kPickBarCuts = 5588;
// "Vyberte řez prutu v úseku řady:": the cut that assigns a run of the row dimension.
constexpr int kPickCutOfRun = 5589;
// "Vyberte vyznačené polohy:": the positions marked on the row dimension.
constexpr int kPickMarkedPositions = 5590;
// "Vyberte řezy prutů nebo [MORC]:": the window selection of the semi-automatic description.
constexpr int kPickBarCutsOrShow = 5593;
// "Vyberte další řezy prutu do řady:": further cuts of the row's bar.
constexpr int kPickFurtherRowCuts = 5594;
// "Zadejte úhel textu:": the prompt for a description's text angle.
constexpr int kTextAnglePrompt = 5597;
// "Tato část řady je již přiřazena.": a row run already assigned; the automatic description
// also shows it when the crossing selection of its area fails.
constexpr int kRunAlreadyAssigned = 5598;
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
// "Automatický popis: vymezte oblast": the heading of the automatic description's area pick.
constexpr int kAreaPickHeading = 5609;
// "Zadejte první bod oblasti:": the first point of the area.
constexpr int kAreaFirstPointPrompt = 5610;
// "Zadejte další bod oblasti nebo [Zpět]:": a further point of the area.
constexpr int kAreaNextPointPrompt = 5611;
// "Oblast musí mít alespoň tři body.": Enter before the area has three points.
constexpr int kAreaTooFewPoints = 5612;
// "Ve vybrané oblasti není nic k popsání.": nothing in the chosen categories to describe.
constexpr int kNothingToDescribe = 5613;
// "Stiskněte Enter pro návrat:": the preview of the picked cuts waits for Enter.
constexpr int kPressEnterToReturn = 5614;
// "Pozice": the title of the bar choice's column of position numbers.
constexpr int kBarListPositionColumn = 5615;
// "Pohled": the title of the bar choice's column of view letters.
constexpr int kBarListViewColumn = 5616;
// "Průměr": the title of the bar choice's column of diameters.
constexpr int kBarListDiameterColumn = 5617;
// "Délka": the title of the bar choice's column of lengths.
constexpr int kBarListLengthColumn = 5618;
// "Text 1": the title of the bar choice's column of first texts.
constexpr int kBarListText1Column = 5619;
// "Text 2": the title of the bar choice's column of second texts.
constexpr int kBarListText2Column = 5620;
// "Tvar prutu nemá dost vrcholů.": a bar shape with too few vertices, or a drawing that cannot
// be walked.
constexpr int kTooFewVertices = 5621;
// "Nelze zavolat funkci souvisejícího modulu.": a procedure of a related module (the bar summary,
// its scheme dialog, the settings module) is missing, or failed with an exception.
constexpr int kRelatedFunctionMissing = 5622;
// "Model neobsahuje žádný řez prutu.": no bar cut in model space to describe.
constexpr int kNoBarCutInModel = 5625;
// "Zadejte polohu kóty řady:": the row dimension's drag of a row of one segment while the row
// dialog is shown.
constexpr int kRowDimensionPosition = 5627;
// "Zadejte polohu kóty úseku:": the same for a segment of a row of several.
constexpr int kSegmentDimensionPosition = 5628;
// "Zadejte první bod popisu:": a run description's drag while the row dialog is shown.
constexpr int kRunDescriptionPosition = 5629;
// "Název hladiny je delší než 99 znaků, nelze jej použít.": a layer name too long for the
// dialogs' layer-name buffers; the name chosen before stays.
constexpr int kLayerNameTooLong = 5630;
// "Některé popisy leží v zamčené hladině a nebudou upraveny.": descriptions on locked layers are
// left out of an edit.
constexpr int kDescriptionsOnLockedLayer = 6052;
// The names of the mask codes, as a description's content lists them: "Pozice" (position
// number), "Počet" (count), "Rozteč" (spacing), "Počet na jednotku délky" (bars per unit
// length), "Množství" (quantity), "Ocel" (steel), "Průměr" (diameter), "Délka" (length),
// "Počet popsaných prutů" (described bars), "Průměr (značka)" (the diameter sign),
// "Množství v aktuálním bednění" (quantity in the current formwork).
constexpr int kMaskNamePosition = 6300;
constexpr int kMaskNameCount = 6301;
constexpr int kMaskNameSpacing = 6302;
constexpr int kMaskNameBarsPerLength = 6303;
constexpr int kMaskNameQuantity = 6304;
constexpr int kMaskNameSteel = 6305;
constexpr int kMaskNameDiameter = 6306;
constexpr int kMaskNameLength = 6307;
constexpr int kMaskNameDescribedBars = 6308;
constexpr int kMaskNameDiameterSign = 6309;
constexpr int kMaskNameFormworkQuantity = 6310;
// "Popisy mají různý obsah, nelze je sloučit.": descriptions of different content are not merged.
constexpr int kDescriptionsDiffer = 6350;
// "Vyberte řez prutu pro popis prutu:": the pick of the item-less description.
constexpr int kPickCutForItemless = 6351;
// "Prut nemá žádný úsek k popsání.": the row cut gives no segment to describe.
constexpr int kNoSegmentToDescribe = 6353;
// "Prut není viděn podélně.": a bar of the row is not seen lengthwise in the view.
constexpr int kBarNotSeenLengthwise = 6354;
// "Vybrané řezy by měly různé popisy.": the picked cuts would give different descriptions.
constexpr int kCutsGiveDifferentDescriptions = 6355;
// "Tvar prutu už je zařazen pod jinou pozicí.": the shape is filed under another position number.
constexpr int kShapeFiledElsewhere = 6401;
// "Prut nelze zařadit.": the bar cannot be filed.
constexpr int kBarNotFiled = 6402;
// "Nelze vytvořit seznam čísel pozic.": the list of position numbers cannot be made.
constexpr int kNumberListNotMade = 15000;
// "Nelze vytvořit položku slovníku čísel pozic.": the position numbers' dictionary entry cannot
// be made.
constexpr int kNumberEntryNotMade = 15001;
// "Jméno bednění je již použito.": the formwork's name is taken.
constexpr int kFormworkNameTaken = 15002;
// "Počet bodů neodpovídá počtu vrcholů prutu.": a point list whose length differs from the
// bar's vertex count.
constexpr int kPointCountMismatch = 15003;
// "Prut nemá proměnnou délku.": the bar has no variable length.
constexpr int kLengthNotVariable = 15005;
// "Varianta prutu neexistuje nebo je neúplná.": the bar's variant is missing or incomplete.
constexpr int kVariantMissing = 15006;
// "Objekt není definicí prutu.": the object is no bar definition.
constexpr int kNotABarDefinition = 15007;

}  // namespace message

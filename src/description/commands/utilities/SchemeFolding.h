// Folded bar schemes beside the cuts of a new description: which described cuts get one, and
// the folding through the bar-summary application.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "interfaces/BarModuleProcedures.h"
#include "win/WinApi.h"

struct SchemeCutParams;

// Appends the bar cuts among the ids whose bar shows its shape in the view: a row cut none of
// whose positions shows a straight bar end-on; a single cut whose bar plane lies in the view, or
// stands across it unless a straight bar is seen end-on. Ids that do not open, or whose bar
// definition does not, are passed over. False when a straight bar was passed over.
bool SelectSchemeCuts(const AcDbObjectIdArray& described, AcDbObjectIdArray& selected);

// Folds a bar scheme beside each selected cut of the description (droopScheme2Cut of
// MoRcBarSummary.arx) and links each scheme to the description. True, folding nothing, when
// SelectSchemeCuts answers false; false when the description does not open, the application
// is missing (message 5068) or its procedure is (the error box).
bool DroopSchemes(const AcDbObjectId* description, SchemeCutParams* settings);

// The bar-summary application's folding procedure for the folds of one caller: the application loaded
// through the dynamic linker, its module held and "droopScheme2Cut" bound while the object lives.
// The module missing: message 5068; the procedure missing: the error box "Cannot obtain a proc
// address" naming `sourcePath`; either way the object is false.
class SchemeFolder {
 public:
  explicit SchemeFolder(const wchar_t* sourcePath);
  ~SchemeFolder();
  SchemeFolder(const SchemeFolder&) = delete;
  SchemeFolder& operator=(const SchemeFolder&) = delete;

  explicit operator bool() const { return fold_ != nullptr; }
  bar_summary_application::DroopScheme2CutProc fold() const { return fold_; }

 private:
  HMODULE library_ = nullptr;
  bar_summary_application::DroopScheme2CutProc fold_ = nullptr;
};

// BarSummaryMasks: the description masks of the bar-summary module's entity ("MoRcBarSummary",
// a class of that module, looked up by name). A summary keeps two masks of 200 characters and a
// mode that makes one of them the active one, a flag word, and the bar cut its folded scheme
// belongs to. The system reaches an opened summary through this side interface (dynamic_cast
// from the opened object) instead of its class, which lives in the module.
#pragma once
#include <cstddef>

#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

class BarSummaryMasks {
 public:
  // Characters of each mask, its closing NUL included.
  static constexpr std::size_t kMaskCapacity = 200;
  // The flag set when the content-change command gave the summary a new mask.
  static constexpr Adesk::Int32 kMaskChangedFlag = 1;

  virtual ~BarSummaryMasks();

  // The bar cut from which the summary's scheme was folded.
  virtual AcDbObjectId cutId() const = 0;
  // Sets the given bits in the flag word (the summary open for write).
  virtual void setFlags(Adesk::Int32 bits) = 0;
  // The active mask: the second when the mode is not 0, else the first.
  virtual const wchar_t* currentMask() const = 0;
  // Copies the text into the active mask, at most 199 characters and its end (the summary open
  // for write); false, nothing changed, for a null text.
  virtual bool setMask(const wchar_t* text) = 0;
  // The bar description the summary's labels show; may be the null id.
  virtual AcDbObjectId labelDescription() const = 0;
};

// The content-change command's new mask: setMask, and when it took the text the flag
// kMaskChangedFlag. The answer of setMask.
bool ReplaceSummaryMask(BarSummaryMasks& summary, const wchar_t* text);

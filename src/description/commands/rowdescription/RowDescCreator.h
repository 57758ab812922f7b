// CRowDescCreator: the row-description creator, which labels a row of bars with bar-row
// dimensions and run descriptions. It holds the two label masks of the run descriptions and
// whether its modeless row dialog is shown; the jigs read both through RowDescJigLink. One
// creator is current at a time: the one made last, until it is destroyed (or the process-state
// reset forgets it).
#pragma once
#include "description/support/RowDescJigLink.h"

class CRowDescCreator : public RowDescJigLink {
 public:
  // Characters of each label-mask buffer, terminator included.
  static constexpr int kMaskCapacity = 100;

  // Becomes the current creator, with both masks empty.
  CRowDescCreator() = default;
  ~CRowDescCreator() override = default;

  // Empties both masks, then fills them with the row-description mask of view class 4 of the
  // current bar drawing settings, split at its first backslash (the part after it in the
  // second), each cut to its buffer. Without settings or mask both stay empty.
  void loadDefaultMasks() override;
  // The addresses of the two mask buffers (first: label row 1, second: label row 2).
  void maskBuffers(wchar_t*& first, wchar_t*& second) override;
  // Whether the creator's modeless row-description dialog is shown (the row jigs choose their
  // prompt by it); the creator sets it when it shows or ends the dialog.
  bool isDialogOpen() const override { return dialogOpen_; }
  void setDialogOpen(bool open) { dialogOpen_ = open; }

 private:
  wchar_t mask1_[kMaskCapacity] = L"";
  wchar_t mask2_[kMaskCapacity] = L"";
  bool dialogOpen_ = false;
};

// The current creator, or null when none exists.
CRowDescCreator* CurrentRowDescCreator();

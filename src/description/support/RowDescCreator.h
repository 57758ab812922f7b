// CRowDescCreator: the part of the row-description creator that the description jig reads:
// the two label masks of the run descriptions and which creator is current. One creator is
// current at a time: the one made last, until it is destroyed (or the process-state reset
// forgets it). The description commands derive the working creator from it.
#pragma once

class CRowDescCreator {
 public:
  // Characters of each label-mask buffer, terminator included.
  static constexpr int kMaskCapacity = 100;

  // Becomes the current creator, with both masks empty.
  CRowDescCreator();
  // No longer current when it was.
  virtual ~CRowDescCreator();
  CRowDescCreator(const CRowDescCreator&) = delete;
  CRowDescCreator& operator=(const CRowDescCreator&) = delete;

  // Empties both masks, then fills them with the row-description mask of view class 4 of the
  // current bar drawing settings, split at its first backslash (the part after it in the
  // second), each cut to its buffer. Without settings or mask both stay empty.
  void loadDefaultMasks();
  // The addresses of the two mask buffers (first: label row 1, second: label row 2).
  void maskBuffers(wchar_t*& first, wchar_t*& second);
  // Whether the creator's modeless row-description dialog is shown (the row jigs choose their
  // prompt by it); the creator sets it when it shows or ends the dialog.
  bool isDialogOpen() const { return dialogOpen_; }
  void setDialogOpen(bool open) { dialogOpen_ = open; }

 private:
  wchar_t mask1_[kMaskCapacity] = L"";
  wchar_t mask2_[kMaskCapacity] = L"";
  bool dialogOpen_ = false;
};

// The current creator, or null when none exists.
CRowDescCreator* CurrentRowDescCreator();

// Whether the bars of the row cut picked last meet the cut plane away from the cut's view origin
// (its cut point shift is longer than 1e-4): the row jig then keeps the first layout. One value
// per process, set by the row-description creator when it opens the picked row cut; false at
// load and after the process-state reset.
bool RowCutShifted();
void SetRowCutShifted(bool shifted);

// RowDescJigLink: what the description and dimension jigs read of the row-description creator,
// which lives above them among the description commands: whether its modeless dialog is shown
// and its two label masks. The creator implements it; one is current at a time (the one made
// last, until it is destroyed or the process-state reset forgets it).
#pragma once

class RowDescJigLink {
 public:
  RowDescJigLink(const RowDescJigLink&) = delete;
  RowDescJigLink& operator=(const RowDescJigLink&) = delete;

  // Whether the creator's modeless row-description dialog is shown (the row jigs choose their
  // prompt by it).
  virtual bool isDialogOpen() const = 0;
  // Fills both label masks from the current settings (see the creator).
  virtual void loadDefaultMasks() = 0;
  // The addresses of the two mask buffers (first: label row 1, second: label row 2).
  virtual void maskBuffers(wchar_t*& first, wchar_t*& second) = 0;

 protected:
  // Becomes the current link.
  RowDescJigLink();
  // No longer current when it was.
  virtual ~RowDescJigLink();
};

// The current link (the row-description creator made last), or null when none exists.
RowDescJigLink* CurrentRowDescJigLink();

// Whether the bars of the row cut picked last meet the cut plane away from the cut's view origin
// (its cut point shift is longer than 1e-4): the row jig then keeps the first layout. One value
// per process, set by the row-description creator when it opens the picked row cut; false at
// load and after the process-state reset.
bool RowCutShifted();
void SetRowCutShifted(bool shifted);

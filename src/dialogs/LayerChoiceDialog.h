// LayerChoiceDialog: what the three layer dialogs (templates 133, 132 and 1094, all "Hladiny
// pro popis") share. Each offers the layer names of the layer standard for its layer kinds in
// combo boxes, read anew at every showing; a "Hladina..." button closes the dialog with its
// own result so that its runner can run the product line's layer tool and show it again; OK
// takes the chosen names. A name longer than a caller's buffer takes is never taken.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/strings/FQSStrings.h"
#include "ui/CDialog.h"
#include "ui/Controls.h"
#include "ui/MessageMap.h"

class LayerChoiceDialog : public CDialog {
 public:
  // "&Nápověda": the topic the caller passed.
  static constexpr int kHelpButton = 1053;
  // The longest layer name a caller's buffer takes (its capacity less the terminator).
  static constexpr std::size_t kLongestName = 99;

  // The layer kind whose tool a dialog result asks for ("Hladina..." of the bubble and the
  // leader 8, of the number 7, of the text 11, of the bar-row dimension 12); none for any
  // other result.
  static std::optional<int> LayerKindOfResult(INT_PTR result);

  int helpTopic() const { return helpTopic_; }
  // The name taken from the combo box by OK (empty until then).
  const std::wstring& chosenName(int comboId) const;

 protected:
  // A combo box and the layer kind whose names it offers.
  struct LayerRow {
    int comboId;
    int layerKind;
  };
  // A "Hladina..." button and the result it closes the dialog with.
  struct LayerButton {
    int buttonId;
    int result;
  };
  // `kindOrder`: the kinds in the order they are read (a kind fills every row of its kind).
  LayerChoiceDialog(UINT templateId, CWnd* parent, int helpTopic, std::vector<LayerRow> rows,
                    std::vector<int> kindOrder, std::vector<LayerButton> buttons);

  // Icon 130, then the names of each kind from "GetKeyWordLayers" of "MoRcLayerManager.arx"
  // with the first selected. The module or procedure missing: message 5068 or 5024 and empty
  // boxes; a kind the standard refuses closes the dialog with -1.
  BOOL OnInitDialog() override;
  // Each box's text becomes its name and the dialog closes with 1; a name too long for the
  // caller's buffer is refused with a message and the dialog stays.
  void OnOK() override;
  // The combo boxes as controls.
  void DoDataExchange(CDataExchange* exchange) override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // A button of the dialog: help, or a "Hladina..." button closing with its result.
  void OnButton(UINT id);
  // A name chosen in a box: one too long for the caller's buffer is refused with a message and
  // the box goes back to the name chosen before.
  void OnChoice(UINT id);
  void fillBoxes();
  // False (with the message, owned by the dialog) when the name does not fit a caller's buffer.
  bool acceptable(const std::wstring& name);
  int rowOf(int comboId) const;

  std::vector<LayerRow> rows_;
  std::vector<std::unique_ptr<CComboBox>> boxes_;
  std::vector<int> kindOrder_;
  std::vector<LayerButton> buttons_;
  FQSStrings names_;
  // Per row: the name taken by OK and the entry chosen last (the one a refused choice returns to).
  std::vector<std::wstring> chosen_;
  std::vector<int> selection_;
  int helpTopic_;
};
